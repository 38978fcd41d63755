#ifndef KAVRIK_UNITS_JOYSTICK_BUTTON_H
#define KAVRIK_UNITS_JOYSTICK_BUTTON_H

#include "DeviceValue.h"

namespace kavrik {
namespace units {
namespace joystick {

/// Brings one button of the controller (true while pressed) into the diagram: the joystick device's input
/// "button<address>" as output "value", written when it changed.
class Button : public DeviceValue<bool, &tyk::core::variant::Variant::toBool> {
public:
  explicit Button(plugin::simulation::UnitDelegate& delegate);
};

} // namespace joystick
} // namespace units
} // namespace kavrik

#endif
