#ifndef KAVRIK_UNITS_NAVIGATION_POSE_COMPOSER_H
#define KAVRIK_UNITS_NAVIGATION_POSE_COMPOSER_H

#include "plugin/simulation/Unit.h"

namespace kavrik {
namespace units {
namespace navigation {
namespace pose {

/// Builds the pose on "pose" from "x", "y" and "phi" (degrees, or radians while
/// "orientation_radians" is true): a null pose while "pose_valid" is false, a pose without
/// orientation while "orientation_valid" is false.
class Composer : public plugin::simulation::Unit {
public:
  explicit Composer(plugin::simulation::UnitDelegate& delegate);

  void step() override;

private:
  plugin::simulation::BoundVariable _poseValid{plugin::simulation::INPUT_VARIABLE, "pose_valid"};
  plugin::simulation::BoundVariable _orientationValid{plugin::simulation::INPUT_VARIABLE,
                                                      "orientation_valid"};
  plugin::simulation::BoundVariable _x{plugin::simulation::INPUT_VARIABLE, "x"};
  plugin::simulation::BoundVariable _y{plugin::simulation::INPUT_VARIABLE, "y"};
  plugin::simulation::BoundVariable _phi{plugin::simulation::INPUT_VARIABLE, "phi"};
  plugin::simulation::BoundVariable _radians{plugin::simulation::INPUT_VARIABLE, "orientation_radians"};
  plugin::simulation::BoundVariable _pose{plugin::simulation::OUTPUT_VARIABLE, "pose"};
};

} // namespace pose
} // namespace navigation
} // namespace units
} // namespace kavrik

#endif
