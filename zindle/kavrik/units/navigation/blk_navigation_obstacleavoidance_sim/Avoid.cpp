/*
 * Computes the detour afresh from the current inputs at each step and keeps no result between
 * steps.
 */
#include "Avoid.h"

#include <cmath>

#include "tyk/math/Math.h"
#include "tyk/navigation/Path.h"
#include "tyk/navigation/Pose.h"

namespace kavrik {
namespace units {
namespace navigation {

using tyk::core::variant::Variant;

Avoid::Avoid(plugin::simulation::UnitDelegate& delegate)
    : Unit(delegate, plugin::simulation::STEP_ON_CHANGE) {}

// 0.5, -3, NaN and infinity all give 1, while 2.5 stays 2.5.
float Avoid::atLeastOne(float value) { return std::isfinite(value) && value >= 1.0f ? value : 1.0f; }

void Avoid::step() {
  const tyk::navigation::Path path = read(_path).get<tyk::navigation::Path>();
  const tyk::navigation::Pose pose = read(_pose).get<tyk::navigation::Pose>();
  const float radius = atLeastOne(read(_radius).toFloat());
  const float dist = atLeastOne(read(_dist).toFloat());
  // The angle arrives in degrees and is passed on in radians: 90 becomes about 1.5708.
  write(_detour, Variant(tyk::navigation::avoidObstacle(path, pose, radius, tyk::math::deg2rad(dist))));
}

} // namespace navigation
} // namespace units
} // namespace kavrik
