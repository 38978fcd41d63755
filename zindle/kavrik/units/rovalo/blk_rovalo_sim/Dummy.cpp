#include "Dummy.h"

namespace kavrik {
namespace units {
namespace rovalo {

Dummy::Dummy(plugin::simulation::UnitDelegate& delegate)
    : Unit(delegate, plugin::simulation::STEP_ON_CHANGE) {}

void Dummy::start() {}

void Dummy::step() {}

void Dummy::stop() {}

} // namespace rovalo
} // namespace units
} // namespace kavrik
