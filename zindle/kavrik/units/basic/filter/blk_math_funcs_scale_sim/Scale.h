#ifndef KAVRIK_UNITS_BASIC_FILTER_SCALE_H
#define KAVRIK_UNITS_BASIC_FILTER_SCALE_H

#include "plugin/simulation/Unit.h"

namespace kavrik {
namespace units {
namespace basic {
namespace filter {

/// Writes to "y" one of eleven formulas of "x", chosen by "func", with the parameters "a" to "d"
/// that the formula uses; any other "func" gives 0.0.
class Scale : public plugin::simulation::Unit {
public:
  explicit Scale(plugin::simulation::UnitDelegate& delegate);

  void step() override;
};

} // namespace filter
} // namespace basic
} // namespace units
} // namespace kavrik

#endif
