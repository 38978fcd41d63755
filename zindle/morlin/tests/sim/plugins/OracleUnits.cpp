// Run-time units whose unit descriptions also carry C templates, so that a diagram of them runs
// both in the engine and as generated code: "Oracle Gain" (y = u * k, state k), "Oracle Accu"
// (acc = acc + u, y = acc, state acc) and "Oracle Adder" (y = a + b). All step every cycle, as
// generated code does, and compute in single precision.
#include <string>

#include "plugin/plugin/Creation.h"
#include "plugin/plugin/PluginInfo.h"
#include "plugin/simulation/SimulationEntry.h"
#include "plugin/simulation/Unit.h"

using plugin::simulation::Unit;
using plugin::simulation::UnitDelegate;
using tyk::core::variant::Variant;

namespace {

class OracleUnit : public Unit {
public:
  OracleUnit(UnitDelegate& delegate, int kind)
      : Unit(delegate, plugin::simulation::STEP_EVERY_CYCLE), _kind(kind) {}

  void step() override {
    if (_kind == 0) {
      writeOutput("y", Variant::fromFloat(readInput("u").toFloat() * readStateVariable("k").toFloat()));
    } else if (_kind == 1) {
      const float acc = readStateVariable("acc").toFloat() + readInput("u").toFloat();
      writeStateVariable("acc", Variant::fromFloat(acc));
      writeOutput("y", Variant::fromFloat(acc));
    } else {
      writeOutput("y", Variant::fromFloat(readInput("a").toFloat() + readInput("b").toFloat()));
    }
  }

private:
  int _kind;
};

class OracleUnits : public plugin::simulation::Interface {
public:
  OracleUnits() : Interface(plugin::plugin::systemPluginInfo("Code Generation Oracle Units")) {}

  Unit* loadUnit(const char* typeId, UnitDelegate& delegate) const override {
    const std::string id = typeId ? typeId : "";
    if (id == "Oracle Gain") {
      return new OracleUnit(delegate, 0);
    }
    if (id == "Oracle Accu") {
      return new OracleUnit(delegate, 1);
    }
    if (id == "Oracle Adder") {
      return new OracleUnit(delegate, 2);
    }
    return nullptr;
  }
};

} // namespace

PLUGIN_SIMULATION_ENTRY(OracleUnits)
