// The run-time unit of the engine's benchmarks: "Bench Add One" writes its input plus one (kept
// below 1000) to its output, reading and writing both through bound variables, as arithmetic
// blocks do.
#include <cstring>

#include "plugin/plugin/Creation.h"
#include "plugin/plugin/PluginInfo.h"
#include "plugin/simulation/SimulationEntry.h"
#include "plugin/simulation/Unit.h"

using plugin::simulation::BoundVariable;
using plugin::simulation::Unit;
using plugin::simulation::UnitDelegate;
using tyk::core::variant::Variant;

namespace {

class AddOne : public Unit {
public:
  explicit AddOne(UnitDelegate& delegate) : Unit(delegate, plugin::simulation::STEP_ON_CHANGE) {}
  void step() override { write(_out, Variant::fromInt((read(_in).toInt() + 1) % 1000)); }

private:
  BoundVariable _in{plugin::simulation::INPUT_VARIABLE, "in"};
  BoundVariable _out{plugin::simulation::OUTPUT_VARIABLE, "out"};
};

class BenchUnits : public plugin::simulation::Interface {
public:
  BenchUnits() : Interface(plugin::plugin::systemPluginInfo("Engine Bench Units")) {}

  Unit* loadUnit(const char* typeId, UnitDelegate& delegate) const override {
    return typeId && std::strcmp(typeId, "Bench Add One") == 0 ? new AddOne(delegate) : nullptr;
  }
};

} // namespace

PLUGIN_SIMULATION_ENTRY(BenchUnits)
