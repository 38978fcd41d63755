/*
 * Turns the x and y inputs into three bellows pressures through the arm model's static conversion.
 */
#include "KYRAXY.h"

#include "tyk/rovalo/api2/KyraArmSimple.h"

namespace kavrik {
namespace units {
namespace rovalo {

using tyk::core::variant::Variant;

KYRAXY::KYRAXY(plugin::simulation::UnitDelegate& delegate)
    : Unit(delegate, plugin::simulation::STEP_ON_CHANGE) {}

void KYRAXY::step() {
  // The result is not used, so the pressures are computed whether or not a device is returned.
  getDeviceCallback();
  float p1 = 0.0f;
  float p2 = 0.0f;
  float p3 = 0.0f;
  tyk::rovalo::api2::KyraArmSimple::xy2pressure(read(_xInput).toFloat(), read(_yInput).toFloat(), &p1, &p2,
                                                &p3);
  write(_b0Output, Variant(p1));
  write(_b1Output, Variant(p2));
  write(_b2Output, Variant(p3));
}

} // namespace rovalo
} // namespace units
} // namespace kavrik
