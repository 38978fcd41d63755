/*
 * Works out the robot velocity from three motor speeds. Each step sets up the model from "type"
 * before unprojecting, then scales the result for the outputs.
 */
#include "OmnidriveInverse.h"

#include "DriveType.h"
#include "tyk/math/Math.h"

namespace kavrik {
namespace units {
namespace rovalo {

OmnidriveInverse::OmnidriveInverse(plugin::simulation::UnitDelegate& delegate)
    : Unit(delegate, plugin::simulation::STEP_ON_CHANGE) {}

void OmnidriveInverse::step() {
  getDeviceCallback();
  setDriveType(_model, read(_typeInput).toInt());
  float vx = 0.0f;
  float vy = 0.0f;
  float omega = 0.0f;
  _model.unproject(&vx, &vy, &omega, read(_m1Input).toFloat(), read(_m2Input).toFloat(),
                   read(_m3Input).toFloat());
  // The model's lengths are in metres: 0.25 is written as 250.
  write(_vxOutput, Variant(1000.0f * vx));
  write(_vyOutput, Variant(1000.0f * vy));
  write(_omegaOutput, Variant(tyk::math::rad2deg(omega)));
}

} // namespace rovalo
} // namespace units
} // namespace kavrik
