#ifndef TYK_QT_TESTS_COLORRANGEFINDER_BOUNDS_H
#define TYK_QT_TESTS_COLORRANGEFINDER_BOUNDS_H

#include "tyk/core/Vector.h"

namespace tyk {
namespace qt {
namespace colorrangefinder {

/// Six bounds in their order: hue, saturation and value, each minimum then maximum.
inline core::IntVector six(int hueMin, int hueMax, int satMin, int satMax, int valMin, int valMax) {
  core::IntVector v;
  v << hueMin << hueMax << satMin << satMax << valMin << valMax;
  return v;
}

} // namespace colorrangefinder
} // namespace qt
} // namespace tyk

#endif
