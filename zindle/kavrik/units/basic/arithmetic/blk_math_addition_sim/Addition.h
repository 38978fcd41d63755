#ifndef KAVRIK_UNITS_BASIC_ARITHMETIC_ADDITION_H
#define KAVRIK_UNITS_BASIC_ARITHMETIC_ADDITION_H

#include "kavrik/units/basic/arithmetic/OperandFold.h"

namespace kavrik {
namespace units {
namespace basic {
namespace arithmetic {

/// Writes the float sum of "s1" ... "s10" to "sum", added in that order from 0.
class Addition : public OperandFold {
public:
  explicit Addition(plugin::simulation::UnitDelegate& delegate);
  void step() override;
};

} // namespace arithmetic
} // namespace basic
} // namespace units
} // namespace kavrik

#endif
