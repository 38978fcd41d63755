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

private:
  plugin::simulation::BoundVariable _x{plugin::simulation::INPUT_VARIABLE, "x"};
  plugin::simulation::BoundVariable _func{plugin::simulation::INPUT_VARIABLE, "func"};
  plugin::simulation::BoundVariable _a{plugin::simulation::INPUT_VARIABLE, "a"};
  plugin::simulation::BoundVariable _b{plugin::simulation::INPUT_VARIABLE, "b"};
  plugin::simulation::BoundVariable _c{plugin::simulation::INPUT_VARIABLE, "c"};
  plugin::simulation::BoundVariable _d{plugin::simulation::INPUT_VARIABLE, "d"};
  plugin::simulation::BoundVariable _y{plugin::simulation::OUTPUT_VARIABLE, "y"};
};

} // namespace filter
} // namespace basic
} // namespace units
} // namespace kavrik

#endif
