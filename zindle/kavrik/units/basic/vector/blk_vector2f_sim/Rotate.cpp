/*
 * Rotates through the polar form: phi is added to the angle in radians without wrapping, and the
 * length is kept, so (1, 0) turned by 90 gives about (0, 1).
 */
#include "Rotate.h"

namespace kavrik {
namespace units {
namespace basic {
namespace vector {

Rotate::Rotate(plugin::simulation::UnitDelegate& delegate) : VectorUnit(delegate) {}

void Rotate::step() {
  const Vector2f a = readVector(_a);
  const float phi = readFloat(_phi);
  const float angle = vectorAngle(a) + toRadians(phi);
  writeVector(_b, polarToVector(angle, vectorLength(a)));
}

} // namespace vector
} // namespace basic
} // namespace units
} // namespace kavrik
