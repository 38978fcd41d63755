#include "Omnidrive.h"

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

Omnidrive::Omnidrive(plugin::simulation::UnitDelegate& delegate)
    : Unit(delegate, plugin::simulation::STEP_ON_CHANGE) {}

void Omnidrive::step() {
  // Computes only; the device callback is asked for as by every robot block, and not needed.
  getDeviceCallback();
  setModel(_model, readInput("type").toInt());
  const float vx = readInput("vx").toFloat() * 0.001f;
  const float vy = readInput("vy").toFloat() * 0.001f;
  const float omega = tyk::math::deg2rad(readInput("omega").toFloat());
  float m1 = 0.0f;
  float m2 = 0.0f;
  float m3 = 0.0f;
  _model.project(&m1, &m2, &m3, vx, vy, omega);
  writeOutput("m1", Variant(m1));
  writeOutput("m2", Variant(m2));
  writeOutput("m3", Variant(m3));
}

} // namespace rovalo
} // namespace units
} // namespace kavrik
