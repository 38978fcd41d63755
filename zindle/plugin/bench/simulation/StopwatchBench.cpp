/*
 * Measures three static stopwatch calls of Unit, for time and for allocations per call. The
 * benchmarks share one helper, which takes the call as a callable and runs it in the timed loop.
 */
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "plugin/simulation/Unit.h"

namespace {

using plugin::simulation::Unit;

// Reports allocations per call next to the time, since the stopwatch must not allocate.
template <class Call> void measure(benchmark::State& state, Call call) {
  // Taken after the caller's setup, so only allocations from here on count.
  const std::size_t before = plugin_bench::allocations();
  for (auto _ : state) {
    benchmark::DoNotOptimize(call());
  }
  // Divides as double, so rare allocations still show: 5 over 1000 iterations gives 0.005, not 0.
  state.counters["allocs_per_call"] = benchmark::Counter(
      static_cast<double>(plugin_bench::allocations() - before) / static_cast<double>(state.iterations()));
}

void BM_StartStopwatch(benchmark::State& state) {
  measure(state, [] { return Unit::startStopwatch(); });
}
BENCHMARK(BM_StartStopwatch);

void BM_PeekStopwatch(benchmark::State& state) {
  unsigned long long buffer = Unit::startStopwatch();
  measure(state, [&buffer] { return Unit::peekStopwatch(&buffer); });
}
BENCHMARK(BM_PeekStopwatch);

void BM_ResetStopwatch(benchmark::State& state) {
  unsigned long long buffer = Unit::startStopwatch();
  measure(state, [&buffer] { return Unit::resetStopwatch(&buffer); });
}
BENCHMARK(BM_ResetStopwatch);

} // namespace
