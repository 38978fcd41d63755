#ifndef TYK_QT_BENCH_LASERRANGEFINDER_LASERBENCHSUPPORT_H
#define TYK_QT_BENCH_LASERRANGEFINDER_LASERBENCHSUPPORT_H

#include <chrono>
#include <cmath>

#include "tyk/core/LaserScanMessage.h"

namespace tyk {
namespace qt {
namespace laserrangefinder {
namespace bench {

const int kRanges = 1080;

/// A 270-degree scan of 1,080 ranges in a room of about 3 m with some glare; phase varies it.
inline core::LaserScanMessage roomScan(float phase) {
  core::LaserScanMessage scan;
  scan.angle_min = -2.35619449f;
  scan.angle_max = 2.35619449f;
  scan.angle_increment = (scan.angle_max - scan.angle_min) / (kRanges - 1);
  scan.range_max = 30.0f;
  for (int k = 0; k < kRanges; ++k) {
    scan.ranges.append(3.0f + std::sin(k * 0.05f + phase));
    scan.intensities.append(k % 50 == 0 ? 2.0f : 0.5f);
  }
  return scan;
}

inline double millisecondsSince(const std::chrono::steady_clock::time_point& start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

} // namespace bench
} // namespace laserrangefinder
} // namespace qt
} // namespace tyk

#endif
