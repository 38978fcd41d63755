#ifndef KAVRIK_UNITS_BASIC_COMPARISON_GREATER_H
#define KAVRIK_UNITS_BASIC_COMPARISON_GREATER_H

#include "kavrik/units/basic/comparison/Comparison.h"

namespace kavrik {
namespace units {
namespace basic {
namespace comparison {

/// Writes "gr": op1 > op2.
class Greater : public Comparison {
public:
  explicit Greater(plugin::simulation::UnitDelegate& delegate);
  void step() override;
};

} // namespace comparison
} // namespace basic
} // namespace units
} // namespace kavrik

#endif
