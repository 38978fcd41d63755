#ifndef KAVRIK_UNITS_BASIC_COMPARISON_GREATEROREQUAL_H
#define KAVRIK_UNITS_BASIC_COMPARISON_GREATEROREQUAL_H

#include "kavrik/units/basic/comparison/Comparison.h"

namespace kavrik {
namespace units {
namespace basic {
namespace comparison {

/// Writes "greq": op1 >= op2.
class GreaterOrEqual : public Comparison {
public:
  explicit GreaterOrEqual(plugin::simulation::UnitDelegate& delegate);
  void step() override;
};

} // namespace comparison
} // namespace basic
} // namespace units
} // namespace kavrik

#endif
