#ifndef TYK_MATH_MATH_H
#define TYK_MATH_MATH_H

#include <cmath>

#include "tyk/math/Constants.h"
#include "tyk/math/Vector.h"

namespace tyk {
namespace math {

inline bool realLess(Real a, Real b) { return a < b - RealEpsilon; }

inline bool realGreater(Real a, Real b) { return a > b + RealEpsilon; }

/// Values on opposite sides of zero are never equal, however close; -0.0 counts as >= 0.
inline bool realEqual(Real a, Real b) { return (a >= 0.0f) == (b >= 0.0f) && std::fabs(a - b) < RealEpsilon; }

/// Half away from zero. Decided on the exact fractional part, so 0.49999997 stays 0 where
/// floor(x + 0.5) would round up.
inline Real round(Real x) {
  const Real fraction = x - std::trunc(x);
  if (std::fabs(fraction) >= 0.5f)
    return x >= 0.0f ? std::ceil(x) : std::floor(x);
  return x >= 0.0f ? std::floor(x) : std::ceil(x);
}

inline Real deg2rad(Real x) { return (PI * x) / 180.0f; }

inline Real rad2deg(Real x) { return (180.0f * x) / PI; }

inline Vector<Real, 2> polarToVector2D(Real angle, Real length) {
  return Vector<Real, 2>(std::cos(angle) * length, std::sin(angle) * length);
}

/// Writes the length and the angle in (-pi, pi]; both pointers must be valid.
inline void vector2DToPolar(const Vector<Real, 2>& v, Real* angle, Real* length) {
  *length = norm2(v);
  *angle = std::atan2(v[1], v[0]);
}

/// Counter-clockwise rotation by a; rotating by minus a pose's orientation turns a world-frame
/// difference into the robot's frame.
inline Vector<Real, 2> rotate(const Vector<Real, 2>& v, Real a) {
  const Real c = std::cos(a);
  const Real s = std::sin(a);
  return Vector<Real, 2>(v[0] * c - v[1] * s, v[1] * c + v[0] * s);
}

} // namespace math
} // namespace tyk

#endif
