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
};

} // namespace arithmetic
} // namespace basic
} // namespace units
} // namespace kavrik

#endif
