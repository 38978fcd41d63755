#include "Vector2Polar.h"

namespace kavrik {
namespace units {
namespace basic {
namespace vector {

Vector2Polar::Vector2Polar(plugin::simulation::UnitDelegate& delegate) : VectorUnit(delegate) {}

void Vector2Polar::step() {
  const Vector2f vec = readVector(_vec);
  writeFloat(_r, vectorLength(vec));
  writeFloat(_phi, toDegrees(vectorAngle(vec)));
}

} // namespace vector
} // namespace basic
} // namespace units
} // namespace kavrik
