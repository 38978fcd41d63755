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
  setDriveType(_model, read(_typeInput).toInt());
  const float vx = read(_vxInput).toFloat() * 0.001f;
  const float vy = read(_vyInput).toFloat() * 0.001f;
  const float omega = tyk::math::deg2rad(read(_omegaInput).toFloat());
  float m1 = 0.0f;
  float m2 = 0.0f;
  float m3 = 0.0f;
  _model.project(&m1, &m2, &m3, vx, vy, omega);
  write(_m1Output, Variant(m1));
  write(_m2Output, Variant(m2));
  write(_m3Output, Variant(m3));
}

} // namespace rovalo
} // namespace units
} // namespace kavrik
