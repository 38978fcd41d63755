/*
 * Times basic operations on variants and vectors: copying, reading a float, comparing, converting,
 * and default-constructing an Id. The operands are built outside the timed loops. One comparison
 * function runs over several operand pairs, so their times can be set side by side.
 */
#include <benchmark/benchmark.h>

#include "tyk/core/Vector.h"
#include "tyk/core/image/Image.h"
#include "tyk/core/variant/Converter.h"
#include "tyk/core/variant/Math.h"
#include "tyk/core/variant/Variant.h"

using namespace tyk::core;
using namespace tyk::core::variant;

namespace {
// Being local to this file, it is a payload type the library cannot name.
struct Opaque {
  int pixels[16];
};
} // namespace

static void VariantCopy(benchmark::State& state) {
  const Variant v = Variant::fromFloat(1.0f);
  for (auto _ : state) {
    Variant copy(v);
    benchmark::DoNotOptimize(copy);
  }
}
BENCHMARK(VariantCopy);

static void StampDraw(benchmark::State& state) {
  for (auto _ : state) {
    Id id;
    benchmark::DoNotOptimize(id);
  }
}
BENCHMARK(StampDraw);

static void GetFloat(benchmark::State& state) {
  const Variant v = Variant::fromFloat(1.5f);
  for (auto _ : state) {
    bool ok;
    benchmark::DoNotOptimize(v.get<float>(&ok));
  }
}
BENCHMARK(GetFloat);

static void IsNotEqual(benchmark::State& state, Variant a, Variant b) {
  const Math& m = Math::singleton();
  for (auto _ : state) {
    benchmark::DoNotOptimize(m.isNotEqual(a, b));
  }
}
BENCHMARK_CAPTURE(IsNotEqual, float_float, Variant::fromFloat(1.0f), Variant::fromFloat(2.0f));
// The one pair of mixed kinds: int 1 against float 1.0f.
BENCHMARK_CAPTURE(IsNotEqual, int_float, Variant::fromInt(1), Variant::fromFloat(1.0f));
BENCHMARK_CAPTURE(IsNotEqual, opaque_opaque, Variant(Opaque()), Variant(Opaque()));
// The images are built separately, so they do not share a pixel buffer.
BENCHMARK_CAPTURE(IsNotEqual, image_image, Variant(image::Image(image::ImageInfo(64, 48, image::Gray))),
                  Variant(image::Image(image::ImageInfo(64, 48, image::Gray))));

static void ConvertSameKind(benchmark::State& state) {
  const Converter& c = Converter::singleton();
  const Variant v = Variant::fromFloat(1.0f);
  for (auto _ : state) {
    // The variant already holds a float, so source and target types are the same.
    benchmark::DoNotOptimize(c.convert(v, typeid(float)));
  }
}
BENCHMARK(ConvertSameKind);

static void FloatVectorCopy(benchmark::State& state) {
  Vector<float> v(1000u);
  for (auto _ : state) {
    Vector<float> copy(v);
    benchmark::DoNotOptimize(copy);
  }
}
BENCHMARK(FloatVectorCopy);
