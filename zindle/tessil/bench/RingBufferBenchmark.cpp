// Replacing the oldest value of a full ring buffer.
#include <benchmark/benchmark.h>

#include "tessil/RingBuffer.h"
#include "tyk/core/variant/Variant.h"

namespace {

using tyk::core::variant::Variant;

void RingBufferPopPushTop(benchmark::State& state) {
  util::RingBuffer<Variant> buffer(4);
  const Variant value = Variant::fromInt(1);
  for (int i = 0; i < 4; ++i) {
    buffer.push(value);
  }
  for (auto _ : state) {
    buffer.pop();
    buffer.push(value);
    benchmark::DoNotOptimize(buffer.top());
  }
}
BENCHMARK(RingBufferPopPushTop);

} // namespace
