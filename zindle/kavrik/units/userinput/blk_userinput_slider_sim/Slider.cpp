#include "Slider.h"

namespace kavrik {
namespace units {
namespace userinput {

Slider::Slider(plugin::simulation::UnitDelegate& delegate)
    : Unit(delegate, plugin::simulation::STEP_ON_CHANGE) {}

void Slider::step() { write(_out, Variant(read(_value).toInt())); }

} // namespace userinput
} // namespace units
} // namespace kavrik
