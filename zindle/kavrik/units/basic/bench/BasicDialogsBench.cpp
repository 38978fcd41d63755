// The basic blocks' dialogs on the fake editor, offscreen and never painted: the generator
// dialog's refresh carrying only a new operating point (the cross follows a running block at
// every 40 ms refresh), building each dialog, and choosing how many of ten ports are shown. Each
// shows its limit as "limit_ms" beside its time; the refresh also shows the editor's refresh
// period it has to keep up with as "refresh_period_ms".
#include <QSpinBox>

#include <benchmark/benchmark.h>

#include "DialogHarness.h"
#include "kavrik/units/basic/arithmetic/blk_math_addition_gui/PortLists.h"
#include "kavrik/units/basic/arithmetic/blk_math_sub_gui/Dialog.h"
#include "kavrik/units/basic/arithmetic/blk_math_sub_gui/PortLists.h"
#include "kavrik/units/basic/filter/blk_filter_mean_gui/Mean.h"
#include "kavrik/units/basic/filter/blk_math_funcs_scale_gui/Scale.h"
#include "kavrik/units/basic/filter/blk_math_transferfunction_gui/Transferfunction.h"
#include "kavrik/units/basic/generator/blk_generators_arbgenerator_gui/ARB.h"
#include "kavrik/units/basic/logic/blk_logic_counter_gui/Counter.h"
#include "kavrik/units/basic/logic/blk_logic_counter_gui/Schematic.h"
#include "plugin/gui/UnitHistoryBundle.h"
#include "plugin/gui/VariableHistoryBuffer.h"

namespace {

typedef tyk::core::variant::Variant Variant;
typedef tyk::core::Vector<tyk::core::PointF> Curve;
using namespace kavrik::units::basic;

void fill(blocktest::DialogHarness& harness) {
  auto& inputs = harness.host().inputs;
  inputs["timescale_minimum"] = Variant(1);
  inputs["timescale_maximum"] = Variant(10000);
  inputs["timescale"] = Variant(100);
  inputs["amplitude"] = Variant(10);
  inputs["points"] = Variant(generator::dialog::ARB::preset(generator::dialog::ARB::SINE));
  inputs["func"] = Variant(4);
  inputs["n"] = Variant(5);
}

void BM_ARBCrossPointRefresh(benchmark::State& state) {
  blocktest::DialogHarness harness;
  fill(harness);
  generator::dialog::ARB dialog(harness.delegate());
  auto history = plugin::gui::VariableHistoryBuffer::create(1);
  double x = 0;
  for (auto _ : state) {
    x = x >= 1 ? 0 : x + 0.01;
    history->insert(Variant(tyk::core::PointF(x, x * x)));
    plugin::gui::UnitHistoryBundle bundle;
    bundle.addStateVariableHistory("crossPoint", history);
    dialog.update(bundle);
  }
  state.counters["seconds_per_refresh"] =
      benchmark::Counter(state.iterations(), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["limit_ms"] = 0.5;
  state.counters["refresh_period_ms"] = 40;
}
BENCHMARK(BM_ARBCrossPointRefresh)->Unit(benchmark::kMicrosecond);

template <class Dialog> void BM_Build(benchmark::State& state) {
  blocktest::DialogHarness harness;
  fill(harness);
  for (auto _ : state) {
    Dialog dialog(harness.delegate());
    benchmark::DoNotOptimize(&dialog);
  }
  state.counters["limit_ms"] = 30;
}
BENCHMARK_TEMPLATE(BM_Build, generator::dialog::ARB)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_Build, filter::dialog::Transferfunction)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_Build, filter::dialog::Scale)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_Build, filter::dialog::Mean)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_Build, logic::dialog::Counter)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_Build, logic::dialog::Schematic)->Unit(benchmark::kMillisecond);

void BM_BuildPortCountDialog(benchmark::State& state) {
  blocktest::DialogHarness harness;
  for (auto _ : state) {
    std::unique_ptr<plugin::gui::UnitWidget> dialog(
        createPortCountDialog<arithmetic::subtraction::dialog::Dialog,
                              arithmetic::subtraction::dialog::subtrahends>(harness.delegate()));
    benchmark::DoNotOptimize(dialog.get());
  }
  state.counters["limit_ms"] = 30;
}
BENCHMARK(BM_BuildPortCountDialog)->Unit(benchmark::kMillisecond);

// Ten "visible" flags in one transaction; the fake editor records the calls, which are dropped
// between rounds.
void BM_PortCountChangeOfTenPorts(benchmark::State& state) {
  blocktest::DialogHarness harness;
  std::unique_ptr<plugin::gui::UnitWidget> dialog(
      createPortCountDialog<plugin::gui::VariableInputDialog, arithmetic::addition::dialog::summands>(
          harness.delegate()));
  auto* count = dialog->findChild<QSpinBox*>();
  int value = 2;
  for (auto _ : state) {
    value = value == 10 ? 2 : 10;
    count->setValue(value);
    state.PauseTiming();
    harness.forget();
    state.ResumeTiming();
  }
  state.counters["limit_ms"] = 5;
}
BENCHMARK(BM_PortCountChangeOfTenPorts)->Unit(benchmark::kMicrosecond);

} // namespace
