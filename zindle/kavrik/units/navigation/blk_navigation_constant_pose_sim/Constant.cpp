#include "Constant.h"

namespace kavrik {
namespace units {
namespace navigation {

Constant::Constant(plugin::simulation::UnitDelegate& delegate)
    : Unit(delegate, plugin::simulation::STEP_ON_CHANGE) {}

void Constant::step() { write(_pose, read(_value)); }

} // namespace navigation
} // namespace units
} // namespace kavrik
