#include "Axis.h"

#include "plugin/simulation/DeviceCallback.h"

namespace kavrik {
namespace units {
namespace joystick {

Axis::Axis(plugin::simulation::UnitDelegate& delegate)
    : Unit(delegate, plugin::simulation::STEP_EVERY_CYCLE),
      _input("axis" + std::to_string(readStateVariable("address").toInt())) {}

void Axis::start() { _last = 0; }

void Axis::step() {
  plugin::simulation::DeviceCallback* const device = getDeviceCallback();
  if (!device) {
    return;
  }
  const int value = device->readInput(_input.c_str()).toInt();
  if (value != _last) {
    _last = value;
    writeOutput("value", Variant(value));
  }
}

} // namespace joystick
} // namespace units
} // namespace kavrik
