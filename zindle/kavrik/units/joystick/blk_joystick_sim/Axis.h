#ifndef KAVRIK_UNITS_JOYSTICK_AXIS_H
#define KAVRIK_UNITS_JOYSTICK_AXIS_H

#include "DeviceValue.h"

namespace kavrik {
namespace units {
namespace joystick {

/// Brings one axis of the controller (-1000 ... 999) into the diagram: the joystick device's input
/// "axis<address>" as output "value", written when it changed.
class Axis : public DeviceValue<int, &tyk::core::variant::Variant::toInt> {
public:
  explicit Axis(plugin::simulation::UnitDelegate& delegate);
};

} // namespace joystick
} // namespace units
} // namespace kavrik

#endif
