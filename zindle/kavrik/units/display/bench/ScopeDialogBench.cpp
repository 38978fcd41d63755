// The oscilloscope dialog taking one refresh of 16 channels with 16 samples each, without the
// redraw (the view's redraw is measured with the view).
#include <benchmark/benchmark.h>

#include "plugin/bench/GuiHostStub.h"
#include "plugin/bench/HostStub.h"
#include "Scope.h"
#include "plugin/gui/UnitDelegate.h"
#include "plugin/gui/UnitHistoryBundle.h"
#include "plugin/gui/VariableHistoryBuffer.h"
#include "tyk/math/Vector.h"

namespace {

using kavrik::units::display::dialog::Scope;

// The bundle is filled before the timed loop, so building the histories is not measured; each pass
// hands the same 16 x 16 = 256 points to addSamples.
void BM_ScopeDialogAddSamples16x16(benchmark::State& state) {
  plugin_bench::HostStub host;
  plugin_bench::GuiHostStub gui;
  host.value = tyk::core::variant::Variant(true);
  plugin::gui::UnitDelegate delegate(&host, &gui);
  Scope dialog(delegate);
  plugin::gui::UnitHistoryBundle bundle;
  for (int channel = 0; channel < Scope::_numChannels; ++channel) {
    auto history = plugin::gui::VariableHistoryBuffer::create(16);
    for (int i = 0; i < 16; ++i) {
      // The point is (time, value): times 0 to 15, with the channel's number as a constant value.
      history->insert(tyk::core::variant::Variant(
          tyk::math::Vector<float, 2ul>(static_cast<float>(i), static_cast<float>(channel))));
    }
    bundle.addStateVariableHistory(Scope::_channelPointNames[channel], history);
  }
  for (auto _ : state) {
    // A later pass begins at time 0 again, behind the 15 reached before, so the view starts the
    // traces anew and they do not grow from pass to pass.
    benchmark::DoNotOptimize(dialog.addSamples(bundle));
  }
  // Inverting the rate turns refreshes per second into the time of one refresh.
  state.counters["ns_per_refresh"] = benchmark::Counter(
      static_cast<double>(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

BENCHMARK(BM_ScopeDialogAddSamples16x16);

} // namespace
