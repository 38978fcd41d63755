// The joystick device's read (drain the controller, write 32 inputs) through the device test host,
// with a scripted controller delivering a few events per read, and without any.
#include <memory>

#include <benchmark/benchmark.h>

#include "DevicePlugin.h"
#include "HostStub.h"
#include "tyk/joystick/EventDecoder.h"
#include "tyk/joystick/ScriptedIo.h"

namespace {

using devicetest::HostStub;
using tyk::core::variant::Variant;

void Read(benchmark::State& state) {
  auto io = std::make_shared<tyk::joystick::ScriptedIo>("/dev/input");
  io->addController("js0", 6, 12, "Bench pad");
  const auto before = tyk::joystick::Io::install(io);
  {
    static const devicetest::DevicePlugin library("dev_joystick_sim");
    HostStub host;
    host.set(HostStub::Config, "name", Variant(std::string("/dev/input/js0")));
    plugin::simulation::DeviceDelegate delegate(&host);
    devicetest::DevicePlugin::DevicePtr device = library.load("TYK GmbH Joystick", delegate);
    device->open();
    const int events = static_cast<int>(state.range(0));
    int i = 0;
    for (auto _ : state) {
      state.PauseTiming();
      for (int e = 0; e < events; ++e) {
        io->pushEvent("js0", static_cast<std::int16_t>(++i), tyk::joystick::EventAxis,
                      static_cast<std::uint8_t>(e));
      }
      state.ResumeTiming();
      device->read();
    }
    device->close();
  }
  tyk::joystick::Io::install(before);
}
BENCHMARK(Read)->Arg(0)->Arg(4);

} // namespace
