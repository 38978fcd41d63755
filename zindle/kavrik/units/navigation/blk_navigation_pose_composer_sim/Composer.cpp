/*
 * Builds one pose from separate coordinate, angle and flag inputs and writes it out. The result
 * depends on the current inputs alone, so stepping on change is enough.
 */
#include "Composer.h"

#include "tyk/math/Math.h"
#include "tyk/navigation/Pose.h"

namespace kavrik {
namespace units {
namespace navigation {
namespace pose {

using tyk::core::variant::Variant;

Composer::Composer(plugin::simulation::UnitDelegate& delegate)
    : Unit(delegate, plugin::simulation::STEP_ON_CHANGE) {}

void Composer::step() {
  tyk::navigation::Pose pose;
  const bool poseValid = read(_poseValid).toBool();
  const bool orientationValid = read(_orientationValid).toBool();
  // The orientation flag has no effect while the pose is invalid; the pose then leaves as it was
  // constructed.
  if (poseValid) {
    const float x = read(_x).toFloat();
    const float y = read(_y).toFloat();
    pose.setPosition(x, y);
    if (orientationValid) {
      float phi = read(_phi).toFloat();
      // The pose stores radians: 180 degrees becomes about 3.142.
      if (!read(_radians).toBool()) {
        phi = tyk::math::deg2rad(phi);
      }
      pose.setOrientation(phi);
    }
  }
  write(_pose, Variant(pose));
}

} // namespace pose
} // namespace navigation
} // namespace units
} // namespace kavrik
