// Run-time plug-ins of the interpreter program's tests, loaded by the program from the test's
// installation folder.
//
// Unit "Interp Counter": steps every cycle and writes the number of its steps (float) to "value".
// Unit "Interp Late Counter": the same, but its 10th, 20th, ... step sleeps 30 ms, three times the
// 10 ms slice of the fixture projects, so that exactly those steps run late on any machine.
// Device "Interp Device": its configuration variable "mode" says how it answers. "ok" reports the
// connection at once; "fail" reports a failed connection without a reason, "refuse:<reason>" one
// with the reason; "silent" never answers a connection
// request; "lose" connects and reports itself lost on its fifth read during a run; "error" connects
// and fails its fifth read during a run with the error "Device read failed!"; "hang:<file>"
// connects and does not come back from its fifth read during a run until <file> exists (a run
// stuck in a plug-in, which its front end must survive); it creates "<file>.hanging" first. Every device
// reports its disconnection when closed. "TYK GmbH Rovalo" is served by the same device, so that
// the robot's configuration can be checked; it answers "drive" with "disableDriveSystem" as the
// host set it before the connection, on standard output.
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>

#include <sys/stat.h>

#include "plugin/plugin/Creation.h"
#include "plugin/plugin/PluginInfo.h"
#include "plugin/simulation/Device.h"
#include "plugin/simulation/PluginException.h"
#include "plugin/simulation/SimulationEntry.h"
#include "plugin/simulation/Unit.h"

using plugin::simulation::Device;
using plugin::simulation::DeviceDelegate;
using plugin::simulation::Unit;
using plugin::simulation::UnitDelegate;
using tyk::core::variant::Variant;

namespace {

class Counter : public Unit {
public:
  Counter(UnitDelegate& delegate, bool lateEveryTenth)
      : Unit(delegate, plugin::simulation::STEP_EVERY_CYCLE), _lateEveryTenth(lateEveryTenth) {}
  void step() override {
    writeOutput("value", Variant(static_cast<float>(++_steps)));
    if (_lateEveryTenth && _steps % 10 == 0) {
      std::this_thread::sleep_for(std::chrono::milliseconds(30));
    }
  }

private:
  bool _lateEveryTenth;
  int _steps = 0;
};

class ScriptedDevice : public Device {
public:
  explicit ScriptedDevice(DeviceDelegate& delegate) : Device(delegate, nullptr) {}

  void open() override {
    if (readConfigVariable("disableDriveSystem").isEmpty() == false) {
      std::printf("drive %s\n", readConfigVariable("disableDriveSystem").toBool() ? "disabled" : "enabled");
      std::fflush(stdout);
    }
    const std::string mode = readConfigVariable("mode").toString();
    const bool refuse = mode.compare(0, 7, "refuse:") == 0;
    _open = mode != "fail" && mode != "silent" && !refuse;
    if (mode == "fail") {
      disconnected();
    } else if (refuse) {
      connectFailed(mode.substr(7));
    } else if (_open) {
      connected();
    }
  }
  void close() override {
    _open = false;
    disconnected();
  }
  void start() override {}
  void stop() override {}
  void write() override {}
  void read() override {
    if (++_reads != 5) {
      return;
    }
    const std::string mode = readConfigVariable("mode").toString();
    if (mode == "lose") {
      _open = false;
      disconnected();
    } else if (mode == "error") {
      throw plugin::simulation::PluginException("Device read failed!");
    } else if (mode.compare(0, 5, "hang:") == 0) {
      const std::string release = mode.substr(5);
      // Tells the test that the read hangs now.
      if (std::FILE* const hanging = std::fopen((release + ".hanging").c_str(), "w")) {
        std::fclose(hanging);
      }
      struct stat info;
      while (::stat(release.c_str(), &info) != 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
      }
    }
  }
  bool isConnected() const override { return _open; }

private:
  bool _open = false;
  int _reads = 0;
};

class InterpreterTestPlugins : public plugin::simulation::Interface {
public:
  InterpreterTestPlugins() : Interface(plugin::plugin::systemPluginInfo("Interpreter Test Plugins")) {}

  Unit* loadUnit(const char* typeId, UnitDelegate& delegate) const override {
    if (typeId && std::strcmp(typeId, "Interp Counter") == 0) {
      return new Counter(delegate, false);
    }
    return typeId && std::strcmp(typeId, "Interp Late Counter") == 0 ? new Counter(delegate, true) : nullptr;
  }
  Device* loadDevice(const char* typeId, DeviceDelegate& delegate, Device*) const override {
    const bool known =
        typeId && (std::strcmp(typeId, "Interp Device") == 0 || std::strcmp(typeId, "TYK GmbH Rovalo") == 0);
    return known ? new ScriptedDevice(delegate) : nullptr;
  }
};

} // namespace

PLUGIN_SIMULATION_ENTRY(InterpreterTestPlugins)
