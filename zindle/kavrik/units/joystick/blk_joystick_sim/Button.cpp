#include "Button.h"

#include "plugin/simulation/DeviceCallback.h"

namespace kavrik {
namespace units {
namespace joystick {

Button::Button(plugin::simulation::UnitDelegate& delegate)
    : Unit(delegate, plugin::simulation::STEP_EVERY_CYCLE),
      _input("button" + std::to_string(readStateVariable("address").toInt())) {}

void Button::start() { _last = false; }

void Button::step() {
  plugin::simulation::DeviceCallback* const device = getDeviceCallback();
  if (!device) {
    return;
  }
  const bool value = device->readInput(_input.c_str()).toBool();
  if (value != _last) {
    _last = value;
    writeOutput("value", Variant(value));
  }
}

} // namespace joystick
} // namespace units
} // namespace kavrik
