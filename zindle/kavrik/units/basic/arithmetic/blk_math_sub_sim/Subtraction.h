#ifndef KAVRIK_UNITS_BASIC_ARITHMETIC_SUBTRACTION_H
#define KAVRIK_UNITS_BASIC_ARITHMETIC_SUBTRACTION_H

#include "kavrik/units/basic/arithmetic/OperandFold.h"

namespace kavrik {
namespace units {
namespace basic {
namespace arithmetic {

/// Writes "minuend" minus "1" ... "10", subtracted in that order in float, to "difference".
class Subtraction : public OperandFold {
public:
  explicit Subtraction(plugin::simulation::UnitDelegate& delegate);
  void step() override;

private:
  plugin::simulation::BoundVariable _minuend;
};

} // namespace arithmetic
} // namespace basic
} // namespace units
} // namespace kavrik

#endif
