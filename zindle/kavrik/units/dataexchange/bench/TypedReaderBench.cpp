// The typed data-exchange reader's step: the device's value read by the variant's name and, when
// its stamp is new, handed on. Measured with the same value (no output) and with a new value at
// every step (which includes the device stub's store of it).
#include <benchmark/benchmark.h>

#include "plugin/bench/HostStub.h"
#include "kavrik/devices/tests/support/HostStub.h"
#include "blk_dataexchange_io_sim/Reader.h"
#include "plugin/simulation/DeviceCallback.h"
#include "plugin/simulation/UnitDelegate.h"

namespace {

/// A unit host bound to the device stub.
class BoundHost : public plugin_bench::HostStub {
public:
  plugin::simulation::DeviceCallback* getDeviceCallback() const override { return device; }
  const char* getVariantName() const override { return "speed"; }
  plugin::simulation::DeviceCallback* device = nullptr;
};

void readerStep(benchmark::State& state, bool newValues) {
  devicetest::HostStub device;
  device.set(devicetest::HostStub::Input, "speed", tyk::core::variant::Variant(1.0f));
  BoundHost host;
  host.device = &device;
  plugin::simulation::UnitDelegate delegate(&host);
  kavrik::units::dataexchange::io::Reader reader(delegate);
  reader.start();
  float x = 0.0f;
  for (auto _ : state) {
    if (newValues) {
      device.set(devicetest::HostStub::Input, "speed", tyk::core::variant::Variant(x += 1.0f));
    }
    reader.step();
  }
  state.counters["ns_per_step"] = benchmark::Counter(
      static_cast<double>(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_TypedReaderStepSameValue(benchmark::State& state) { readerStep(state, false); }
void BM_TypedReaderStepNewValue(benchmark::State& state) { readerStep(state, true); }

BENCHMARK(BM_TypedReaderStepSameValue);
BENCHMARK(BM_TypedReaderStepNewValue);

} // namespace
