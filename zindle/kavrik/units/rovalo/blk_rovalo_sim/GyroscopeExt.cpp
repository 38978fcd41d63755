#include "GyroscopeExt.h"

#include "tyk/math/Math.h"

namespace kavrik {
namespace units {
namespace rovalo {

GyroscopeExt::GyroscopeExt(plugin::simulation::UnitDelegate& delegate)
    : RovaloBlock(delegate, plugin::simulation::STEP_EVERY_CYCLE, "TYK GmbH Rovalo Gyroscope Ext") {}

void GyroscopeExt::reset() {
  _angle = 0.0f;
  _rate = 0.0f;
}

void GyroscopeExt::run(Device& device) {
  const float angle = device.readInput("gyro_ext_angle").toFloat();
  const float rate = device.readInput("gyro_ext_rate").toFloat();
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
