#include "Button.h"

namespace kavrik {
namespace units {
namespace joystick {

Button::Button(plugin::simulation::UnitDelegate& delegate) : DeviceValue(delegate, "button") {}

} // namespace joystick
} // namespace units
} // namespace kavrik
