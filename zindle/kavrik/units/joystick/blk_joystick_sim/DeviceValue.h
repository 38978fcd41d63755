#ifndef KAVRIK_UNITS_JOYSTICK_DEVICEVALUE_H
#define KAVRIK_UNITS_JOYSTICK_DEVICEVALUE_H

#include <string>

#include "plugin/simulation/DeviceCallback.h"
#include "plugin/simulation/Unit.h"

namespace kavrik {
namespace units {
namespace joystick {

/// What the axis and button blocks share: the device input named by a prefix and the state
/// variable "address" (read when the block is made), converted to T, as output "value", written
/// when it changed since the last step (a new run starts from T()).
template <class T, T (tyk::core::variant::Variant::*Convert)(bool*) const>
class DeviceValue : public plugin::simulation::Unit {
public:
  DeviceValue(plugin::simulation::UnitDelegate& delegate, const char* prefix)
      : Unit(delegate, plugin::simulation::STEP_EVERY_CYCLE),
        _input(prefix + std::to_string(readStateVariable("address").toInt())) {}

  void start() override { _last = T(); }

  void step() override {
    plugin::simulation::DeviceCallback* const device = getDeviceCallback();
    if (!device) {
      return;
    }
    const T value = (device->readInput(_input.c_str()).*Convert)(nullptr);
    if (value != _last) {
      _last = value;
      write(_value, Variant(value));
    }
  }

private:
  const std::string _input;
  plugin::simulation::BoundVariable _value{plugin::simulation::OUTPUT_VARIABLE, "value"};
  T _last = T();
};

} // namespace joystick
} // namespace units
} // namespace kavrik

#endif
