#ifndef TYK_MATH_ROTATION_H
#define TYK_MATH_ROTATION_H

#include <cmath>

#include "tyk/math/Constants.h"

// Euler angles (a, b, c) describe R = Ry(a) * Rz(b) * Rx(c); quaternions are (x, y, z, w).

namespace tyk {
namespace math {

inline void eulerToQuaternion(Real a, Real b, Real c, Real* q) {
  const Real ca = std::cos(a / 2.0f), sa = std::sin(a / 2.0f);
  const Real cb = std::cos(b / 2.0f), sb = std::sin(b / 2.0f);
  const Real cc = std::cos(c / 2.0f), sc = std::sin(c / 2.0f);
  q[0] = ca * cb * sc + sa * sb * cc;
  q[1] = ca * sb * sc + sa * cb * cc;
  q[2] = ca * sb * cc - sa * cb * sc;
  q[3] = ca * cb * cc - sa * sb * sc;
}

/// The identity rotation has no axis of its own; it is given as angle 0 about (1, 0, 0).
inline void eulerToAxisAngle(Real a, Real b, Real c, Real& angle, Real& x, Real& y, Real& z) {
  Real q[4];
  eulerToQuaternion(a, b, c, q);
  x = q[0];
  y = q[1];
  z = q[2];
  const Real s = std::sqrt(x * x + y * y + z * z);
  if (s == 0.0f) {
    x = 1.0f;
    y = 0.0f;
    z = 0.0f;
    angle = 0.0f;
    return;
  }
  x /= s;
  y /= s;
  z /= s;
  angle = 2.0f * std::acos(q[3]);
}

/// Inverse of eulerToQuaternion. Components are first snapped to the exact values that rounding
/// moved them from, so the singularity tests below see them.
inline void quaternionToEuler(const Real* quaternion, Real& a, Real& b, Real& c) {
  static const Real snapTargets[] = {0.0f, 0.5f, -0.5f, 1.0f, -1.0f, SQRT1_2, -SQRT1_2};
  const Real tolerance = 1e-5f;
  Real q[4];
  for (int i = 0; i < 4; ++i) {
    q[i] = quaternion[i];
    for (Real target : snapTargets) {
      if (std::fabs(q[i] - target) < tolerance) {
        q[i] = target;
        break;
      }
    }
  }
  b = std::asin(2.0f * q[3] * q[2] + 2.0f * q[0] * q[1]);
  const Real t = q[3] * q[2] + q[0] * q[1];
  if (std::fabs(0.5f - t) < tolerance) {
    a = 2.0f * std::atan2(q[0], q[3]);
    c = 0.0f;
  } else if (std::fabs(0.5f + t) < tolerance) {
    a = -2.0f * std::atan2(q[0], q[3]);
    c = 0.0f;
  } else {
    a = std::atan2(2.0f * q[1] * q[3] - 2.0f * q[0] * q[2], 1.0f - 2.0f * q[1] * q[1] - 2.0f * q[2] * q[2]);
    c = std::atan2(2.0f * q[0] * q[3] - 2.0f * q[1] * q[2], 1.0f - 2.0f * q[0] * q[0] - 2.0f * q[2] * q[2]);
  }
}

} // namespace math
} // namespace tyk

#endif
