#include "Modulo.h"

#include "plugin/simulation/PluginException.h"

namespace kavrik {
namespace units {
namespace basic {
namespace arithmetic {

Modulo::Modulo(plugin::simulation::UnitDelegate& delegate)
    : Unit(delegate, plugin::simulation::STEP_ON_CHANGE) {}

void Modulo::step() {
  const int dividend = read(_dividend).toInt();
  const int divisor = read(_divisor).toInt();
  if (divisor == 0) {
    throw plugin::simulation::PluginException(
        TYK_MESSAGE("kavrik::units::basic::arithmetic::Modulo", "Modulo by zero!"));
  }
  // Every integer divides by -1 without remainder; computing INT_MIN % -1 would overflow.
  write(_remainder, Variant(divisor == -1 ? 0 : dividend % divisor));
}

} // namespace arithmetic
} // namespace basic
} // namespace units
} // namespace kavrik
