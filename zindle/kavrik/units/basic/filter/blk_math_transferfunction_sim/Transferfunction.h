#ifndef KAVRIK_UNITS_BASIC_FILTER_TRANSFERFUNCTION_H
#define KAVRIK_UNITS_BASIC_FILTER_TRANSFERFUNCTION_H

#include "plugin/simulation/Unit.h"

namespace kavrik {
namespace units {
namespace basic {
namespace filter {

/// Maps "x" through the curve on "points" by linear interpolation onto "y". While it runs the
/// dialog's cross shows the point through the state variables "showCross" and "crossPoint".
class Transferfunction : public plugin::simulation::Unit {
public:
  explicit Transferfunction(plugin::simulation::UnitDelegate& delegate);

  void start() override;
  void stop() override;
  void step() override;

private:
  plugin::simulation::BoundVariable _points{plugin::simulation::INPUT_VARIABLE, "points"};
  plugin::simulation::BoundVariable _x{plugin::simulation::INPUT_VARIABLE, "x"};
  plugin::simulation::BoundVariable _crossPoint{plugin::simulation::STATE_VARIABLE, "crossPoint"};
  plugin::simulation::BoundVariable _y{plugin::simulation::OUTPUT_VARIABLE, "y"};
};

} // namespace filter
} // namespace basic
} // namespace units
} // namespace kavrik

#endif
