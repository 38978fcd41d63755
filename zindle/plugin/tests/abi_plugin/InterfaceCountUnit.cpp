/*
 * Publishes the library's own construction count as a Variant, every cycle, as it has no input to
 * react to.
 */
#include "InterfaceCountUnit.h"

#include "PluginSimulationInterface.h"

InterfaceCountUnit::InterfaceCountUnit(plugin::simulation::UnitDelegate& delegate)
    : Unit(delegate, plugin::simulation::STEP_EVERY_CYCLE) {}

void InterfaceCountUnit::step() {
  writeOutput("count", tyk::core::variant::Variant(PluginSimulationInterface::constructions()));
}
