#ifndef KAVRIK_UNITS_NAVIGATION_CONSTANT_H
#define KAVRIK_UNITS_NAVIGATION_CONSTANT_H

#include "plugin/simulation/Unit.h"

namespace kavrik {
namespace units {
namespace navigation {

/// Passes the pose stored in "value" (typed into the block symbol) on to "pose", untouched: the
/// copy keeps the value's change stamp.
class Constant : public plugin::simulation::Unit {
public:
  explicit Constant(plugin::simulation::UnitDelegate& delegate);

  void step() override;

private:
  plugin::simulation::BoundVariable _value{plugin::simulation::INPUT_VARIABLE, "value"};
  plugin::simulation::BoundVariable _pose{plugin::simulation::OUTPUT_VARIABLE, "pose"};
};

} // namespace navigation
} // namespace units
} // namespace kavrik

#endif
