/*
 * Converts the input to a pose and writes its parts and validity flags to separate outputs.
 */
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
  // Going through the converter lets the input hold other types than a pose.
  const tyk::navigation::Pose pose =
      tyk::core::variant::Converter::singleton().convert<tyk::navigation::Pose>(read(_pose));
  // The pose holds radians, so only degrees need converting: 1.571 becomes about 90.
  const float phi = read(_radians).toBool() ? pose.orientation() : tyk::math::rad2deg(pose.orientation());
  write(_x, Variant(pose.x()));
  write(_y, Variant(pose.y()));
  write(_phi, Variant(phi));
  // The numbers are written for a null pose too; receivers must use the flags to tell.
  write(_poseValid, Variant(!pose.isNull()));
  write(_orientationValid, Variant(pose.hasValidOrientation()));
}

} // namespace pose
} // namespace navigation
} // namespace units
} // namespace kavrik
