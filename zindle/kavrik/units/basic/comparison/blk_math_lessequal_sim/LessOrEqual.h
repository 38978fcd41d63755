#ifndef KAVRIK_UNITS_BASIC_COMPARISON_LESSOREQUAL_H
#define KAVRIK_UNITS_BASIC_COMPARISON_LESSOREQUAL_H

#include "kavrik/units/basic/comparison/Comparison.h"

namespace kavrik {
namespace units {
namespace basic {
namespace comparison {

/// Writes "lseq": op1 <= op2.
class LessOrEqual : public Comparison {
public:
  explicit LessOrEqual(plugin::simulation::UnitDelegate& delegate);
  void step() override;
};

} // namespace comparison
} // namespace basic
} // namespace units
} // namespace kavrik

#endif
