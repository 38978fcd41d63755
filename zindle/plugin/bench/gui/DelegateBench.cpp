// A widget's write through both callbacks to host stubs, beside the two stub calls made directly;
// and a switch of the run-time callback that registers 200 records again.
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "GuiHostStub.h"
#include "HostStub.h"
#include "plugin/gui/UnitDelegate.h"
#include "plugin/gui/UnitInterface.h"

namespace {

using namespace plugin::gui;
using tyk::core::variant::Variant;

class PlainUnit : public UnitInterface {
public:
  using UnitInterface::UnitInterface;
  void update(const UnitHistoryBundle&) override {}
};

// The reference: the editor's write, the run-time write and the change notice made directly.
void BM_WriteStubsDirect(benchmark::State& state) {
  plugin_bench::HostStub simStub;
  plugin_bench::GuiHostStub guiStub;
  plugin::simulation::DataCallback* sim = &simStub;
  plugin::simulation::DataCallback* gui = &guiStub;
  benchmark::DoNotOptimize(sim);
  benchmark::DoNotOptimize(gui);
  const Variant value(2.0f);
  for (auto _ : state) {
    gui->writeInput("speed", value);
    sim->writeInput("speed", value);
    sim->setValueChangedAsync();
  }
}
BENCHMARK(BM_WriteStubsDirect);

void BM_WriteThroughWidget(benchmark::State& state) {
  plugin_bench::HostStub sim;
  plugin_bench::GuiHostStub gui;
  UnitDelegate delegate(&sim, &gui);
  PlainUnit unit(delegate);
  plugin::simulation::DataCallback* widget = &unit;
  benchmark::DoNotOptimize(widget);
  const Variant value(2.0f);
  for (auto _ : state) {
    widget->writeInput("speed", value);
  }
}
BENCHMARK(BM_WriteThroughWidget);

void BM_SetSimCallback200(benchmark::State& state) {
  plugin_bench::HostStub model;
  plugin_bench::HostStub session;
  plugin_bench::GuiHostStub gui;
  UnitDelegate delegate(&model, &gui);
  for (int i = 0; i < 50; ++i) {
    const std::string name = "v" + std::to_string(i);
    delegate.registerInput(name.c_str(), 5);
    delegate.registerOutput(name.c_str(), 5);
    delegate.registerStateVariable(name.c_str(), 5);
    delegate.registerConfigVariable(name.c_str(), 5);
  }
  bool toSession = true;
  for (auto _ : state) {
    delegate.setSimCallback(toSession ? &session : &model);
    toSession = !toSession;
  }
  state.counters["records"] = 200;
}
BENCHMARK(BM_SetSimCallback200)->Unit(benchmark::kMicrosecond);

} // namespace
