/*
 * Reads an angle and a rate from two named device inputs, skips unchanged pairs and publishes both
 * in degrees.
 */
#include "Gyroscope.h"

#include "tyk/math/Math.h"

namespace kavrik {
namespace units {
namespace rovalo {

Gyroscope::Gyroscope(plugin::simulation::UnitDelegate& delegate)
    : Gyroscope(delegate, "TYK GmbH Rovalo Gyroscope", "gyro_angle", "gyro_rate") {}

// The input name pointers are stored, not copied, so the strings must outlive the block, as
// literals do.
Gyroscope::Gyroscope(plugin::simulation::UnitDelegate& delegate, const char* typeId, const char* angleInput,
                     const char* rateInput)
    : RovaloBlock(delegate, plugin::simulation::STEP_EVERY_CYCLE, typeId), _angleInput(angleInput),
      _rateInput(rateInput) {}

// Starting from zero means that a first reading of 0 and 0 writes nothing.
void Gyroscope::reset() {
  _angle = 0.0f;
  _rate = 0.0f;
}

void Gyroscope::run(Device& device) {
  const float angle = device.readInput(_angleInput).toFloat();
  const float rate = device.readInput(_rateInput).toFloat();
  if (angle == _angle && rate == _rate) {
    return;
  }
  _angle = angle;
  _rate = rate;
  write(_angleOutput, Variant(tyk::math::rad2deg(angle)));
  write(_rateOutput, Variant(tyk::math::rad2deg(rate)));
}

} // namespace rovalo
} // namespace units
} // namespace kavrik
