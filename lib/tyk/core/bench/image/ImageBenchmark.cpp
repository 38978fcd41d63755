#include <benchmark/benchmark.h>

#include "tyk/core/image/Image.h"

using namespace tyk::core;

namespace {

image::Image decoratedImage() {
  image::Image image(image::ImageInfo(640, 480, image::RGB));
  image::addLine(image, Line(0, 0, 639, 479));
  image::setRoi(image, Roi(Point(10, 10), Size(100, 100)));
  image.customData()["calib_camera_matrix"] = variant::Variant(1.0);
  return image;
}

void ImageCopy(benchmark::State& state) {
  const image::Image source = decoratedImage();
  for (auto _ : state) {
    image::Image copy(source);
    benchmark::DoNotOptimize(copy);
  }
}
BENCHMARK(ImageCopy);

void ImageAssignment(benchmark::State& state) {
  const image::Image a = decoratedImage();
  const image::Image b = decoratedImage();
  image::Image target;
  bool flip = false;
  for (auto _ : state) {
    target = flip ? a : b;
    flip = !flip;
    benchmark::DoNotOptimize(target);
  }
}
BENCHMARK(ImageAssignment);

// Copies an image that shares its pixels, then writes through data() as many
// times as the argument says. "pixelCopies" counts, per copy, how often the
// written image got new pixels: one for the first write, none for later ones.
void WritesToASharedImage(benchmark::State& state) {
  const image::Image source = decoratedImage();
  const int writes = static_cast<int>(state.range(0));
  double copies = 0;
  for (auto _ : state) {
    image::Image copy(source);
    const unsigned char* pixels = copy.constData();
    for (int i = 0; i < writes; ++i) {
      unsigned char* p = copy.data();
      copies += p != pixels;
      pixels = p;
      p[i] = 1;
    }
    benchmark::DoNotOptimize(copy);
  }
  state.counters["pixelCopies"] = benchmark::Counter(copies, benchmark::Counter::kAvgIterations);
}
BENCHMARK(WritesToASharedImage)->Arg(1)->Arg(10);

// Writes to pixels that are the image's own: never a copy.
void WritesToAnOwnImage(benchmark::State& state) {
  image::Image own = decoratedImage();
  double copies = 0;
  const unsigned char* pixels = own.constData();
  for (auto _ : state) {
    unsigned char* p = own.data();
    copies += p != pixels;
    pixels = p;
    p[0] = 1;
    benchmark::ClobberMemory();
  }
  state.counters["pixelCopies"] = benchmark::Counter(copies, benchmark::Counter::kAvgIterations);
}
BENCHMARK(WritesToAnOwnImage);

} // namespace
