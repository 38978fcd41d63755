/*
 * Times one add() to a buffer built with 16 and 0.0f, together with the mean() read after it.
 */
#include <benchmark/benchmark.h>

#include "tyk/core/memory/MeanBuffer.h"

using namespace tyk::core;

namespace {

void MeanBufferAdd(benchmark::State& state) {
  memory::MeanBuffer<float> buffer(16, 0.0f);
  float sample = 0.0f;
  for (auto _ : state) {
    buffer.add(sample);
    sample += 0.5f;
    benchmark::DoNotOptimize(buffer.mean());
  }
}
BENCHMARK(MeanBufferAdd);

} // namespace
