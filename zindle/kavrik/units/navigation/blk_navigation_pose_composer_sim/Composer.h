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
};

} // namespace pose
} // namespace navigation
} // namespace units
} // namespace kavrik

#endif
