/*
 * Times a named read and a named write in pairs: once on the stub host through a UnitCallback
 * pointer, once through a Unit whose delegate holds such a stub. The difference within a pair is
 * what the unit and its delegate add to a call. The objects are built before the loop, so their
 * construction stays out of the timing.
 */
#include <benchmark/benchmark.h>

#include "HostStub.h"
#include "plugin/simulation/Unit.h"

namespace {

using plugin::simulation::Unit;
using plugin::simulation::UnitCallback;
using plugin::simulation::UnitDelegate;
using tyk::core::variant::Variant;

/// A unit whose data operations the benchmark may call.
class OpenUnit : public Unit {
public:
  explicit OpenUnit(UnitDelegate& delegate) : Unit(delegate, plugin::simulation::STEP_ON_CHANGE) {}
  void step() override {}
  using Unit::readInput;
  using Unit::writeOutput;
};

// The host called directly, through its base class as the unit would: the baseline.
void BM_ReadInputHostDirect(benchmark::State& state) {
  plugin_bench::HostStub stub;
  UnitCallback* host = &stub;
  // Makes the compiler forget which object the pointer names; otherwise it could bind the call to
  // the stub at compile time and the baseline would come out too fast.
  benchmark::DoNotOptimize(host);
  for (auto _ : state) {
    benchmark::DoNotOptimize(host->readInput("speed"));
  }
}
BENCHMARK(BM_ReadInputHostDirect);

void BM_ReadInputThroughUnit(benchmark::State& state) {
  plugin_bench::HostStub stub;
  UnitDelegate delegate(&stub);
  OpenUnit unit(delegate);
  for (auto _ : state) {
    benchmark::DoNotOptimize(unit.readInput("speed"));
  }
}
BENCHMARK(BM_ReadInputThroughUnit);

void BM_WriteOutputHostDirect(benchmark::State& state) {
  plugin_bench::HostStub stub;
  UnitCallback* host = &stub;
  benchmark::DoNotOptimize(host);
  const Variant value(2.0f);
  for (auto _ : state) {
    host->writeOutput("speed", value);
  }
}
BENCHMARK(BM_WriteOutputHostDirect);

void BM_WriteOutputThroughUnit(benchmark::State& state) {
  plugin_bench::HostStub stub;
  UnitDelegate delegate(&stub);
  OpenUnit unit(delegate);
  const Variant value(2.0f);
  for (auto _ : state) {
    unit.writeOutput("speed", value);
  }
}
BENCHMARK(BM_WriteOutputThroughUnit);

} // namespace
