#include "Gyroscope.h"

#include "tyk/math/Math.h"

namespace kavrik {
namespace units {
namespace rovalo {

Gyroscope::Gyroscope(plugin::simulation::UnitDelegate& delegate)
    : RovaloBlock(delegate, plugin::simulation::STEP_EVERY_CYCLE, "TYK GmbH Rovalo Gyroscope") {}

void Gyroscope::reset() {
  _angle = 0.0f;
  _rate = 0.0f;
}

void Gyroscope::run(Device& device) {
  const float angle = device.readInput("gyro_angle").toFloat();
  const float rate = device.readInput("gyro_rate").toFloat();
  if (angle == _angle && rate == _rate) {
    return;
  }
  _angle = angle;
  _rate = rate;
  writeOutput("angle", Variant(tyk::math::rad2deg(angle)));
  writeOutput("rate", Variant(tyk::math::rad2deg(rate)));
}

} // namespace rovalo
} // namespace units
} // namespace kavrik
