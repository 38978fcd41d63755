#ifndef KAVRIK_UNITS_JOYSTICK_BUTTON_H
#define KAVRIK_UNITS_JOYSTICK_BUTTON_H

#include <string>

#include "plugin/simulation/Unit.h"

namespace kavrik {
namespace units {
namespace joystick {

/// Brings one button of the controller, true while pressed, into the diagram: the joystick device's input
/// "button<address>" (the state variable "address", read when the block is made) as output "value", written
/// when it changed.
class Button : public plugin::simulation::Unit {
public:
  explicit Button(plugin::simulation::UnitDelegate& delegate);

  void start() override;
  void step() override;

private:
  std::string _input;
  bool _last = false;
};

} // namespace joystick
} // namespace units
} // namespace kavrik

#endif
