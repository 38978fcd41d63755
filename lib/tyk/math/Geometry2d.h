#ifndef TYK_MATH_GEOMETRY2D_H
#define TYK_MATH_GEOMETRY2D_H

#include <cmath>

#include "tyk/math/Constants.h"
#include "tyk/math/Vector.h"

namespace tyk {
namespace math {
namespace geometry2d {

/// Brings a finite angle into (-pi, pi]; TWOPI gives 0 and PI stays PI. Angles beyond a few turns
/// are reduced exactly by a remainder first: subtracting TWOPI alone stops making progress once
/// x - TWOPI rounds back to x. Nearer angles go through the subtraction loop only, which keeps
/// its single-precision results (-0.1 gives -0.0999999). NaN and infinities give NaN.
inline Real normAngle(Real x) {
  if (!(std::fabs(x) <= 16.0f * TWOPI))
    x = std::fmod(x, TWOPI);
  while (x > TWOPI)
    x -= TWOPI;
  while (x < 0.0f)
    x += TWOPI;
  if (x > PI)
    x -= TWOPI;
  return x;
}

/// Not normalised again: lies in (-2pi, 2pi).
inline Real leftTurnDiff(Real from, Real to) { return normAngle(to) - normAngle(from); }

inline Real rightTurnDiff(Real from, Real to) { return normAngle(from) - normAngle(to); }

/// Direction angle of q - p; nearly vertical differences (and equal points) snap to +-PI_2.
inline Real diffAngle(const Vector<Real, 2>& p, const Vector<Real, 2>& q) {
  const Vector<Real, 2> d = q - p;
  Real angle;
  if (std::fabs(d[0]) < 1e-4f)
    angle = PI_2 * (d[1] < 0.0f ? -1.0f : 1.0f);
  else
    angle = std::atan2(d[1], d[0]);
  return normAngle(angle);
}

inline Vector<Real, 2> orientedUnitVector(Real a) { return Vector<Real, 2>(std::cos(a), std::sin(a)); }

/// Signed angle at the vertex c from the ray towards a to the ray towards b, in (-pi, pi],
/// positive counter-clockwise.
inline Real getAngle(const Vector<Real, 2>& a, const Vector<Real, 2>& b, const Vector<Real, 2>& c) {
  const Vector<Real, 2> u = c - a;
  const Vector<Real, 2> v = c - b;
  // Adding +0 turns a negative zero into +0, so opposite rays give PI and not -PI.
  return std::atan2(cross(u, v) + 0.0f, dot(u, v));
}

inline Real distance(const Vector<Real, 2>& a, const Vector<Real, 2>& b) { return norm2(a - b); }

/// Signed distance of p from the line through a and b, positive on the left of a -> b.
/// a and b must differ (NaN otherwise).
inline Real distanceFromLine(const Vector<Real, 2>& a, const Vector<Real, 2>& b, const Vector<Real, 2>& p) {
  const Vector<Real, 2> n = normalize(b - a);
  const Vector<Real, 2> m(-n[1], n[0]);
  return dot(p - a, m);
}

/// Foot of the perpendicular from p on the line through a with direction d (a direction, not a
/// second point).
inline Vector<Real, 2> projectPointOnLine(const Vector<Real, 2>& a, const Vector<Real, 2>& d,
                                          const Vector<Real, 2>& p) {
  const Vector<Real, 2> n = normalize(d);
  return a + n * (dot(n, p - a) / dot(n, n));
}

/// Intersection of the lines p1 + t*d1 and p2 + s*d2; false for (nearly) parallel directions.
inline bool linelineIntersection(const Vector<Real, 2>& p1, const Vector<Real, 2>& d1,
                                 const Vector<Real, 2>& p2, const Vector<Real, 2>& d2,
                                 Vector<Real, 2>* intersection = nullptr) {
  if (intersection)
    *intersection = Vector<Real, 2>();
  const Real det = d1[0] * d2[1] - d1[1] * d2[0];
  if (std::fabs(det) < 2.0f * RealEpsilon)
    return false;
  if (!intersection)
    return true;
  const Real t = ((p2[0] - p1[0]) * d2[1] - (p2[1] - p1[1]) * d2[0]) / det;
  *intersection = p1 + d1 * t;
  return true;
}

/// Points where the unbounded line p + t*d meets the circle (centre c, radius r): 0, 1 (touching,
/// by an absolute tolerance on the discriminant) or 2, the first earlier along d.
inline int straightLineCircleIntersection(const Vector<Real, 2>& p, const Vector<Real, 2>& d,
                                          const Vector<Real, 2>& c, Real r, Vector<Real, 2>* first = nullptr,
                                          Vector<Real, 2>* second = nullptr) {
  if (first)
    *first = Vector<Real, 2>();
  if (second)
    *second = Vector<Real, 2>();
  const Vector<Real, 2> pc = p - c;
  const Real A = dot(d, d);
  const Real B = 2.0f * dot(d, pc);
  const Real C = sqrNorm2(pc) - r * r;
  const Real disc = B * B - 4.0f * A * C;
  if (std::fabs(disc) < 2.0f * RealEpsilon) {
    const Vector<Real, 2> touch = p + d * (-B / (2.0f * A));
    if (first)
      *first = touch;
    if (second)
      *second = touch;
    return 1;
  }
  if (disc < 0.0f)
    return 0;
  const Real root = std::sqrt(disc);
  if (first)
    *first = p + d * ((-B - root) / (2.0f * A));
  if (second)
    *second = p + d * ((-B + root) / (2.0f * A));
  return 2;
}

/// Intersections of the line through a and b with the circle. With segmentOnly only the points
/// between a and b count (ends included); the first output is then the one nearer to a, and a
/// single hit is given in both outputs.
inline int lineCircleIntersection(const Vector<Real, 2>& a, const Vector<Real, 2>& b,
                                  const Vector<Real, 2>& c, Real r, bool segmentOnly,
                                  Vector<Real, 2>* first = nullptr, Vector<Real, 2>* second = nullptr) {
  if (first)
    *first = Vector<Real, 2>();
  if (second)
    *second = Vector<Real, 2>();
  const Vector<Real, 2> d = normalize(b - a);
  Vector<Real, 2> s1, s2;
  const int n = straightLineCircleIntersection(a, d, c, r, &s1, &s2);
  if (n == 0 || !segmentOnly) {
    if (first)
      *first = s1;
    if (second)
      *second = s2;
    return n;
  }
  // A vertical segment is tested on y, since its x coordinates do not order the points.
  const std::size_t k = std::fabs(d[0]) < 2.0f * RealEpsilon ? 1 : 0;
  const auto between = [&](const Vector<Real, 2>& s) {
    return (s[k] >= a[k] && b[k] >= s[k]) || (s[k] <= a[k] && b[k] <= s[k]);
  };
  int count = 0;
  if (between(s1))
    count = 1;
  if (n > 1 && between(s2)) {
    if (count == 0)
      s1 = s2;
    ++count;
  }
  if (count == 2) {
    if (first)
      *first = s1;
    if (second)
      *second = s2;
  } else if (count == 1) {
    if (first)
      *first = s1;
    if (second)
      *second = s1;
  }
  return count;
}

} // namespace geometry2d
} // namespace math
} // namespace tyk

#endif
