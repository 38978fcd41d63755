#include "kavrik/units/basic/logic/logicalops/NOT.h"

namespace kavrik {
namespace units {
namespace basic {
namespace logic {
namespace logicalops {

NOT::NOT(plugin::simulation::UnitDelegate& delegate) : LogicGate(delegate) {}

void NOT::step() { writeQ(!readGateInput(1)); }

} // namespace logicalops
} // namespace logic
} // namespace basic
} // namespace units
} // namespace kavrik
