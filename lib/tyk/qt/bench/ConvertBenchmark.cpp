// Core image to QImage with the BGR flag, as the image view shows camera frames; the counter
// "ms_per_image" is the mean time of one conversion.
#include <benchmark/benchmark.h>

#include <chrono>

#include "tyk/qt/Convert.h"

namespace {

namespace ci = tyk::core::image;

void BM_CoreImageToQImage(benchmark::State& state, ci::Format format) {
  const unsigned int width = static_cast<unsigned int>(state.range(0));
  const unsigned int height = static_cast<unsigned int>(state.range(1));
  ci::Image image(ci::ImageInfo(width, height, format));
  unsigned char* data = image.data();
  for (unsigned int i = 0; i < height * static_cast<unsigned int>(image.step()); ++i) {
    data[i] = static_cast<unsigned char>(i * 7);
  }
  std::chrono::duration<double, std::milli> spent(0);
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    QImage converted = tyk::qt::convert(image, true);
    benchmark::DoNotOptimize(converted.constBits());
    spent += std::chrono::steady_clock::now() - start;
  }
  state.counters["ms_per_image"] = spent.count() / static_cast<double>(state.iterations());
}

BENCHMARK_CAPTURE(BM_CoreImageToQImage, BGR, ci::BGR)
    ->Args({1920, 1080})
    ->Args({640, 480})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_CoreImageToQImage, RGB, ci::RGB)
    ->Args({1920, 1080})
    ->Args({640, 480})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace
