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

} // namespace
