#include "OR.h"

namespace kavrik {
namespace units {
namespace basic {
namespace logic {

OR::OR(plugin::simulation::UnitDelegate& delegate) : LogicGate(delegate) {}

void OR::step() { writeQ(findInput(true)); }

} // namespace logic
} // namespace basic
} // namespace units
} // namespace kavrik
