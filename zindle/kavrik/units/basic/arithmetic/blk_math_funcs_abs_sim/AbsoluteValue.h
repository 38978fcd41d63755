#ifndef KAVRIK_UNITS_BASIC_ARITHMETIC_ABSOLUTEVALUE_H
#define KAVRIK_UNITS_BASIC_ARITHMETIC_ABSOLUTEVALUE_H

#include "plugin/simulation/Unit.h"

namespace kavrik {
namespace units {
namespace basic {
namespace arithmetic {

/// Writes the float value of "in" with its sign cleared to "abs".
class AbsoluteValue : public plugin::simulation::Unit {
public:
  explicit AbsoluteValue(plugin::simulation::UnitDelegate& delegate);
  void step() override;

private:
  plugin::simulation::BoundVariable _in{plugin::simulation::INPUT_VARIABLE, "in"};
  plugin::simulation::BoundVariable _abs{plugin::simulation::OUTPUT_VARIABLE, "abs"};
};

} // namespace arithmetic
} // namespace basic
} // namespace units
} // namespace kavrik

#endif
