#include "Vector2Cartesian.h"

namespace kavrik {
namespace units {
namespace basic {
namespace vector {

Vector2Cartesian::Vector2Cartesian(plugin::simulation::UnitDelegate& delegate) : VectorUnit(delegate) {}

void Vector2Cartesian::step() {
  const Vector2f vec = readVector(_vec);
  writeFloat(_x, vec[0]);
  writeFloat(_y, vec[1]);
}

} // namespace vector
} // namespace basic
} // namespace units
} // namespace kavrik
