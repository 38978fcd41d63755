#include "OmnidriveInverse.h"

#include "tyk/math/Math.h"

namespace kavrik {
namespace units {
namespace rovalo {

namespace {

// Type 2 is the small drive; every other type the large one. The constants are single precision.
void setModel(tyk::rovalo::api2::OmniDriveModel& model, int type) {
  if (type == 2) {
    model.setRb(0.125);
    model.setRw(static_cast<double>(0.04f));
    model.setGear(16);
  } else {
    model.setRb(static_cast<double>(0.17f));
    model.setRw(static_cast<double>(0.06f));
    model.setGear(32);
  }
}

} // namespace

OmnidriveInverse::OmnidriveInverse(plugin::simulation::UnitDelegate& delegate)
    : Unit(delegate, plugin::simulation::STEP_ON_CHANGE) {}

void OmnidriveInverse::step() {
  getDeviceCallback();
  setModel(_model, readInput("type").toInt());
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
