/*
 * Publishes one distance sensor's reading on change and its fixed heading at each reset.
 */
#include "DistanceSensor.h"

namespace kavrik {
namespace units {
namespace rovalo {

// _number must stay declared before _name, which is built from it.
DistanceSensor::DistanceSensor(plugin::simulation::UnitDelegate& delegate)
    : RovaloBlock(delegate, plugin::simulation::STEP_EVERY_CYCLE, "TYK GmbH Rovalo Distance Sensor"),
      _number(channel("address")), _name(channelName("distance", _number)) {}

void DistanceSensor::reset() {
  // Sensor 3 gives 120 degrees.
  write(_headingOutput, Variant(40.0f * static_cast<float>(_number)));
  _last.reset();
}

void DistanceSensor::run(Device& device) {
  writeOnChange(_valueOutput, _last, device.readInput(_name.c_str()).toFloat());
}

} // namespace rovalo
} // namespace units
} // namespace kavrik
