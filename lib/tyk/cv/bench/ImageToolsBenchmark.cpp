/*
 * Times three mirrors, a transpose and an ROI copy against the matching OpenCV calls on noise
 * frames. Each registered function is a thin wrapper that hands its operation to tool or
 * reference, which prepare the input before the timed loop. Tools and references are registered in
 * pairs, so their results are listed next to each other.
 */
#include <functional>

#include <benchmark/benchmark.h>
#include <opencv2/core.hpp>

#include "BenchImages.h"
#include "tyk/cv/ImageTools.h"

using tyk::core::image::Image;

namespace {

// Each tool beside the OpenCV call that does the same job into a new matrix,
// as the tool returns a new image.

void tool(benchmark::State& state, Image (*operation)(const Image&), bool partRoi) {
  bench::singleThread();
  Image image = bench::noiseImage();
  if (partRoi) {
    // The same rectangle as the cv::Rect in reference; the two must change together or the pair no
    // longer copies equal areas.
    tyk::core::image::setRoi(image, tyk::core::Roi(tyk::core::Point(64, 48), tyk::core::Size(512, 384)));
  }
  for (auto _ : state) {
    // The returned image is destroyed in each iteration, so its allocation and release count
    // towards the time.
    benchmark::DoNotOptimize(operation(image));
  }
}

void reference(benchmark::State& state, const std::function<void(const cv::Mat&, cv::Mat&)>& operation,
               bool partRoi) {
  bench::singleThread();
  const Image image = bench::noiseImage();
  cv::Mat src = bench::header(image);
  if (partRoi) {
    // Narrows the header only: the row step remains that of the full frame, so the copy has to
    // skip the rest of each row.
    src = src(cv::Rect(64, 48, 512, 384));
  }
  for (auto _ : state) {
    // Declared inside the loop so that each iteration starts with an empty matrix and pays for its
    // allocation, as the tool does.
    cv::Mat dst;
    operation(src, dst);
    benchmark::DoNotOptimize(dst.data);
  }
}

void MirrorHorizontal(benchmark::State& s) { tool(s, &tyk::cv::mirrorHorizontal, false); }
// Flip code 0 reverses the order of the rows, 1 that of the columns, and -1 both.
void MirrorHorizontal_Flip0(benchmark::State& s) {
  reference(
      s, [](const cv::Mat& a, cv::Mat& b) { cv::flip(a, b, 0); }, false);
}
void MirrorVertical(benchmark::State& s) { tool(s, &tyk::cv::mirrorVertical, false); }
void MirrorVertical_Flip1(benchmark::State& s) {
  reference(
      s, [](const cv::Mat& a, cv::Mat& b) { cv::flip(a, b, 1); }, false);
}
void MirrorBoth(benchmark::State& s) { tool(s, &tyk::cv::mirrorHorizontalAndVertical, false); }
void MirrorBoth_FlipMinus1(benchmark::State& s) {
  reference(
      s, [](const cv::Mat& a, cv::Mat& b) { cv::flip(a, b, -1); }, false);
}
void Transpose(benchmark::State& s) { tool(s, &tyk::cv::transpose, false); }
void Transpose_CvTranspose(benchmark::State& s) {
  reference(
      s, [](const cv::Mat& a, cv::Mat& b) { cv::transpose(a, b); }, false);
}
void CopyRoi(benchmark::State& s) { tool(s, &tyk::cv::copyRoi, true); }
void CopyRoi_CopyTo(benchmark::State& s) {
  reference(
      s, [](const cv::Mat& a, cv::Mat& b) { a.copyTo(b); }, true);
}

} // namespace

BENCHMARK(MirrorHorizontal)->Unit(benchmark::kMicrosecond);
BENCHMARK(MirrorHorizontal_Flip0)->Unit(benchmark::kMicrosecond);
BENCHMARK(MirrorVertical)->Unit(benchmark::kMicrosecond);
BENCHMARK(MirrorVertical_Flip1)->Unit(benchmark::kMicrosecond);
BENCHMARK(MirrorBoth)->Unit(benchmark::kMicrosecond);
BENCHMARK(MirrorBoth_FlipMinus1)->Unit(benchmark::kMicrosecond);
BENCHMARK(Transpose)->Unit(benchmark::kMicrosecond);
BENCHMARK(Transpose_CvTranspose)->Unit(benchmark::kMicrosecond);
BENCHMARK(CopyRoi)->Unit(benchmark::kMicrosecond);
BENCHMARK(CopyRoi_CopyTo)->Unit(benchmark::kMicrosecond);
