#ifndef KAVRIK_UNITS_BASIC_ARITHMETIC_DIVISION_H
#define KAVRIK_UNITS_BASIC_ARITHMETIC_DIVISION_H

#include "plugin/simulation/Unit.h"

namespace kavrik {
namespace units {
namespace basic {
namespace arithmetic {

/// Writes "dividend" / "divisor" in float to "quotient". Zero divided by zero gives 0; any other
/// dividend over a zero divisor throws "Division by zero!" and writes nothing.
class Division : public plugin::simulation::Unit {
public:
  explicit Division(plugin::simulation::UnitDelegate& delegate);
  void step() override;

private:
  plugin::simulation::BoundVariable _dividend{plugin::simulation::INPUT_VARIABLE, "dividend"};
  plugin::simulation::BoundVariable _divisor{plugin::simulation::INPUT_VARIABLE, "divisor"};
  plugin::simulation::BoundVariable _quotient{plugin::simulation::OUTPUT_VARIABLE, "quotient"};
};

} // namespace arithmetic
} // namespace basic
} // namespace units
} // namespace kavrik

#endif
