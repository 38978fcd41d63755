#ifndef KAVRIK_UNITS_NAVIGATION_POSE_DECOMPOSER_H
#define KAVRIK_UNITS_NAVIGATION_POSE_DECOMPOSER_H

#include "plugin/simulation/Unit.h"

namespace kavrik {
namespace units {
namespace navigation {
namespace pose {

/// Splits the pose on "pose" (a path gives its first pose, a text its pose text form, a float a
/// pose at that x) into "x", "y", "phi" (degrees, or radians while "orientation_radians" is true)
/// and the flags "pose_valid" and "orientation_valid"; all five are written at every step.
class Decomposer : public plugin::simulation::Unit {
public:
  explicit Decomposer(plugin::simulation::UnitDelegate& delegate);

  void step() override;

private:
  plugin::simulation::BoundVariable _pose{plugin::simulation::INPUT_VARIABLE, "pose"};
  plugin::simulation::BoundVariable _radians{plugin::simulation::INPUT_VARIABLE, "orientation_radians"};
  plugin::simulation::BoundVariable _x{plugin::simulation::OUTPUT_VARIABLE, "x"};
  plugin::simulation::BoundVariable _y{plugin::simulation::OUTPUT_VARIABLE, "y"};
  plugin::simulation::BoundVariable _phi{plugin::simulation::OUTPUT_VARIABLE, "phi"};
  plugin::simulation::BoundVariable _poseValid{plugin::simulation::OUTPUT_VARIABLE, "pose_valid"};
  plugin::simulation::BoundVariable _orientationValid{plugin::simulation::OUTPUT_VARIABLE,
                                                      "orientation_valid"};
};

} // namespace pose
} // namespace navigation
} // namespace units
} // namespace kavrik

#endif
