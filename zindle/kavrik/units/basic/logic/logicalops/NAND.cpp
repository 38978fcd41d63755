#include "kavrik/units/basic/logic/logicalops/NAND.h"

namespace kavrik {
namespace units {
namespace basic {
namespace logic {
namespace logicalops {

NAND::NAND(plugin::simulation::UnitDelegate& delegate) : LogicGate(delegate) {}

void NAND::step() { writeQ(findInput(false)); }

} // namespace logicalops
} // namespace logic
} // namespace basic
} // namespace units
} // namespace kavrik
