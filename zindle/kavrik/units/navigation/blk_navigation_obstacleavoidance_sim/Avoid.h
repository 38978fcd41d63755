#ifndef KAVRIK_UNITS_NAVIGATION_AVOID_H
#define KAVRIK_UNITS_NAVIGATION_AVOID_H

#include "plugin/simulation/Unit.h"

namespace kavrik {
namespace units {
namespace navigation {

/// Bends "path" around the circular obstacle at "pose" with "radius" and puts the detour out on
/// "detour"; "dist" is the largest angle (degrees) between two points of an arc around the
/// obstacle. A radius or step below 1, or one that is not a finite number, counts as 1.
class Avoid : public plugin::simulation::Unit {
public:
  explicit Avoid(plugin::simulation::UnitDelegate& delegate);

  void step() override;

  /// The value itself when it is finite and at least 1, else 1.
  static float atLeastOne(float value);

private:
  plugin::simulation::BoundVariable _path{plugin::simulation::INPUT_VARIABLE, "path"};
  plugin::simulation::BoundVariable _pose{plugin::simulation::INPUT_VARIABLE, "pose"};
  plugin::simulation::BoundVariable _radius{plugin::simulation::INPUT_VARIABLE, "radius"};
  plugin::simulation::BoundVariable _dist{plugin::simulation::INPUT_VARIABLE, "dist"};
  plugin::simulation::BoundVariable _detour{plugin::simulation::OUTPUT_VARIABLE, "detour"};
};

} // namespace navigation
} // namespace units
} // namespace kavrik

#endif
