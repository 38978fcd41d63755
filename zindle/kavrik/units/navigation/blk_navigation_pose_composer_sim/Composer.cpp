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
  const bool poseValid = readInput("pose_valid").toBool();
  const bool orientationValid = readInput("orientation_valid").toBool();
  if (poseValid) {
    const float x = readInput("x").toFloat();
    const float y = readInput("y").toFloat();
    pose.setPosition(x, y);
    if (orientationValid) {
      float phi = readInput("phi").toFloat();
      if (!readInput("orientation_radians").toBool()) {
        phi = tyk::math::deg2rad(phi);
      }
      pose.setOrientation(phi);
    }
  }
  writeOutput("pose", Variant(pose));
}

} // namespace pose
} // namespace navigation
} // namespace units
} // namespace kavrik
