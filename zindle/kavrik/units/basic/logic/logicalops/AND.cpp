#include "kavrik/units/basic/logic/logicalops/AND.h"

namespace kavrik {
namespace units {
namespace basic {
namespace logic {
namespace logicalops {

AND::AND(plugin::simulation::UnitDelegate& delegate) : LogicGate(delegate) {}

void AND::step() { writeQ(!findInput(false)); }

} // namespace logicalops
} // namespace logic
} // namespace basic
} // namespace units
} // namespace kavrik
