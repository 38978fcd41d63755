#ifndef KAVRIK_UNITS_BASIC_VECTOR_VECTORUNIT_H
#define KAVRIK_UNITS_BASIC_VECTOR_VECTORUNIT_H

#include "plugin/simulation/Unit.h"
#include "tyk/math/Vector.h"

namespace kavrik {
namespace units {
namespace basic {
namespace vector {

typedef tyk::math::Vector<float, 2ul> Vector2f;

/// Base of the 2-D vector blocks: reads vector inputs without conversion (any other kind, or no
/// value, is the zero vector), reads scalars as floats and writes new vector or float values.
class VectorUnit : public plugin::simulation::Unit {
public:
  explicit VectorUnit(plugin::simulation::UnitDelegate& delegate);

protected:
  Vector2f readVector(plugin::simulation::BoundVariable& input);
  float readFloat(plugin::simulation::BoundVariable& input);
  void writeVector(plugin::simulation::BoundVariable& output, const Vector2f& value);
  void writeFloat(plugin::simulation::BoundVariable& output, float value);
};

// The polar conversions of the vector blocks. Angles are in radians; the trigonometry, the
// products and the square root are evaluated in double and rounded to float.

/// (length · cos angle, length · sin angle).
Vector2f polarToVector(float angle, float length);
/// The direction atan2(y, x); the zero vector gives 0.
float vectorAngle(const Vector2f& v);
/// The dot product accumulated from 0 in float, x products first.
float dotProduct(const Vector2f& a, const Vector2f& b);
/// The square root of the vector's dot product with itself.
float vectorLength(const Vector2f& v);
/// Degrees to radians and back in float with the single-precision pi.
float toRadians(float degrees);
float toDegrees(float radians);

} // namespace vector
} // namespace basic
} // namespace units
} // namespace kavrik

#endif
