#ifndef KAVRIK_UNITS_BASIC_ARITHMETIC_MINIMUM_H
#define KAVRIK_UNITS_BASIC_ARITHMETIC_MINIMUM_H

#include "kavrik/units/basic/arithmetic/OperandFold.h"

namespace kavrik {
namespace units {
namespace basic {
namespace arithmetic {

/// Writes the smallest float of "1" ... "10" to "min": input "1" is kept unless a later input is
/// strictly smaller, so a NaN on "1" stays and a NaN elsewhere is never taken.
class Minimum : public OperandFold {
public:
  explicit Minimum(plugin::simulation::UnitDelegate& delegate);
  void step() override;
};

} // namespace arithmetic
} // namespace basic
} // namespace units
} // namespace kavrik

#endif
