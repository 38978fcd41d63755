/*
 * Divides a vector by a scalar, checking the divisor before the output is touched.
 */
#include "ElementDivision.h"

#include "plugin/simulation/PluginException.h"

namespace kavrik {
namespace units {
namespace basic {
namespace vector {

ElementDivision::ElementDivision(plugin::simulation::UnitDelegate& delegate) : VectorUnit(delegate) {}

void ElementDivision::step() {
  Vector2f c = readVector(_a);
  const float b = readFloat(_b);
  // Only an exact zero is caught: a = (100, 0) with b = 1e-37 passes and overflows to (inf, 0).
  if (b == 0.0f) {
    throw plugin::simulation::PluginException(
        TYK_MESSAGE("kavrik::units::basic::vector::ElementDivision", "Division by zero!"));
  }
  c /= b;
  writeVector(_c, c);
}

} // namespace vector
} // namespace basic
} // namespace units
} // namespace kavrik
