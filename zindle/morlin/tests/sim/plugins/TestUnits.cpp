// Run-time units for the engine's tests: a unit that counts its calls ("Test Counting", also served
// as "Test Elsewhere"), one whose step throws, one whose creation throws, one that steps every
// cycle; any other type id is refused.
#include <cstring>

#include "plugin/plugin/Creation.h"
#include "plugin/plugin/PluginInfo.h"
#include "plugin/simulation/PluginException.h"
#include "plugin/simulation/SimulationEntry.h"
#include "plugin/simulation/Unit.h"

using plugin::simulation::Unit;
using plugin::simulation::UnitDelegate;
using tyk::core::variant::Variant;

namespace {

/// Counts its starts, steps, stops and clean-ups in state variables of those names and copies
/// "in" to "out" when it steps.
class CountingUnit : public Unit {
public:
  CountingUnit(UnitDelegate& delegate, plugin::simulation::UnitBehavior_t behavior)
      : Unit(delegate, behavior) {}
  void start() override { count("starts"); }
  void step() override {
    count("steps");
    writeOutput("out", readInput("in"));
  }
  void stop() override { count("stops"); }
  void cleanup() override { count("cleanups"); }

private:
  void count(const char* name) {
    writeStateVariable(name, Variant::fromInt(readStateVariable(name).toInt() + 1));
  }
};

class ThrowingUnit : public Unit {
public:
  explicit ThrowingUnit(UnitDelegate& delegate) : Unit(delegate, plugin::simulation::STEP_ON_CHANGE) {}
  void step() override { throw plugin::simulation::PluginException("Division by zero!"); }
};

// Refuses what its creation finds, as a block refuses a value out of its bounds.
class RefusingCreationUnit : public Unit {
public:
  explicit RefusingCreationUnit(UnitDelegate& delegate) : Unit(delegate, plugin::simulation::STEP_ON_CHANGE) {
    throw plugin::simulation::PluginException("The window is too large.");
  }
  void step() override {}
};

bool is(const char* typeId, const char* name) { return typeId && std::strcmp(typeId, name) == 0; }

class TestUnits : public plugin::simulation::Interface {
public:
  TestUnits() : Interface(plugin::plugin::systemPluginInfo("Engine Test Units")) {}

  Unit* loadUnit(const char* typeId, UnitDelegate& delegate) const override {
    if (is(typeId, "Test Counting") || is(typeId, "Test Elsewhere")) {
      return new CountingUnit(delegate, plugin::simulation::STEP_ON_CHANGE);
    }
    if (is(typeId, "Test Every Cycle")) {
      return new CountingUnit(delegate, plugin::simulation::STEP_EVERY_CYCLE);
    }
    if (is(typeId, "Test Throwing")) {
      return new ThrowingUnit(delegate);
    }
    if (is(typeId, "Test Refusing Creation")) {
      return new RefusingCreationUnit(delegate);
    }
    return nullptr;
  }
};

} // namespace

PLUGIN_SIMULATION_ENTRY(TestUnits)
