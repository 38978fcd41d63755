#ifndef TYK_MATH_CONSTANTS_H
#define TYK_MATH_CONSTANTS_H

namespace tyk {
namespace math {

typedef float Real;

// Each constant is the single-precision value nearest to the exact one.
constexpr Real PI = 3.14159265358979323846f;
constexpr Real PI_2 = 1.57079632679489661923f;
constexpr Real TWOPI = 6.28318530717958647692f;
constexpr Real SQRT2 = 1.41421356237309504880f;
constexpr Real SQRT1_2 = 0.70710678118654752440f;
constexpr Real E = 2.71828182845904523536f;

/// 2^-23, the single-precision machine epsilon.
constexpr Real RealEpsilon = 1.1920928955078125e-07f;

} // namespace math
} // namespace tyk

#endif
