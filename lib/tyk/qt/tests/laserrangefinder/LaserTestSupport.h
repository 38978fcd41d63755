/*
 * Builds laser scan messages for the scene and view tests from plain numbers, with angles in
 * radians and ranges in metres.
 */
#ifndef TYK_QT_TESTS_LASERRANGEFINDER_LASERTESTSUPPORT_H
#define TYK_QT_TESTS_LASERRANGEFINDER_LASERTESTSUPPORT_H

#include <initializer_list>

#include "tyk/core/LaserScanMessage.h"

namespace tyk {
namespace qt {
namespace laserrangefinder {
namespace tests {

// Nothing is checked against anything else: intensities may be fewer than ranges, and the ranges
// need not fill the angle limits. Tests rely on both.
inline core::LaserScanMessage scan(float angleMin, float angleMax, float increment, float rangeMax,
                                   std::initializer_list<float> ranges,
                                   std::initializer_list<float> intensities = {}) {
  core::LaserScanMessage message;
  message.angle_min = angleMin;
  message.angle_max = angleMax;
  message.angle_increment = increment;
  message.range_max = rangeMax;
  for (float r : ranges) {
    message.ranges.append(r);
  }
  for (float i : intensities) {
    message.intensities.append(i);
  }
  return message;
}

} // namespace tests
} // namespace laserrangefinder
} // namespace qt
} // namespace tyk

#endif
