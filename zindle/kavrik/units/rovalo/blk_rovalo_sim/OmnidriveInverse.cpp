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
  setDriveType(_model, readInput("type").toInt());
  float vx = 0.0f;
  float vy = 0.0f;
  float omega = 0.0f;
  _model.unproject(&vx, &vy, &omega, readInput("m1").toFloat(), readInput("m2").toFloat(),
                   readInput("m3").toFloat());
  writeOutput("vx", Variant(1000.0f * vx));
  writeOutput("vy", Variant(1000.0f * vy));
  writeOutput("omega", Variant(tyk::math::rad2deg(omega)));
}

} // namespace rovalo
} // namespace units
} // namespace kavrik
