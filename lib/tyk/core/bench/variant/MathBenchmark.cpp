/*
 * Times Math::isNotEqual() on four operand pairs: two floats, an int with a float, two local
 * structs and two images. Each BENCHMARK_CAPTURE line supplies a label and the operands to one
 * shared function.
 */
#include <benchmark/benchmark.h>

#include "tyk/core/image/Image.h"
#include "tyk/core/variant/Math.h"
#include "tyk/core/variant/Variant.h"

using namespace tyk::core;
using namespace tyk::core::variant;

namespace {

struct Opaque {
  int pixels[16];
};

void IsNotEqual(benchmark::State& state, Variant a, Variant b) {
  const Math& m = Math::singleton();
  for (auto _ : state) {
    benchmark::DoNotOptimize(m.isNotEqual(a, b));
  }
}
BENCHMARK_CAPTURE(IsNotEqual, float_float, Variant::fromFloat(1.0f), Variant::fromFloat(2.0f));
BENCHMARK_CAPTURE(IsNotEqual, int_float, Variant::fromInt(1), Variant::fromFloat(1.0f));
BENCHMARK_CAPTURE(IsNotEqual, opaque_opaque, Variant(Opaque()), Variant(Opaque()));
// Built separately, so the two images do not share a pixel buffer.
BENCHMARK_CAPTURE(IsNotEqual, image_image, Variant(image::Image(image::ImageInfo(64, 48, image::Gray))),
                  Variant(image::Image(image::ImageInfo(64, 48, image::Gray))));

} // namespace
