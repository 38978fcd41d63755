#include "AND.h"

namespace kavrik {
namespace units {
namespace basic {
namespace logic {

AND::AND(plugin::simulation::UnitDelegate& delegate) : LogicGate(delegate) {}

void AND::step() { writeQ(!findInput(false)); }

} // namespace logic
} // namespace basic
} // namespace units
} // namespace kavrik
