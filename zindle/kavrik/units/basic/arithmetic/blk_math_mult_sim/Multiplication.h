#ifndef KAVRIK_UNITS_BASIC_ARITHMETIC_MULTIPLICATION_H
#define KAVRIK_UNITS_BASIC_ARITHMETIC_MULTIPLICATION_H

#include "kavrik/units/basic/arithmetic/OperandFold.h"

namespace kavrik {
namespace units {
namespace basic {
namespace arithmetic {

/// Writes the float product of "f1" ... "f10", multiplied in that order from 1, to "product".
class Multiplication : public OperandFold {
public:
  explicit Multiplication(plugin::simulation::UnitDelegate& delegate);
  void step() override;
};

} // namespace arithmetic
} // namespace basic
} // namespace units
} // namespace kavrik

#endif
