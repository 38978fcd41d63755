// One step of each image block on a host that keeps values by name without recording calls,
// beside the library calls the block makes, made directly on the same image.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>

#include <opencv2/core.hpp>

#include "BlockHarness.h"
#include "kavrik/units/imageprocessing/blk_colorspaceconversion_sim/Conversion.h"
#include "kavrik/units/imageprocessing/blk_imageprocessing_colorrangefinder_sim/ColorRangeFinder.h"
#include "kavrik/units/imageprocessing/blk_imageprocessing_imagefilter_sim/Filter.h"
#include "kavrik/units/imageprocessing/blk_imageprocessing_imageinfo_sim/ImageInfo.h"
#include "kavrik/units/imageprocessing/blk_imageprocessing_linedetector_sim/LineDetector.h"
#include "kavrik/units/imageprocessing/blk_imageprocessing_roi_sim/ROI.h"
#include "kavrik/units/imageprocessing/blk_imageprocessing_segmenter_sim/Segmenter.h"
#include "kavrik/units/imageprocessing/blk_imageprocessing_segmentextractor_sim/SegmentExtractor.h"
#include "kavrik/units/imageprocessing/blk_imageprocessing_segmenttracker_sim/SegmentTracker.h"
#include "tyk/cv/Convert.h"
#include "tyk/cv/Labelling.h"
#include "tyk/cv/LineDetector.h"
#include "tyk/cv/Segmenter.h"
#include "tyk/cv/SegmentList.h"
#include "tyk/cv/Thresholds.h"
#include "tyk/cv/filter/Filtering.h"

