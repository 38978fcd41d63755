// Run-time devices for the device benchmarks: "Bench Noop" does nothing at any point of a run;
// "Bench Busy" moves 50 values each way per step, as a device with many channels does (its read
// writes inputs i0..i49, its write reads outputs o0..o49). Any other id is refused.
#include <cstring>
#include <string>
#include <vector>

#include "plugin/plugin/Creation.h"
#include "plugin/plugin/PluginInfo.h"
#include "plugin/simulation/Device.h"
#include "plugin/simulation/SimulationEntry.h"

using plugin::simulation::Device;
using plugin::simulation::DeviceDelegate;
using tyk::core::variant::Variant;

namespace {

class Noop : public Device {
public:
  explicit Noop(DeviceDelegate& delegate) : Device(delegate, nullptr) {}
  void open() override {}
  void close() override {}
  void start() override {}
  void stop() override {}
  void read() override {}
  void write() override {}
};

class Busy : public Noop {
public:
  explicit Busy(DeviceDelegate& delegate) : Noop(delegate) {
    for (int i = 0; i < 50; ++i) {
      _inputs.push_back("i" + std::to_string(i));
      _outputs.push_back("o" + std::to_string(i));
    }
  }
  void read() override {
    ++_step;
    for (const std::string& name : _inputs) {
      writeInput(name.c_str(), Variant::fromInt(_step));
    }
  }
  void write() override {
    for (const std::string& name : _outputs) {
      readOutput(name.c_str());
    }
  }

private:
  std::vector<std::string> _inputs;
  std::vector<std::string> _outputs;
  int _step = 0;
};

class BenchDevices : public plugin::simulation::Interface {
public:
  BenchDevices() : Interface(plugin::plugin::systemPluginInfo("Device Bench Plugins")) {}

  Device* loadDevice(const char* typeId, DeviceDelegate& delegate, Device*) const override {
    if (typeId && std::strcmp(typeId, "Bench Noop") == 0) {
      return new Noop(delegate);
    }
    if (typeId && std::strcmp(typeId, "Bench Busy") == 0) {
      return new Busy(delegate);
    }
    return nullptr;
  }
};

} // namespace

PLUGIN_SIMULATION_ENTRY(BenchDevices)
