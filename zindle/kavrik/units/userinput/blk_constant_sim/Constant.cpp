#include "Constant.h"

namespace kavrik {
namespace units {
namespace userinput {

Constant::Constant(plugin::simulation::UnitDelegate& delegate)
    : Unit(delegate, plugin::simulation::STEP_ON_CHANGE) {}

void Constant::step() { write(_out, read(_value)); }

} // namespace userinput
} // namespace units
} // namespace kavrik
