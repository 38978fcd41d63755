#include "kavrik/units/basic/logic/logicalops/OR.h"

namespace kavrik {
namespace units {
namespace basic {
namespace logic {
namespace logicalops {

OR::OR(plugin::simulation::UnitDelegate& delegate) : LogicGate(delegate) {}

void OR::step() { writeQ(findInput(true)); }

} // namespace logicalops
} // namespace logic
} // namespace basic
} // namespace units
} // namespace kavrik
