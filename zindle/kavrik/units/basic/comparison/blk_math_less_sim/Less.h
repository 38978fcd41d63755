#ifndef KAVRIK_UNITS_BASIC_COMPARISON_LESS_H
#define KAVRIK_UNITS_BASIC_COMPARISON_LESS_H

#include "kavrik/units/basic/comparison/Comparison.h"

namespace kavrik {
namespace units {
namespace basic {
namespace comparison {

/// Writes "ls": op1 < op2.
class Less : public Comparison {
public:
  explicit Less(plugin::simulation::UnitDelegate& delegate);
  void step() override;
};

} // namespace comparison
} // namespace basic
} // namespace units
} // namespace kavrik

#endif
