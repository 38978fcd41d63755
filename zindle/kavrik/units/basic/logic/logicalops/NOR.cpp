#include "kavrik/units/basic/logic/logicalops/NOR.h"

namespace kavrik {
namespace units {
namespace basic {
namespace logic {
namespace logicalops {

NOR::NOR(plugin::simulation::UnitDelegate& delegate) : LogicGate(delegate) {}

void NOR::step() { writeQ(!findInput(true)); }

} // namespace logicalops
} // namespace logic
} // namespace basic
} // namespace units
} // namespace kavrik
