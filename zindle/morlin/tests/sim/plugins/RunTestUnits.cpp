// Run-time units for the tests of whole runs: "Run Python Lock" reports in its output "out" whether
// it steps under the embedded interpreter's lock, and "Run Throw <kind> <phase>" throws from one of
// its calls: kind "Plugin" (the plug-in error "Division by zero!"), "Runtime" (a standard error
// "runtime failure"), "BadAlloc" (out of memory) or "Other" (an int, no standard exception); phase
// "Start", "Step", "Stop" or "Cleanup". Both kinds step every cycle and count their steps in the
// state variable "steps".
#include <Python.h>

#include <cstring>
#include <new>
#include <stdexcept>
#include <string>

#include "plugin/plugin/Creation.h"
#include "plugin/plugin/PluginInfo.h"
#include "plugin/simulation/PluginException.h"
#include "plugin/simulation/SimulationEntry.h"
#include "plugin/simulation/Unit.h"

using plugin::simulation::Unit;
using plugin::simulation::UnitDelegate;
using tyk::core::variant::Variant;

namespace {

class CountingBase : public Unit {
public:
  explicit CountingBase(UnitDelegate& delegate) : Unit(delegate, plugin::simulation::STEP_EVERY_CYCLE) {}

protected:
  void countStep() { writeStateVariable("steps", Variant::fromInt(readStateVariable("steps").toInt() + 1)); }
};

class PythonLockUnit : public CountingBase {
public:
  using CountingBase::CountingBase;
  void step() override {
    writeOutput("out", Variant::fromInt(PyGILState_Check()));
    countStep();
  }
};

class ThrowingUnit : public CountingBase {
public:
  ThrowingUnit(UnitDelegate& delegate, std::string kind, std::string phase)
      : CountingBase(delegate), _kind(std::move(kind)), _phase(std::move(phase)) {}
  void start() override { throwIn("Start"); }
  void step() override {
    countStep();
    throwIn("Step");
  }
  void stop() override { throwIn("Stop"); }
  void cleanup() override { throwIn("Cleanup"); }

private:
  void throwIn(const char* phase) const {
    if (_phase != phase) {
      return;
    }
    if (_kind == "Plugin") {
      throw plugin::simulation::PluginException("Division by zero!");
    }
    if (_kind == "Runtime") {
      throw std::runtime_error("runtime failure");
    }
    if (_kind == "BadAlloc") {
      throw std::bad_alloc();
    }
    throw 42;
  }

  std::string _kind;
  std::string _phase;
};

class RunTestUnits : public plugin::simulation::Interface {
public:
  RunTestUnits() : Interface(plugin::plugin::systemPluginInfo("Engine Run Test Units")) {}

  Unit* loadUnit(const char* typeId, UnitDelegate& delegate) const override {
    const std::string id = typeId ? typeId : "";
    if (id == "Run Python Lock") {
      return new PythonLockUnit(delegate);
    }
    const std::string prefix = "Run Throw ";
    if (id.compare(0, prefix.size(), prefix) == 0) {
      const std::string rest = id.substr(prefix.size());
      const std::size_t blank = rest.find(' ');
      if (blank != std::string::npos) {
        return new ThrowingUnit(delegate, rest.substr(0, blank), rest.substr(blank + 1));
      }
    }
    return nullptr;
  }
};

} // namespace

PLUGIN_SIMULATION_ENTRY(RunTestUnits)
