/*
 * Times copying and destroying a vector of 1000 floats, whose copies share storage.
 */
#include <benchmark/benchmark.h>

#include "tyk/core/Vector.h"

using namespace tyk::core;

namespace {

void FloatVectorCopy(benchmark::State& state) {
  Vector<float> v(1000u);
  for (auto _ : state) {
    Vector<float> copy(v);
    benchmark::DoNotOptimize(copy);
  }
}
BENCHMARK(FloatVectorCopy);

} // namespace
