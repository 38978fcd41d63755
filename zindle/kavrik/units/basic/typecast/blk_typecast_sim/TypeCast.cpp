#include "TypeCast.h"

namespace kavrik {
namespace units {
namespace basic {
namespace typecast {

TypeCast::TypeCast(plugin::simulation::UnitDelegate& delegate)
    : Unit(delegate, plugin::simulation::STEP_ON_CHANGE) {}

void TypeCast::step() { writeOutput("destination", readInput("source")); }

} // namespace typecast
} // namespace basic
} // namespace units
} // namespace kavrik
