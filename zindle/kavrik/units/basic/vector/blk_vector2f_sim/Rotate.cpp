#include "Rotate.h"

namespace kavrik {
namespace units {
namespace basic {
namespace vector {

Rotate::Rotate(plugin::simulation::UnitDelegate& delegate) : VectorUnit(delegate) {}

void Rotate::step() {
  const Vector2f a = readVector("a");
  const float phi = readFloat("phi");
  const float angle = vectorAngle(a) + toRadians(phi);
  writeVector("b", polarToVector(angle, vectorLength(a)));
}

} // namespace vector
} // namespace basic
} // namespace units
} // namespace kavrik
