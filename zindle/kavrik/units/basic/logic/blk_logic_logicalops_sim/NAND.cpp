#include "NAND.h"

namespace kavrik {
namespace units {
namespace basic {
namespace logic {

NAND::NAND(plugin::simulation::UnitDelegate& delegate) : LogicGate(delegate) {}

void NAND::step() { writeQ(findInput(false)); }

} // namespace logic
} // namespace basic
} // namespace units
} // namespace kavrik
