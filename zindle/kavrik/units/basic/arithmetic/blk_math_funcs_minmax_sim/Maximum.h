#ifndef KAVRIK_UNITS_BASIC_ARITHMETIC_MAXIMUM_H
#define KAVRIK_UNITS_BASIC_ARITHMETIC_MAXIMUM_H

#include "kavrik/units/basic/arithmetic/OperandFold.h"

namespace kavrik {
namespace units {
namespace basic {
namespace arithmetic {

/// Writes the largest float of "1" ... "10" to "max": input "1" is kept unless a later input is
/// strictly greater, so a NaN on "1" stays and a NaN elsewhere is never taken.
class Maximum : public OperandFold {
public:
  explicit Maximum(plugin::simulation::UnitDelegate& delegate);
  void step() override;
};

} // namespace arithmetic
} // namespace basic
} // namespace units
} // namespace kavrik

#endif