namespace {

using tyk::core::image::Image;
using tyk::core::variant::Variant;
namespace ip = kavrik::units::imageprocessing;

/// The test host's variables without its call journal.
class QuietHost : public blocktest::NamedValueCallback {
public:
  // Looks the name up with find, so reading an unset input gives an empty Variant and adds no
  // entry to the map.
  Variant readInput(const char* name) const override {
    const auto it = inputs.find(name);
    return it == inputs.end() ? Variant() : it->second;
  }
  // The three writers replace the value kept under the name, so the maps do not grow however many
  // steps a benchmark runs.
  void writeOutput(const char* name, const Variant& value) override { outputs[name] = value; }
  void writeStateVariable(const char* name, const Variant& value) override { states[name] = value; }
  void writeInput(const char* name, const Variant& value) override { inputs[name] = value; }
};

// A block wired to its own host. The delegate holds a plain pointer to the host and the block
// refers to the delegate, so both must outlive every step. Returning a Bench by value keeps these
// links valid, because moving a unique_ptr leaves its object at the same address.
struct Bench {
  // Builds from the inside out: host, then the delegate on it, then the block on the delegate.
  // Inputs are set afterwards, so the block is constructed while the host has no values.
  template <class Block> static Bench of() {
    Bench bench;
    bench.host.reset(new QuietHost);
    bench.delegate.reset(new plugin::simulation::UnitDelegate(bench.host.get()));
    bench.unit = new Block(*bench.delegate);
    return bench;
  }
  // Puts the value straight into the host's map and does not run the block; the benchmarks call
  // step() themselves.
  void set(const char* name, const Variant& value) { host->inputs[name] = value; }
  std::unique_ptr<QuietHost> host;
  std::unique_ptr<plugin::simulation::UnitDelegate> delegate;
  plugin::simulation::Unit* unit = nullptr;
};

// Makes an RGB image of random noise, and limits OpenCV to one thread so that timings do not
// depend on how work is spread over cores.
Image scene(int width, int height) {
  cv::setNumThreads(1);
  Image image(tyk::core::image::ImageInfo(unsigned(width), unsigned(height), tyk::core::image::RGB));
  // The Mat is only a view of the image's own memory, so filling it fills the image. It takes the
  // height first, and needs the image's step because rows may be longer than width * 3 bytes.
  cv::Mat view(height, width, CV_8UC3, image.data(), std::size_t(image.step()));
  // The upper bound of randu is exclusive, so 256 lets each channel take values from 0 to 255.
  cv::randu(view, cv::Scalar(0, 0, 0), cv::Scalar(256, 256, 256));
  return image;
}

// Three segments of one colour each, used wherever a benchmark needs a segment list. They all
// share the name "c".
tyk::cv::SegmentList classes() {
  tyk::cv::SegmentList list;
  for (std::uint32_t c : {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu}) {
    tyk::cv::Segment segment;
    segment.setName("c");
    segment.addColor(tyk::core::Color(c));
    list.append(segment);
  }
  return list;
}

// The 200 x 100 region at (10, 10) lies inside both image sizes. As in the other benchmarks,
// inputs are prepared before the loop, so only its body is timed.
void BM_RoiStep(benchmark::State& state) {
  Bench b = Bench::of<ip::ROI>();
  b.set("source", Variant(scene(int(state.range(0)), int(state.range(1)))));
  b.set("roi", Variant(tyk::core::Roi(tyk::core::Point(10, 10), tyk::core::Size(200, 100))));
  for (auto _ : state) {
    b.unit->step();
  }
}
BENCHMARK(BM_RoiStep)->Args({640, 480})->Args({1920, 1080});

// Takes the image out of a Variant and wraps the result in a new one inside the loop, so that this
// cost is counted here as well as the setRoi call.
void BM_RoiDirect(benchmark::State& state) {
  const Variant source(scene(int(state.range(0)), int(state.range(1))));
  const Variant roi(tyk::core::Roi(tyk::core::Point(10, 10), tyk::core::Size(200, 100)));
  for (auto _ : state) {
    Image image = source.toImage();
    tyk::core::image::setRoi(image, roi.toRoi());
    Variant out(image);
    benchmark::DoNotOptimize(out);
  }
}
BENCHMARK(BM_RoiDirect)->Args({640, 480})->Args({1920, 1080});

// Run at two image sizes, which shows whether the time of a step grows with the number of pixels.
void BM_ImageInfoStep(benchmark::State& state) {
  Bench b = Bench::of<ip::ImageInfo>();
  b.set("image", Variant(scene(int(state.range(0)), int(state.range(1)))));
  for (auto _ : state) {
    b.unit->step();
  }
}
BENCHMARK(BM_ImageInfoStep)->Args({640, 480})->Args({1920, 1080});

// The source is a segmentation result rather than a camera-like image, so the segmenter runs once
// before the loop and its time is not counted.
void BM_SegmentExtractorStep(benchmark::State& state) {
  Bench b = Bench::of<ip::SegmentExtractor>();
  Image image = scene(int(state.range(0)), int(state.range(1)));
  tyk::cv::Segmenter segmenter;
  segmenter.setColorSegments(classes());
  b.set("source", Variant(segmenter.doSegmentation(image)));
  b.set("segment", Variant(1));
  b.set("minarea", Variant(0u));
  for (auto _ : state) {
    b.unit->step();
  }
}
BENCHMARK(BM_SegmentExtractorStep)->Args({640, 480})->Args({1920, 1080});

void BM_ConversionStep(benchmark::State& state) {
  Bench b = Bench::of<ip::Conversion>();
  b.set("input", Variant(scene(640, 480)));
  // Number 4 selects HSV in the block's format table, the same target that BM_ConversionDirect
  // passes by name.
  b.set("colorspace", Variant(4));
  for (auto _ : state) {
    b.unit->step();
  }
}
BENCHMARK(BM_ConversionStep);

void BM_ConversionDirect(benchmark::State& state) {
  const Image image = scene(640, 480);
  for (auto _ : state) {
    benchmark::DoNotOptimize(tyk::cv::convert(image, tyk::core::image::HSV));
  }
}
BENCHMARK(BM_ConversionDirect);

// The argument is the filter number: 0 is the minimum, which uses the mask of side 5, and 2 is the
// threshold, which uses param1. Both settings are given in each run, and the block ignores the one
// it does not need.
void BM_FilterStep(benchmark::State& state) {
  Bench b = Bench::of<ip::Filter>();
  b.set("input", Variant(scene(640, 480)));
  b.set("filter", Variant(int(state.range(0))));
  b.set("mask", Variant(5));
  b.set("param1", Variant(100));
  for (auto _ : state) {
    b.unit->step();
  }
}
BENCHMARK(BM_FilterStep)->Arg(0)->Arg(2);

// Makes the same calls as the block for filters 0 and 2; the grey conversion is inside the loop
// because the block repeats it on every step.
void BM_FilterDirect(benchmark::State& state) {
  const Image image = scene(640, 480);
  for (auto _ : state) {
    if (state.range(0) == 0) {
      benchmark::DoNotOptimize(tyk::cv::filter::min(image, tyk::core::Size(5, 5)));
    } else {
      benchmark::DoNotOptimize(tyk::cv::thresholdLT(tyk::cv::convert(image, tyk::core::image::Gray), 100, 0));
    }
  }
}
BENCHMARK(BM_FilterDirect)->Arg(0)->Arg(2);

// Hue, saturation and value as minimum and maximum pairs. The hue minimum 300 is above the maximum
// 40, so the range wraps through 0 degrees.
tyk::core::Vector<int> ranges() {
  tyk::core::Vector<int> r;
  r << 300 << 40 << 20 << 90 << 20 << 90;
  return r;
}

void BM_ColorRangeFinderStep(benchmark::State& state) {
  Bench b = Bench::of<ip::ColorRangeFinder>();
  b.set("input", Variant(scene(640, 480)));
  b.set("ranges", Variant(ranges()));
  for (auto _ : state) {
    b.unit->step();
  }
}
BENCHMARK(BM_ColorRangeFinderStep);

void BM_ColorRangeFinderDirect(benchmark::State& state) {
  const Image image = scene(640, 480);
  tyk::core::Vector<int> lower, upper;
  // The bounds from ranges(), already scaled as the block does it: 300 * 255 / 360 = 212, 40 * 255
  // / 360 = 28, 20 * 255 / 100 = 51 and 90 * 255 / 100 = 229, each truncated. They must be changed
  // together with ranges().
  lower << 212 << 51 << 51;
  upper << 28 << 229 << 229;
  for (auto _ : state) {
    benchmark::DoNotOptimize(tyk::cv::inRange(tyk::cv::convert(image, tyk::core::image::HSV), lower, upper));
  }
}
BENCHMARK(BM_ColorRangeFinderDirect);

void BM_LineDetectorStep(benchmark::State& state) {
  Bench b = Bench::of<ip::LineDetector>();
  b.set("source", Variant(scene(640, 480)));
  b.set("threshold", Variant(250));
  b.set("searchstart", Variant(20));
  b.set("searchheight", Variant(20));
  for (auto _ : state) {
    b.unit->step();
  }
}
BENCHMARK(BM_LineDetectorStep);

void BM_LineDetectorDirect(benchmark::State& state) {
  const Image image = scene(640, 480);
  tyk::cv::LineDetector detector;
  detector.setThreshold(250);
  for (auto _ : state) {
    // A new point for each pass, so that the test below cannot see a position left by the pass
    // before.
    tyk::core::Point point;
    Image result = detector.findLine(image, 0, &point);
    // A negative x sends the image through a second search with 1 in place of 0, so a pass costs
    // one or two searches depending on the image.
    if (point.x() < 0) {
      result = detector.findLine(image, 1, &point);
    }
    benchmark::DoNotOptimize(result);
  }
}
BENCHMARK(BM_LineDetectorDirect);

// The list is set once, so each step reads the same value; the difference from
// BM_SegmenterStepNewList shows what handing over a list again costs.
void BM_SegmenterStepUnchangedList(benchmark::State& state) {
  Bench b = Bench::of<ip::Segmenter>();
  b.set("source", Variant(scene(640, 480)));
  b.set("segmentlist", Variant(classes()));
  for (auto _ : state) {
    b.unit->step();
  }
}
BENCHMARK(BM_SegmenterStepUnchangedList);

void BM_SegmenterStepNewList(benchmark::State& state) {
  Bench b = Bench::of<ip::Segmenter>();
  b.set("source", Variant(scene(640, 480)));
  const tyk::cv::SegmentList list = classes();
  for (auto _ : state) {
    // Wraps the equal list in a new Variant before each step. Creating and storing it is part of
    // the measured time.
    b.set("segmentlist", Variant(list));
    b.unit->step();
  }
}
BENCHMARK(BM_SegmenterStepNewList);

void BM_SegmenterDirect(benchmark::State& state) {
  const Image image = scene(640, 480);
  tyk::cv::Segmenter segmenter;
  // The segments are set once outside the loop, so only the segmentation itself is timed.
  segmenter.setColorSegments(classes());
  for (auto _ : state) {
    benchmark::DoNotOptimize(segmenter.doSegmentation(image));
  }
}
BENCHMARK(BM_SegmenterDirect);

// Adds count circles to a noise image, spread by arithmetic so that the positions are the same in
// each run.
Image circles(int count) {
  Image image = scene(640, 480);
  for (int i = 0; i < count; ++i) {
    // For i = 100 the centre is (100, 700 % 480 = 220) and the radius 3; radii run from 3 to 7.
    // Centres repeat only after 1920 circles, so the 1000 used below are all different.
    tyk::core::Circle circle(tyk::core::Point(i % 640, (i * 7) % 480), 3.0f + float(i % 5));
    circle.setColor(tyk::core::Color::blue);
    tyk::core::image::addCircle(image, circle);
  }
  return image;
}

void BM_SegmentTrackerStep1000Circles(benchmark::State& state) {
  Bench b = Bench::of<ip::SegmentTracker>();
  b.set("input", Variant(circles(1000)));
  b.set("init", Variant(0));
  b.set("minarea", Variant(10));
  for (auto _ : state) {
    b.unit->step();
  }
}
BENCHMARK(BM_SegmentTrackerStep1000Circles);

void BM_SegmentTrackerStepGrey(benchmark::State& state) {
  Bench b = Bench::of<ip::SegmentTracker>();
  Image grey = tyk::cv::convert(scene(640, 480), tyk::core::image::Gray);
  // Grey values below 250 become 0, which leaves scattered bright pixels as the objects to track.
  // "init" is not set here, so the block reads an empty Variant for it.
  b.set("input", Variant(tyk::cv::thresholdLT(grey, 250, 0)));
  b.set("minarea", Variant(1));
  for (auto _ : state) {
    b.unit->step();
  }
}
BENCHMARK(BM_SegmentTrackerStepGrey);

// The grey image is prepared before the loop; labelling and the collection of centres and areas
// are both timed, since the second call works on the labels of the first. The vectors are new in
// each pass, so no results carry over.
void BM_SegmentTrackerDirectGrey(benchmark::State& state) {
  Image grey = tyk::cv::thresholdLT(tyk::cv::convert(scene(640, 480), tyk::core::image::Gray), 250, 0);
  for (auto _ : state) {
    int count = 0;
    const Image labels = tyk::cv::labelmarkers(grey, &count);
    tyk::core::Vector<tyk::core::Point> centres;
    tyk::core::Vector<int> areas;
    tyk::cv::labelmarkersinfo(labels, 1, centres, areas);
    benchmark::DoNotOptimize(areas);
  }
}
BENCHMARK(BM_SegmentTrackerDirectGrey);

} // namespace
