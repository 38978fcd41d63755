/*
 * Holds the typed port access and the polar arithmetic that the vector blocks build their steps
 * from. A step reads its inputs into plain floats or a Vector2f, calls the free functions and
 * hands the result to a write method, which wraps it in a Variant.
 */
#include "VectorUnit.h"

#include <cmath>

#include "tyk/math/Math.h"

namespace kavrik {
namespace units {
namespace basic {
namespace vector {

using tyk::core::variant::Variant;

VectorUnit::VectorUnit(plugin::simulation::UnitDelegate& delegate)
    : Unit(delegate, plugin::simulation::STEP_ON_CHANGE) {}

Vector2f VectorUnit::readVector(plugin::simulation::BoundVariable& input) {
  return read(input).get<Vector2f>();
}

float VectorUnit::readFloat(plugin::simulation::BoundVariable& input) { return read(input).toFloat(); }

void VectorUnit::writeVector(plugin::simulation::BoundVariable& output, const Vector2f& value) {
  write(output, Variant(value));
}

void VectorUnit::writeFloat(plugin::simulation::BoundVariable& output, float value) {
  write(output, Variant(value));
}

Vector2f polarToVector(float angle, float length) {
  const double a = angle;
  const double l = length;
  return Vector2f(static_cast<float>(l * std::cos(a)), static_cast<float>(l * std::sin(a)));
}

float vectorAngle(const Vector2f& v) {
  return static_cast<float>(std::atan2(static_cast<double>(v[1]), static_cast<double>(v[0])));
}

float dotProduct(const Vector2f& a, const Vector2f& b) {
  float sum = 0.0f;
  sum += a[0] * b[0];
  sum += a[1] * b[1];
  return sum;
}

// The squares are summed in float before the root is taken in double, so a component above about
// 1.8e19 already overflows to an infinite length. For (3, 4) the sum is 25 and the length 5.
float vectorLength(const Vector2f& v) {
  return static_cast<float>(std::sqrt(static_cast<double>(dotProduct(v, v))));
}

float toRadians(float degrees) { return tyk::math::deg2rad(degrees); }

float toDegrees(float radians) { return tyk::math::rad2deg(radians); }

} // namespace vector
} // namespace basic
} // namespace units
} // namespace kavrik
