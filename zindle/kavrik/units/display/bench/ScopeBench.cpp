// One oscilloscope step (sixteen inputs read, sixteen points written) through the least host,
// beside a unit that passes sixteen inputs on to sixteen outputs through the same host. Both read
// the same number on every input, as a running diagram hands them.
#include <benchmark/benchmark.h>

#include <chrono>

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

// Both units stepped in turns in one run, batches of 64 steps between clock reads, so the ratio
// compares them under the same load.
void BM_ScopeStepBesidePassThrough(benchmark::State& state) {
  typedef std::chrono::steady_clock Clock;
  const int batch = 64;
  InputHostStub scopeHost, passHost;
  plugin::simulation::UnitDelegate scopeDelegate(&scopeHost), passDelegate(&passHost);
  Scope scope(scopeDelegate);
  PassThrough pass(passDelegate);
  scope.start();
  pass.start();
  std::chrono::duration<double, std::nano> scopeTime(0), passTime(0);
  for (auto _ : state) {
    Clock::time_point start = Clock::now();
    for (int i = 0; i < batch; ++i) {
      scope.step();
    }
    scopeTime += Clock::now() - start;
    start = Clock::now();
    for (int i = 0; i < batch; ++i) {
      pass.step();
    }
    passTime += Clock::now() - start;
  }
  const double steps = state.iterations() ? double(state.iterations()) * batch : 1.0;
  state.counters["scope_step_ns"] = scopeTime.count() / steps;
  state.counters["pass_through_16_ns"] = passTime.count() / steps;
  state.counters["ratio"] = passTime.count() > 0 ? scopeTime.count() / passTime.count() : 0.0;
  state.counters["limit_ratio"] = 2.0;
  state.counters["limit_ns"] = 10000.0;
}
BENCHMARK(BM_ScopeStepBesidePassThrough);

} // namespace
