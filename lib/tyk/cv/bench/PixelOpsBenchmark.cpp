/*
 * Times the library's conversions, range tests, labelling, filters, edge and line search and
 * template matching, each but FindLine paired with an OpenCV counterpart. The frame helpers derive
 * their inputs from bench::typicalImage, and most benchmarks pass such a frame and a lambda to
 * library or reference, which own the timed loop. MatchTemplate32 and FindLine run their own loops
 * around a matcher or detector that lives across iterations. Frames, kernels and bounds are built
 * before timing starts.
 */
#include <functional>

#include <benchmark/benchmark.h>
#include <opencv2/imgproc.hpp>

#include "BenchImages.h"
#include "tyk/core/Vector.h"
#include "tyk/cv/Canny.h"
#include "tyk/cv/Convert.h"
#include "tyk/cv/HoughTransform.h"
#include "tyk/cv/ImageTools.h"
#include "tyk/cv/Labelling.h"
#include "tyk/cv/LineDetector.h"
#include "tyk/cv/MatchTemplate.h"
#include "tyk/cv/Thresholds.h"
#include "tyk/cv/filter/Filtering.h"

using tyk::core::Vector;
using tyk::core::image::Image;
namespace cv_ = tyk::cv;

namespace {

// Every operation of the library on a 640 x 480 frame beside the OpenCV call
// that does the same job into a new matrix (the library returns new images),
// one thread each.

const float Pi = 3.14159265358979f;

Image rgbFrame() { return bench::typicalImage(); }
// The converted frames come from the library for both sides of a pair, so the OpenCV reference
// works on the same kind of input.
Image grayFrame() { return cv_::convert(bench::typicalImage(), tyk::core::image::Gray); }
Image hsvFrame() { return cv_::convert(bench::typicalImage(), tyk::core::image::HSV); }
Image bgrFrame() { return cv_::convert(bench::typicalImage(), tyk::core::image::BGR); }
/// Canny edges of the frame: a sparse binary image.
Image edgeFrame() { return cv_::canny(grayFrame(), 60, 180); }
/// The frame's bright areas: a speckled mask of about 9700 groups, more
/// than the 254 labels.
Image maskFrame() { return cv_::thresholdGT(cv_::thresholdLT(grayFrame(), 140, 0), 139, 255); }
/// The discs of one colour range: a mask of a few groups, as a tracker
/// labels it.
Image discMask() {
  // Only channel 0 decides: the zero lower bounds are raised to 1 and inRange counts byte 0 as 1,
  // so the other channels pass every value. Four of the eight shapes have 220 or 250 in channel 0
  // and pass; the others have 40 or 140.
  return cv_::inRange(rgbFrame(), Vector<int>() << 180 << 0 << 0, Vector<int>() << 255 << 255 << 255);
}

// The operation comes as a std::function so that lambdas may capture bounds or a configured
// object; reference has the same call overhead, which keeps the pair comparable.
void library(benchmark::State& state, const Image& image,
             const std::function<Image(const Image&)>& operation) {
  bench::singleThread();
  for (auto _ : state) {
    benchmark::DoNotOptimize(operation(image));
  }
}

void reference(benchmark::State& state, const Image& image,
               const std::function<void(const cv::Mat&, cv::Mat&)>& operation) {
  bench::singleThread();
  // Shares the pixels of image. Callers may pass a temporary frame, as it lives until the whole
  // call to reference has ended.
  const cv::Mat src = bench::header(image);
  for (auto _ : state) {
    // A fresh matrix per iteration makes OpenCV allocate its output each time, matching the
    // library's new images.
    cv::Mat dst;
    operation(src, dst);
    benchmark::DoNotOptimize(dst.data);
  }
}

Vector<int> bounds(int a, int b, int c) { return Vector<int>() << a << b << c; }

void RgbToHsv(benchmark::State& s) {
  library(s, rgbFrame(), [](const Image& i) { return cv_::convert(i, tyk::core::image::HSV); });
}
// The FULL variant spreads 8-bit hue over the whole byte, where plain COLOR_RGB2HSV stops at 179.
// The library's hue arithmetic is modulo 256, so this is the matching scale.
void RgbToHsv_CvtColorHsvFull(benchmark::State& s) {
  reference(s, rgbFrame(), [](const cv::Mat& a, cv::Mat& b) { cv::cvtColor(a, b, cv::COLOR_RGB2HSV_FULL); });
}
void RgbToBgr(benchmark::State& s) {
  library(s, rgbFrame(), [](const Image& i) { return cv_::convert(i, tyk::core::image::BGR); });
}
void RgbToBgr_CvtColor(benchmark::State& s) {
  reference(s, rgbFrame(), [](const cv::Mat& a, cv::Mat& b) { cv::cvtColor(a, b, cv::COLOR_RGB2BGR); });
}
void BgrToRgb(benchmark::State& s) {
  library(s, bgrFrame(), [](const Image& i) { return cv_::convert(i, tyk::core::image::RGB); });
}
void BgrToRgb_CvtColor(benchmark::State& s) {
  reference(s, bgrFrame(), [](const cv::Mat& a, cv::Mat& b) { cv::cvtColor(a, b, cv::COLOR_BGR2RGB); });
}
void GrayToRgb(benchmark::State& s) {
  library(s, grayFrame(), [](const Image& i) { return cv_::convert(i, tyk::core::image::RGB); });
}
void GrayToRgb_CvtColor(benchmark::State& s) {
  reference(s, grayFrame(), [](const cv::Mat& a, cv::Mat& b) { cv::cvtColor(a, b, cv::COLOR_GRAY2RGB); });
}

// The bounds are built once, outside the loop, but inRange fills its three acceptance tables on
// each call, so that work is timed.
void InRangeRgb(benchmark::State& s) {
  const Vector<int> lo = bounds(40, 60, 80);
  const Vector<int> hi = bounds(200, 180, 220);
  library(s, rgbFrame(), [&](const Image& i) { return cv_::inRange(i, lo, hi); });
}
void InRangeRgb_CvInRange(benchmark::State& s) {
  reference(s, rgbFrame(), [](const cv::Mat& a, cv::Mat& b) {
    cv::inRange(a, cv::Scalar(40, 60, 80), cv::Scalar(200, 180, 220), b);
  });
}
// Lower hue 200 above upper hue 20 selects the wrapped branch of inRange, which tests moved hues
// against 71 to 147.
void InRangeHsvWrapped(benchmark::State& s) {
  const Vector<int> lo = bounds(200, 30, 30);
  const Vector<int> hi = bounds(20, 255, 255);
  library(s, hsvFrame(), [&](const Image& i) { return cv_::inRange(i, lo, hi); });
}
void InRangeHsvWrapped_CvInRange(benchmark::State& s) {
  reference(s, hsvFrame(), [](const cv::Mat& a, cv::Mat& b) {
    cv::inRange(a, cv::Scalar(2, 30, 30), cv::Scalar(147, 255, 255), b);
  });
}

// The group count goes to a local that is not read; the benchmark times the call and does not
// check the labels.
void Labelmarkers(benchmark::State& s) {
  library(s, maskFrame(), [](const Image& i) {
    int count = 0;
    return cv_::labelmarkers(i, &count);
  });
}
// Uses 8-connectivity, so diagonal neighbours join a group, and writes 32-bit labels, four bytes
// per pixel.
void Labelmarkers_ConnectedComponents8(benchmark::State& s) {
  reference(s, maskFrame(), [](const cv::Mat& a, cv::Mat& b) { cv::connectedComponents(a, b, 8, CV_32S); });
}

// The same call as Labelmarkers on a different mask, so comparing the two shows how the cost
// depends on the mask's content.
void LabelmarkersDiscs(benchmark::State& s) {
  library(s, discMask(), [](const Image& i) {
    int count = 0;
    return cv_::labelmarkers(i, &count);
  });
}
void LabelmarkersDiscs_ConnectedComponents8(benchmark::State& s) {
  reference(s, discMask(), [](const cv::Mat& a, cv::Mat& b) { cv::connectedComponents(a, b, 8, CV_32S); });
}

// The library result covers only windows lying fully inside the frame, 636 x 476 for a 5 x 5
// kernel on 640 x 480, whereas cv::erode extends the border and fills the full size.
void Min5x5(benchmark::State& s) {
  library(s, rgbFrame(), [](const Image& i) { return cv_::filter::min(i, tyk::core::Size(5, 5)); });
}
void Min5x5_Erode(benchmark::State& s) {
  // Built before the loop and captured by reference, so making the kernel is not timed.
  const cv::Mat kernel = cv::getStructuringElement(cv::MORPH_RECT, cv::Size(5, 5));
  reference(s, rgbFrame(), [&](const cv::Mat& a, cv::Mat& b) { cv::erode(a, b, kernel); });
}
void Max5x5(benchmark::State& s) {
  library(s, rgbFrame(), [](const Image& i) { return cv_::filter::max(i, tyk::core::Size(5, 5)); });
}
void Max5x5_Dilate(benchmark::State& s) {
  const cv::Mat kernel = cv::getStructuringElement(cv::MORPH_RECT, cv::Size(5, 5));
  reference(s, rgbFrame(), [&](const cv::Mat& a, cv::Mat& b) { cv::dilate(a, b, kernel); });
}

// With the border replicated the result keeps the full 640 x 480, the same size as the reference's
// output.
void SobelVert3x3(benchmark::State& s) {
  library(s, grayFrame(), [](const Image& i) { return cv_::filter::sobelVert3x3(i, true); });
}
// Repeats the two steps of the library's own sobel: a signed 16-bit derivative in x, then a
// saturating conversion to bytes that turns negative responses into 0.
void SobelVert3x3_SobelConvertTo(benchmark::State& s) {
  reference(s, grayFrame(), [](const cv::Mat& a, cv::Mat& b) {
    cv::Mat wide;
    cv::Sobel(a, wide, CV_16S, 1, 0, 3, 1.0, 0.0, cv::BORDER_REPLICATE);
    wide.convertTo(b, CV_8U);
  });
}

// One configured object serves all iterations, with a distance step of 1 and an angle step of one
// degree. freeBuffer runs after library has returned, so releasing the buffer is not timed.
void Hough(benchmark::State& s) {
  cv_::HoughTransform hough;
  hough.setDelta(1.0f, Pi / 180);
  hough.setThreshold(80);
  hough.setMaxLineCount(1000);
  library(s, edgeFrame(), [&](const Image& i) { return hough.transform(i); });
  cv_::HoughTransform::freeBuffer();
}
// Takes the same steps and threshold as Hough, but sets no limit on the number of lines, where
// Hough sets 1000.
void Hough_HoughLines(benchmark::State& s) {
  reference(s, edgeFrame(), [](const cv::Mat& a, cv::Mat& b) { cv::HoughLines(a, b, 1.0, CV_PI / 180, 80); });
}

void Canny(benchmark::State& s) {
  library(s, grayFrame(), [](const Image& i) { return cv_::canny(i, 60, 180); });
}
// The last argument is the Sobel aperture; the thresholds 60 and 180 are those of the library
// call.
void Canny_CvCanny(benchmark::State& s) {
  reference(s, grayFrame(), [](const cv::Mat& a, cv::Mat& b) { cv::Canny(a, b, 60, 180, 3); });
}

void MatchTemplate32(benchmark::State& s) {
  bench::singleThread();
  const Image image = rgbFrame();
  Image cut = image;
  // The template is a 32 x 32 piece of the searched frame itself, so an exact match exists at
  // (300, 200). The ROI is set on a second Image, and copyRoi then turns it into an image of its
  // own.
  tyk::core::image::setRoi(cut, tyk::core::Roi(tyk::core::Point(300, 200), tyk::core::Size(32, 32)));
  const Image templ = cv_::copyRoi(cut);
  cv_::MatchTemplate matcher;
  // Called before the loop, so whatever the matcher does with the image here is not part of the
  // time.
  matcher.setImage(image);
  tyk::core::Point at;
  float score = 0;
  for (auto _ : s) {
    matcher.match(templ, &at, &score);
    benchmark::DoNotOptimize(score);
  }
}
void MatchTemplate32_CvMatchTemplate(benchmark::State& s) {
  const Image image = rgbFrame();
  const cv::Mat templ = bench::header(image)(cv::Rect(300, 200, 32, 32)).clone();
  reference(s, image, [&](const cv::Mat& a, cv::Mat& b) {
    cv::matchTemplate(a, templ, b, cv::TM_CCOEFF_NORMED);
    double best = 0;
    cv::Point at;
    // The library's match reports a position and a score, so the reference must also search the
    // 609 x 449 score matrix for its maximum to do equal work.
    cv::minMaxLoc(b, nullptr, &best, nullptr, &at);
    benchmark::DoNotOptimize(best);
  });
}

// Has no OpenCV counterpart: the figure is useful only against earlier runs of itself.
void FindLine(benchmark::State& s) {
  bench::singleThread();
  const Image image = rgbFrame();
  cv_::LineDetector detector;
  tyk::core::Point point;
  for (auto _ : s) {
    benchmark::DoNotOptimize(detector.findLine(image, 0, &point));
  }
}

} // namespace

