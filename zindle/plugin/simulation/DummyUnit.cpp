/*
 * Passes STEP_EVERY_CYCLE to Unit and leaves step empty, so stepping touches no variable.
 */
#include "plugin/simulation/DummyUnit.h"

namespace plugin {
namespace simulation {

DummyUnit::DummyUnit(UnitDelegate& delegate) : Unit(delegate, STEP_EVERY_CYCLE) {}

DummyUnit::~DummyUnit() = default;

void DummyUnit::step() {}

} // namespace simulation
} // namespace plugin
