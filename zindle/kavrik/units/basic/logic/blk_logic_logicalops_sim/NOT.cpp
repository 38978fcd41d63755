#include "NOT.h"

namespace kavrik {
namespace units {
namespace basic {
namespace logic {

NOT::NOT(plugin::simulation::UnitDelegate& delegate) : LogicGate(delegate) {}

void NOT::step() { writeQ(!readGateInput(1)); }

} // namespace logic
} // namespace basic
} // namespace units
} // namespace kavrik
