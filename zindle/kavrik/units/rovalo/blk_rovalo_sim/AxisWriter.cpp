/*
 * Forwards a position and a speed set-point to one arm axis, whose two output names are built once
 * from "address" in the constructor.
 */
#include "AxisWriter.h"

namespace kavrik {
namespace units {
namespace rovalo {

AxisWriter::AxisWriter(plugin::simulation::UnitDelegate& delegate)
    : RovaloBlock(delegate, plugin::simulation::STEP_ON_CHANGE, "TYK GmbH Rovalo Arm Axis Writer") {
  const int n = channel("address");
  _position = channelName("axis", n, "_setpos");
  _speed = channelName("axis", n, "_setspeed");
}

void AxisWriter::run(Device& device) {
  float position = read(_positionSetPointInput).toFloat();
  float speed = read(_speedSetPointInput).toFloat();
  // Negative set-points are raised to 0, so -5 is sent as 0.
  if (position < 0.0f) {
    position = 0.0f;
  }
  if (speed < 0.0f) {
    speed = 0.0f;
  }
  device.writeOutput(_position.c_str(), Variant(position));
  device.writeOutput(_speed.c_str(), Variant(speed));
}

void AxisWriter::stop() {
  // Without a device there is nothing to stop. The position output is left as it was, and just the
  // speed is set to 0.
  if (Device* device = getDeviceCallback()) {
    device->writeOutput(_speed.c_str(), Variant(0));
  }
}

} // namespace rovalo
} // namespace units
} // namespace kavrik
