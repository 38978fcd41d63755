// Run-time units for the engine's tests: a unit that counts its calls ("Test Counting", also served
// as "Test Elsewhere"), one whose step throws, one whose creation throws, one that steps every
// cycle, one that steps every cycle and takes 30 ms on the engine's step clock in every tenth
// of its steps ("Test Late Every Tenth"), and one that steps every cycle and removes the unit
// "Victim" from its own diagram in its step ("Test Editing"), and one that counts and copies like
// the counting unit through bound variables ("Test Bound"); any other type id is refused. All but
// the last reach their variables by name only, as a plug-in built before bound variables does.
#include <cstring>

#include "morlin/sdf/model/Model.h"
#include "morlin/sdf/model/SDFGraph.h"
#include "morlin/sdf/sim/session/ActorExecutionSession.h"
#include "morlin/sim/StepClock.h"
#include "plugin/plugin/Creation.h"
#include "plugin/plugin/PluginInfo.h"
#include "plugin/simulation/PluginException.h"
#include "plugin/simulation/SimulationEntry.h"
#include "plugin/simulation/Unit.h"

using plugin::simulation::BoundVariable;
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

/// Counts its steps in "steps" and copies "in" to "out" like CountingUnit, through variables bound
/// once.
class BoundCountingUnit : public Unit {
public:
  explicit BoundCountingUnit(UnitDelegate& delegate) : Unit(delegate, plugin::simulation::STEP_ON_CHANGE) {}
  void step() override {
    write(_steps, Variant::fromInt(read(_steps).toInt() + 1));
    write(_out, read(_in));
  }

private:
  BoundVariable _in{plugin::simulation::INPUT_VARIABLE, "in"};
  BoundVariable _out{plugin::simulation::OUTPUT_VARIABLE, "out"};
  BoundVariable _steps{plugin::simulation::STATE_VARIABLE, "steps"};
};

/// Counts like CountingUnit; its 10th, 20th, ... step takes 30 ms on the engine's step clock, so
/// that a test's clock lets that time pass at once and a real run really waits.
class LateEveryTenthUnit : public CountingUnit {
public:
  explicit LateEveryTenthUnit(UnitDelegate& delegate)
      : CountingUnit(delegate, plugin::simulation::STEP_EVERY_CYCLE) {}
  void step() override {
    CountingUnit::step();
    if (readStateVariable("steps").toInt() % 10 == 0) {
      boost::xtime thirtyMilliseconds;
      thirtyMilliseconds.sec = 0;
      thirtyMilliseconds.nsec = 30000000;
      morlin::sim::StepClock::current().sleepFor(util::XTime(thirtyMilliseconds));
    }
  }
};

/// Counts like CountingUnit, then removes the unit named "Victim" from its diagram, if there is
/// one: an edit of the diagram in the middle of a step, on the execution thread.
class EditingUnit : public CountingUnit {
public:
  explicit EditingUnit(UnitDelegate& delegate)
      : CountingUnit(delegate, plugin::simulation::STEP_EVERY_CYCLE), _delegate(delegate) {}
  void step() override {
    CountingUnit::step();
    const auto* session =
        dynamic_cast<const morlin::sdf::sim::session::ActorExecutionSession*>(_delegate.getSimCallback());
    const morlin::sdf::Model* diagram = session ? session->getActor()->getModel() : nullptr;
    if (!diagram) {
      throw plugin::simulation::PluginException("The editing unit runs outside a diagram.");
    }
    const morlin::sdf::SDFGraphPtr& graph = diagram->getSDFGraph();
    if (const morlin::sdf::ActorPtr victim = graph->getActorByName(util::XmlString("Victim"))) {
      graph->removeActor(victim);
    }
  }

private:
  UnitDelegate& _delegate;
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
    if (is(typeId, "Test Late Every Tenth")) {
      return new LateEveryTenthUnit(delegate);
    }
    if (is(typeId, "Test Bound")) {
      return new BoundCountingUnit(delegate);
    }
    if (is(typeId, "Test Editing")) {
      return new EditingUnit(delegate);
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
