#ifndef KAVRIK_UNITS_JOYSTICK_AXIS_H
#define KAVRIK_UNITS_JOYSTICK_AXIS_H

#include <string>

#include "plugin/simulation/Unit.h"

namespace kavrik {
namespace units {
namespace joystick {

/// Brings one axis of the controller, -1000 ... 999, into the diagram: the joystick device's input
/// "axis<address>" (the state variable "address", read when the block is made) as output "value", written
/// when it changed.
class Axis : public plugin::simulation::Unit {
public:
  explicit Axis(plugin::simulation::UnitDelegate& delegate);

  void start() override;
  void step() override;

private:
  std::string _input;
  int _last = 0;
};

} // namespace joystick
} // namespace units
} // namespace kavrik

#endif
