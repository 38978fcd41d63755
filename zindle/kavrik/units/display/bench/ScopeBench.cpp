// One oscilloscope step (sixteen inputs read, sixteen points written) through the least host,
// beside a unit that passes sixteen inputs on to sixteen outputs through the same host. Both read
// the same number on every input, as a running diagram hands them.
#include <benchmark/benchmark.h>

#include "plugin/bench/HostStub.h"
#include "Scope.h"
#include "plugin/simulation/UnitDelegate.h"

namespace {

using kavrik::units::display::Scope;

/// Sixteen inputs read and written on unchanged: the least a unit of that size does.
class PassThrough : public plugin::simulation::Unit {
public:
  explicit PassThrough(plugin::simulation::UnitDelegate& delegate)
      : Unit(delegate, plugin::simulation::STEP_EVERY_CYCLE) {}
  void step() override {
    for (int i = 0; i < Scope::_numChannels; ++i) {
      writeOutput(Scope::_channelPointNames[i], readInput(Scope::_channelNames[i]));
    }
  }
};

/// The least host with its inputs apart from what the unit writes: the plain stub hands every
/// read the last value written, so the oscilloscope would read back its own (time, value) point on
/// every input and measure a failed conversion that no diagram makes.
class InputHostStub : public plugin_bench::HostStub {
public:
  void writeOutput(const char*, const Variant& v) override { written = v; }
  void writeStateVariable(const char*, const Variant& v) override { written = v; }

  Variant written;
};

template <class Block> void stepBlock(benchmark::State& state) {
  InputHostStub host;
  plugin::simulation::UnitDelegate delegate(&host);
  Block block(delegate);
  block.start();
  for (auto _ : state) {
    block.step();
  }
  state.counters["ns_per_step"] = benchmark::Counter(
      static_cast<double>(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_ScopeStep(benchmark::State& state) { stepBlock<Scope>(state); }
void BM_PassThrough16Step(benchmark::State& state) { stepBlock<PassThrough>(state); }

BENCHMARK(BM_ScopeStep);
BENCHMARK(BM_PassThrough16Step);

} // namespace
