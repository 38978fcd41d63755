#include "KYRAXY.h"

#include "tyk/rovalo/api2/KyraArmSimple.h"

namespace kavrik {
namespace units {
namespace rovalo {

using tyk::core::variant::Variant;

KYRAXY::KYRAXY(plugin::simulation::UnitDelegate& delegate)
    : Unit(delegate, plugin::simulation::STEP_ON_CHANGE) {}

void KYRAXY::step() {
  getDeviceCallback();
  float p1 = 0.0f;
  float p2 = 0.0f;
  float p3 = 0.0f;
  tyk::rovalo::api2::KyraArmSimple::xy2pressure(readInput("x").toFloat(), readInput("y").toFloat(), &p1, &p2,
                                                &p3);
  writeOutput("b0", Variant(p1));
  writeOutput("b1", Variant(p2));
  writeOutput("b2", Variant(p3));
}

} // namespace rovalo
} // namespace units
} // namespace kavrik
