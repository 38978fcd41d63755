#include "LaserRangeFinderAnalysis.h"

#include <algorithm>
#include <cmath>

#include "tyk/core/LaserScanMessage.h"
#include "tyk/core/Utils.h"
#include "tyk/math/Math.h"

namespace kavrik {
namespace units {
namespace rovalo {

using tyk::core::variant::Variant;

namespace {

// The nearest valid range in the sector, or an empty value when fewer than two beams lie in it or
// the scan's angles give no beam indices.
Variant nearest(const tyk::core::LaserScanMessage& scan, float angle, float opening) {
  const float a = static_cast<float>(tyk::core::mapToMinusPItoPI(tyk::math::deg2rad(angle)));
  const float o = static_cast<float>(tyk::core::mapToMinusPItoPI(tyk::math::deg2rad(opening)));
  if (!std::isfinite(a) || !std::isfinite(o)) {
    return Variant();
  }
  const float lo = std::max(scan.angle_min, a - o / 2.0f);
  const float hi = std::min(scan.angle_max, a + o / 2.0f);
  const float from = std::ceil((lo - scan.angle_min) / scan.angle_increment);
  const float to = std::floor((hi - scan.angle_min) / scan.angle_increment);
  // A zero increment or angles that are not finite numbers give no indices; nothing is read then.
  if (!std::isfinite(from) || !std::isfinite(to)) {
    return Variant();
  }
  const float first = std::max(0.0f, from);
  const float last = std::min(static_cast<float>(scan.ranges.size() - 1), to);
  if (!(last - first > 0.0f)) {
    return Variant();
  }
  const int i0 = static_cast<int>(first);
  const int i1 = static_cast<int>(last);
  float d = scan.range_max;
  for (int i = i0; i <= i1; ++i) {
    const float range = scan.ranges[i];
    if (range < d && range > scan.range_min) {
      d = range;
    }
  }
  return Variant(d);
}

} // namespace

LaserRangeFinderAnalysis::LaserRangeFinderAnalysis(plugin::simulation::UnitDelegate& delegate)
    : Unit(delegate, plugin::simulation::STEP_EVERY_CYCLE) {}

void LaserRangeFinderAnalysis::start() {
  _sequence = 0;
  _angle = tyk::core::variant::Id::null;
  _opening = tyk::core::variant::Id::null;
}

void LaserRangeFinderAnalysis::step() {
  getDeviceCallback();
  const tyk::core::LaserScanMessage scan = read(_rangedataInput).get<tyk::core::LaserScanMessage>();
  const Variant angle = read(_angleInput);
  const Variant opening = read(_openingAngleInput);
  if (scan.header.seq == _sequence && angle.id() == _angle && opening.id() == _opening) {
    return;
  }
  _sequence = scan.header.seq;
  _angle = angle.id();
  _opening = opening.id();
  const Variant distance =
      scan.ranges.size() == 0 ? Variant() : nearest(scan, angle.toFloat(), opening.toFloat());
  write(_distanceOutput, distance.isEmpty() ? Variant(0) : distance);
}

} // namespace rovalo
} // namespace units
} // namespace kavrik
