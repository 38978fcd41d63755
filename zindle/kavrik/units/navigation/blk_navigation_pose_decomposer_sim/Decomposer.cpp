#include "Decomposer.h"

#include "tyk/core/variant/Converter.h"
#include "tyk/math/Math.h"
#include "tyk/navigation/Pose.h"

namespace kavrik {
namespace units {
namespace navigation {
namespace pose {

using tyk::core::variant::Variant;

Decomposer::Decomposer(plugin::simulation::UnitDelegate& delegate)
    : Unit(delegate, plugin::simulation::STEP_ON_CHANGE) {}

void Decomposer::step() {
  const tyk::navigation::Pose pose =
      tyk::core::variant::Converter::singleton().convert<tyk::navigation::Pose>(readInput("pose"));
  const float phi =
      readInput("orientation_radians").toBool() ? pose.orientation() : tyk::math::rad2deg(pose.orientation());
  writeOutput("x", Variant(pose.x()));
  writeOutput("y", Variant(pose.y()));
  writeOutput("phi", Variant(phi));
  writeOutput("pose_valid", Variant(!pose.isNull()));
  writeOutput("orientation_valid", Variant(pose.hasValidOrientation()));
}

} // namespace pose
} // namespace navigation
} // namespace units
} // namespace kavrik
