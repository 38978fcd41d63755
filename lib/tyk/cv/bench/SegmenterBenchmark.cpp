/*
 * Compares the Segmenter with a single cv::LUT pass, once on the typical frame with the disc
 * classes and once on noise with the band classes. Both helpers add a pixels counter, so the
 * results can be read as throughput as well as time per frame.
 */
#include <benchmark/benchmark.h>
#include <opencv2/core.hpp>

#include "BenchImages.h"
#include "tyk/cv/Segmenter.h"

namespace {

// The reference: one pass of a 256-entry three-channel table over the image.
void lutReference(benchmark::State& state, const tyk::core::image::Image& image) {
  bench::singleThread();
  cv::Mat lut(1, 256, CV_8UC3);
  for (int v = 0; v < 256; ++v) {
    // Gives each channel its own coarser scale: entry 200 holds 6, 3 and 1.
    lut.at<cv::Vec3b>(0, v) = cv::Vec3b(uchar(v / 32), uchar(v / 64), uchar(v / 128));
  }
  const cv::Mat src = bench::header(image);
  // Allocated once with the final size and type, so cv::LUT reuses it and the loop times the table
  // pass alone.
  cv::Mat dst(src.size(), src.type());
  for (auto _ : state) {
    cv::LUT(src, lut, dst);
    benchmark::DoNotOptimize(dst.data);
  }
  // This flag multiplies the count by the iterations and divides by the time, so the value given
  // is the pixels of one frame.
  state.counters["pixels"] =
      benchmark::Counter(double(src.total()), benchmark::Counter::kIsIterationInvariantRate);
}

void segmentation(benchmark::State& state, const tyk::core::image::Image& image,
                  const tyk::cv::SegmentList& classes) {
  bench::singleThread();
  tyk::cv::Segmenter segmenter;
  segmenter.setColorSegments(classes);
  // One untimed call keeps first-call setup out of the measurement.
  segmenter.doSegmentation(image);
  for (auto _ : state) {
    benchmark::DoNotOptimize(segmenter.doSegmentation(image));
  }
  state.counters["pixels"] = benchmark::Counter(double(image.info().width * image.info().height),
                                                benchmark::Counter::kIsIterationInvariantRate);
}

void Typical_Segmenter(benchmark::State& state) {
  segmentation(state, bench::typicalImage(), bench::discClasses());
}
void Typical_LutReference(benchmark::State& state) { lutReference(state, bench::typicalImage()); }
void Worst_Segmenter(benchmark::State& state) {
  segmentation(state, bench::noiseImage(), bench::bandClasses());
}
void Worst_LutReference(benchmark::State& state) { lutReference(state, bench::noiseImage()); }

} // namespace

BENCHMARK(Typical_Segmenter)->Unit(benchmark::kMicrosecond);
BENCHMARK(Typical_LutReference)->Unit(benchmark::kMicrosecond);
BENCHMARK(Worst_Segmenter)->Unit(benchmark::kMicrosecond);
BENCHMARK(Worst_LutReference)->Unit(benchmark::kMicrosecond);
