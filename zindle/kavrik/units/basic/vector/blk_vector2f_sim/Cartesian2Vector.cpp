#include "Cartesian2Vector.h"

namespace kavrik {
namespace units {
namespace basic {
namespace vector {

Cartesian2Vector::Cartesian2Vector(plugin::simulation::UnitDelegate& delegate) : VectorUnit(delegate) {}

void Cartesian2Vector::step() {
  const float x = readFloat(_x);
  const float y = readFloat(_y);
  writeVector(_vec, Vector2f(x, y));
}

} // namespace vector
} // namespace basic
} // namespace units
} // namespace kavrik
