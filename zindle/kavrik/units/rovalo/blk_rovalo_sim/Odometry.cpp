/*
 * Reports the device's odometry pose and lets the user overwrite it. The device side works in
 * metres and radians, the block's inputs and outputs in millimetres and degrees.
 */
#include "Odometry.h"

#include "tyk/math/Math.h"

namespace kavrik {
namespace units {
namespace rovalo {

Odometry::Odometry(plugin::simulation::UnitDelegate& delegate)
    : RovaloBlock(delegate, plugin::simulation::STEP_EVERY_CYCLE, "TYK GmbH Rovalo Odometry") {}

void Odometry::reset() {
  _x = 0.0f;
  _y = 0.0f;
  _phi = 0.0f;
  _set = false;
}

void Odometry::run(Device& device) {
  float x = device.readInput("odometry_x").toFloat();
  float y = device.readInput("odometry_y").toFloat();
  float phi = device.readInput("odometry_phi").toFloat();
  const bool set = read(_setInput).toBool();
  // Only the change from false to true sets the pose; holding "set" sends nothing more. The new
  // pose also replaces the values just read, so the outputs show it in the same run.
  if (!_set && set) {
    x = static_cast<float>(0.001 * static_cast<double>(read(_xInInput).toFloat()));
    y = static_cast<float>(0.001 * static_cast<double>(read(_yInInput).toFloat()));
    phi = tyk::math::deg2rad(read(_phiInInput).toFloat());
    device.writeOutput("odometry_set", Variant(true));
    device.writeOutput("odometry_set_x", Variant(x));
    device.writeOutput("odometry_set_y", Variant(y));
    device.writeOutput("odometry_set_phi", Variant(phi));
  }
  _set = set;
  // The remembered values are in device units; 1.5 is kept here and written as 1500.
  if (x != _x) {
    _x = x;
    write(_xOutput, Variant(1000.0f * x));
  }
  if (y != _y) {
    _y = y;
    write(_yOutput, Variant(1000.0f * y));
  }
  if (phi != _phi) {
    _phi = phi;
    write(_phiOutput, Variant(tyk::math::rad2deg(phi)));
  }
}

} // namespace rovalo
} // namespace units
} // namespace kavrik
