/*
 * Divides two float inputs on each step and settles the zero divisor cases before any division by
 * zero can happen.
 */
#include "Division.h"

#include "plugin/simulation/PluginException.h"

namespace kavrik {
namespace units {
namespace basic {
namespace arithmetic {

Division::Division(plugin::simulation::UnitDelegate& delegate)
    : Unit(delegate, plugin::simulation::STEP_ON_CHANGE) {}

void Division::step() {
  const float dividend = read(_dividend).toFloat();
  const float divisor = read(_divisor).toFloat();
  // Both 0.0f and -0.0f fail this test; a NaN divisor passes it and yields a NaN quotient.
  if (divisor != 0.0f) {
    write(_quotient, Variant(dividend / divisor));
  } else if (dividend == 0.0f) {
    write(_quotient, Variant(0.0f));
  } else {
    // A NaN dividend also ends here, since NaN never equals 0.
    throw plugin::simulation::PluginException(
        TYK_MESSAGE("kavrik::units::basic::arithmetic::Division", "Division by zero!"));
  }
}

} // namespace arithmetic
} // namespace basic
} // namespace units
} // namespace kavrik
