/*
 * Times the small steps of working with variants: copying one, making one from an int,
 * default-constructing an Id and reading a float back. DoNotOptimize() keeps the otherwise unused
 * results from being dropped.
 */
#include <benchmark/benchmark.h>

#include "tyk/core/variant/Variant.h"

using namespace tyk::core::variant;

namespace {

void VariantCopy(benchmark::State& state) {
  const Variant v = Variant::fromFloat(1.0f);
  for (auto _ : state) {
    Variant copy(v);
    benchmark::DoNotOptimize(copy);
  }
}
BENCHMARK(VariantCopy);

// What a unit pays for every value it writes.
void MakeInt(benchmark::State& state) {
  int i = 0;
  for (auto _ : state) {
    // The value changes each round, so the construction cannot be moved out of the loop.
    Variant v = Variant::fromInt(++i);
    benchmark::DoNotOptimize(v);
  }
}
BENCHMARK(MakeInt);

void StampDraw(benchmark::State& state) {
  for (auto _ : state) {
    Id id;
    benchmark::DoNotOptimize(id);
  }
}
BENCHMARK(StampDraw);

void GetFloat(benchmark::State& state) {
  const Variant v = Variant::fromFloat(1.5f);
  for (auto _ : state) {
    bool ok;
    benchmark::DoNotOptimize(v.get<float>(&ok));
  }
}
BENCHMARK(GetFloat);

} // namespace
