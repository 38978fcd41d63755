#include "Omnidrive.h"

#include "DriveType.h"
#include "tyk/math/Math.h"

namespace kavrik {
namespace units {
namespace rovalo {

Omnidrive::Omnidrive(plugin::simulation::UnitDelegate& delegate)
    : Unit(delegate, plugin::simulation::STEP_ON_CHANGE) {}

void Omnidrive::step() {
  // Computes only; the device callback is asked for as by every robot block, and not needed.
  getDeviceCallback();
  setDriveType(_model, readInput("type").toInt());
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
