#ifndef KAVRIK_UNITS_BASIC_ARITHMETIC_MODULO_H
#define KAVRIK_UNITS_BASIC_ARITHMETIC_MODULO_H

#include "plugin/simulation/Unit.h"

namespace kavrik {
namespace units {
namespace basic {
namespace arithmetic {

/// Writes the remainder of "dividend" / "divisor", as 32-bit signed integers truncated toward
/// zero (the sign of the dividend), to "remainder". A zero divisor throws "Modulo by zero!".
class Modulo : public plugin::simulation::Unit {
public:
  explicit Modulo(plugin::simulation::UnitDelegate& delegate);
  void step() override;

private:
  plugin::simulation::BoundVariable _dividend{plugin::simulation::INPUT_VARIABLE, "dividend"};
  plugin::simulation::BoundVariable _divisor{plugin::simulation::INPUT_VARIABLE, "divisor"};
  plugin::simulation::BoundVariable _remainder{plugin::simulation::OUTPUT_VARIABLE, "remainder"};
};

} // namespace arithmetic
} // namespace basic
} // namespace units
} // namespace kavrik

#endif
