/*
 * Times encoding a laser scan of 720 ranges and 720 intensities into a buffer allocated once,
 * before the loop.
 */
#include <vector>

#include <benchmark/benchmark.h>

#include "tyk/core/LaserScanMessage.h"

using namespace tyk::core;

namespace {

void LaserScanEncode(benchmark::State& state) {
  LaserScanMessage message;
  message.header.frame_id = "base_laser";
  for (int i = 0; i < 720; ++i) {
    message.ranges.append(0.5f + 0.01f * static_cast<float>(i));
    message.intensities.append(static_cast<float>(i));
  }
  std::vector<char> buffer(message.encodedDataSize());
  for (auto _ : state) {
    benchmark::DoNotOptimize(message.encode(buffer.data()));
    // Makes the written bytes count as observed, so the stores are not optimized away.
    benchmark::ClobberMemory();
  }
}
BENCHMARK(LaserScanEncode);

} // namespace
