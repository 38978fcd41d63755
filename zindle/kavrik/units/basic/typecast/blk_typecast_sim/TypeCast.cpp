#include "TypeCast.h"

namespace kavrik {
namespace units {
namespace basic {
namespace typecast {

TypeCast::TypeCast(plugin::simulation::UnitDelegate& delegate)
    : Unit(delegate, plugin::simulation::STEP_ON_CHANGE) {}

void TypeCast::step() { write(_destination, read(_source)); }

} // namespace typecast
} // namespace basic
} // namespace units
} // namespace kavrik
