#ifndef KAVRIK_UNITS_BASIC_COMPARISON_EQUALITY_H
#define KAVRIK_UNITS_BASIC_COMPARISON_EQUALITY_H

#include "kavrik/units/basic/comparison/Comparison.h"

namespace kavrik {
namespace units {
namespace basic {
namespace comparison {

/// Writes "eq": true when |op1 - op2| < 2^-22, computed in float.
class Equality : public Comparison {
public:
  explicit Equality(plugin::simulation::UnitDelegate& delegate);
  void step() override;
};

} // namespace comparison
} // namespace basic
} // namespace units
} // namespace kavrik

#endif
