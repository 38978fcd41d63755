#include "NOR.h"

namespace kavrik {
namespace units {
namespace basic {
namespace logic {

NOR::NOR(plugin::simulation::UnitDelegate& delegate) : LogicGate(delegate) {}

void NOR::step() { writeQ(!findInput(true)); }

} // namespace logic
} // namespace basic
} // namespace units
} // namespace kavrik