BENCHMARK(RgbToHsv)->Unit(benchmark::kMicrosecond);
BENCHMARK(RgbToHsv_CvtColorHsvFull)->Unit(benchmark::kMicrosecond);
BENCHMARK(RgbToBgr)->Unit(benchmark::kMicrosecond);
BENCHMARK(RgbToBgr_CvtColor)->Unit(benchmark::kMicrosecond);
BENCHMARK(BgrToRgb)->Unit(benchmark::kMicrosecond);
BENCHMARK(BgrToRgb_CvtColor)->Unit(benchmark::kMicrosecond);
BENCHMARK(GrayToRgb)->Unit(benchmark::kMicrosecond);
BENCHMARK(GrayToRgb_CvtColor)->Unit(benchmark::kMicrosecond);
BENCHMARK(InRangeRgb)->Unit(benchmark::kMicrosecond);
BENCHMARK(InRangeRgb_CvInRange)->Unit(benchmark::kMicrosecond);
BENCHMARK(InRangeHsvWrapped)->Unit(benchmark::kMicrosecond);
BENCHMARK(InRangeHsvWrapped_CvInRange)->Unit(benchmark::kMicrosecond);
BENCHMARK(Labelmarkers)->Unit(benchmark::kMicrosecond);
BENCHMARK(Labelmarkers_ConnectedComponents8)->Unit(benchmark::kMicrosecond);
BENCHMARK(LabelmarkersDiscs)->Unit(benchmark::kMicrosecond);
BENCHMARK(LabelmarkersDiscs_ConnectedComponents8)->Unit(benchmark::kMicrosecond);
BENCHMARK(Min5x5)->Unit(benchmark::kMicrosecond);
BENCHMARK(Min5x5_Erode)->Unit(benchmark::kMicrosecond);
BENCHMARK(Max5x5)->Unit(benchmark::kMicrosecond);
BENCHMARK(Max5x5_Dilate)->Unit(benchmark::kMicrosecond);
BENCHMARK(SobelVert3x3)->Unit(benchmark::kMicrosecond);
BENCHMARK(SobelVert3x3_SobelConvertTo)->Unit(benchmark::kMicrosecond);
BENCHMARK(Hough)->Unit(benchmark::kMicrosecond);
BENCHMARK(Hough_HoughLines)->Unit(benchmark::kMicrosecond);
BENCHMARK(Canny)->Unit(benchmark::kMicrosecond);
BENCHMARK(Canny_CvCanny)->Unit(benchmark::kMicrosecond);
BENCHMARK(MatchTemplate32)->Unit(benchmark::kMicrosecond);
BENCHMARK(MatchTemplate32_CvMatchTemplate)->Unit(benchmark::kMicrosecond);
BENCHMARK(FindLine)->Unit(benchmark::kMicrosecond);
