#include "Dot.h"

namespace kavrik {
namespace units {
namespace basic {
namespace vector {

Dot::Dot(plugin::simulation::UnitDelegate& delegate) : VectorUnit(delegate) {}

void Dot::step() {
  const Vector2f a = readVector(_a);
  const Vector2f b = readVector(_b);
  writeFloat(_dot, dotProduct(a, b));
}

} // namespace vector
} // namespace basic
} // namespace units
} // namespace kavrik
