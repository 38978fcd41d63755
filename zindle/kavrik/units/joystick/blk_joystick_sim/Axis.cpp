#include "Axis.h"

namespace kavrik {
namespace units {
namespace joystick {

Axis::Axis(plugin::simulation::UnitDelegate& delegate) : DeviceValue(delegate, "axis") {}

} // namespace joystick
} // namespace units
} // namespace kavrik
