/*
 * Times five library operations: copying and assigning a decorated image, encoding a laser scan,
 * evaluating a curve and updating a mean. Each benchmark prepares its input before the timed loop,
 * so the measured time holds the operation and little bookkeeping.
 */
#include <vector>

#include <benchmark/benchmark.h>

#include "tyk/core/LaserScanMessage.h"
#include "tyk/core/PointF.h"
#include "tyk/core/Vector.h"
#include "tyk/core/image/Image.h"
#include "tyk/core/linearapproximator.h"
#include "tyk/core/memory/MeanBuffer.h"

using namespace tyk::core;

namespace {

// Sets a line, a region and custom data, so that a copy has more than pixels to carry.
image::Image decoratedImage() {
  image::Image image(image::ImageInfo(640, 480, image::RGB));
  image::addLine(image, Line(0, 0, 639, 479));
  image::setRoi(image, Roi(Point(10, 10), Size(100, 100)));
  image.customData()["calib_camera_matrix"] = variant::Variant(1.0);
  return image;
}

void BM_ImageCopy(benchmark::State& state) {
  const image::Image source = decoratedImage();
  for (auto _ : state) {
    image::Image copy(source);
    benchmark::DoNotOptimize(copy);
  }
}
BENCHMARK(BM_ImageCopy);

void BM_ImageAssignment(benchmark::State& state) {
  const image::Image a = decoratedImage();
  const image::Image b = decoratedImage();
  image::Image target;
  bool flip = false;
  for (auto _ : state) {
    // Alternating the source makes each assignment replace the record target holds, instead of
    // assigning the one it already shares.
    target = flip ? a : b;
    flip = !flip;
    benchmark::DoNotOptimize(target);
  }
}
BENCHMARK(BM_ImageAssignment);

void BM_LaserScanEncode(benchmark::State& state) {
  LaserScanMessage message;
  message.header.frame_id = "base_laser";
  for (int i = 0; i < 720; ++i) {
    message.ranges.append(0.5f + 0.01f * static_cast<float>(i));
    message.intensities.append(static_cast<float>(i));
  }
  // The size is asked for after both arrays are filled, so the buffer fits the complete message.
  std::vector<char> buffer(message.encodedDataSize());
  for (auto _ : state) {
    benchmark::DoNotOptimize(message.encode(buffer.data()));
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_LaserScanEncode);

void BM_LinearApproximator100(benchmark::State& state) {
  Vector<PointF> curve;
  for (int i = 0; i < 100; ++i) {
    curve.append(PointF(i * 10.0, i * i * 0.5));
  }
  double x = 0.0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(linearapproximator(curve, x));
    x += 7.3;
    if (x > 1000.0) {
      // For example, 1002 becomes -8, below the curve's first x of 0.
      x -= 1010.0;
    }
  }
}
BENCHMARK(BM_LinearApproximator100);

void BM_MeanBufferAdd(benchmark::State& state) {
  memory::MeanBuffer<float> buffer(16, 0.0f);
  float sample = 0.0f;
  for (auto _ : state) {
    buffer.add(sample);
    sample += 0.5f;
    // The mean is read after each add, so both calls are timed together.
    benchmark::DoNotOptimize(buffer.mean());
  }
}
BENCHMARK(BM_MeanBufferAdd);

} // namespace
