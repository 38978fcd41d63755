#include <benchmark/benchmark.h>

#include "BlockHarness.h"
#include "Mean.h"

namespace {

using kavrik::units::basic::filter::Mean;
using tyk::core::variant::Variant;

/// One step of a mean filter over the last n values, n from the benchmark's range.
void BM_MeanStep(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  blocktest::BlockHarness block([n](plugin::simulation::UnitDelegate& delegate) {
    static_cast<blocktest::NamedValueCallback*>(delegate.getSimCallback())->inputs["n"] = Variant(n);
    return new Mean(delegate);
  });
  block.set({{"x", Variant(1.5f)}, {"n", Variant(n)}});
  for (auto _ : state) {
    block.step();
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["window"] = n;
}
BENCHMARK(BM_MeanStep)->Arg(1)->Arg(16)->Arg(1024)->Arg(1 << 20);

} // namespace
