// One tick of the joystick dialog's device list on the GUI thread with 64 entries in the device
// folder (FIFOs "js0" ... "js63" in a temporary folder, read by the real device): a tick that finds
// the list unchanged, one that rebuilds the choice, and the device's listing alone as reference.
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "DialogTestHost.h"
#include "Dialog.h"
#include "tyk/joystick/Io.h"

namespace {

typedef std::chrono::steady_clock Clock;
typedef tyk::core::variant::Variant Variant;

double msSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

/// A temporary device folder of 64 FIFOs, installed for the joysticks made meanwhile.
class DeviceFolder {
public:
  DeviceFolder() {
    char pattern[] = "/tmp/joystick_bench_XXXXXX";
    folder = ::mkdtemp(pattern) ? pattern : "";
    for (int i = 0; i < 64; ++i) {
      ::mkfifo((folder + "/js" + std::to_string(i)).c_str(), 0600);
    }
    _before = tyk::joystick::Io::install(std::make_shared<tyk::joystick::LinuxIo>(folder));
  }
  ~DeviceFolder() {
    tyk::joystick::Io::install(_before);
    for (int i = 0; i <= 64; ++i) {
      ::unlink((folder + "/js" + std::to_string(i)).c_str());
    }
    ::rmdir(folder.c_str());
  }
  std::string folder;

private:
  std::shared_ptr<tyk::joystick::Io> _before;
};

void BM_JoystickDialogTick64(benchmark::State& state) {
  DeviceFolder devices;
  devicedialogtest::DialogHost host;
  devicedialogtest::AttachedDevice device(host, "dev_joystick_sim", "TYK GmbH Joystick");
  host.setConfig("name", Variant(devices.folder + "/js5"));
  joystickdialog::Dialog dialog(host.delegate);
  const std::string extra = devices.folder + "/js64";

  double unchangedMs = 0.0, changedMs = 0.0, listingMs = 0.0;
  int i = 0;
  for (auto _ : state) {
    auto start = Clock::now();
    dialog.on_devListTimer_timeout();
    unchangedMs += msSince(start);

    // Every other tick sees a joystick more, every other one less: the choice is rebuilt.
    if (i++ & 1) {
      ::unlink(extra.c_str());
    } else {
      ::mkfifo(extra.c_str(), 0600);
    }
    start = Clock::now();
    dialog.on_devListTimer_timeout();
    changedMs += msSince(start);

    start = Clock::now();
    benchmark::DoNotOptimize(device->simulationDirectExec(Variant(), Variant()));
    listingMs += msSince(start);
  }
  const double n = state.iterations() ? double(state.iterations()) : 1.0;
  state.counters["unchanged_tick_ms"] = unchangedMs / n;
  state.counters["changed_tick_ms"] = changedMs / n;
  state.counters["device_listing_ms"] = listingMs / n;
  state.counters["limit_tick_ms"] = 1.0;
  state.counters["host_connects"] = host.sim.connects;
}
BENCHMARK(BM_JoystickDialogTick64)->Unit(benchmark::kMicrosecond);

} // namespace
