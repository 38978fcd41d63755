#include "Polar2Vector.h"

namespace kavrik {
namespace units {
namespace basic {
namespace vector {

Polar2Vector::Polar2Vector(plugin::simulation::UnitDelegate& delegate) : VectorUnit(delegate) {}

void Polar2Vector::step() {
  const float r = readFloat(_r);
  const float phi = readFloat(_phi);
  writeVector(_vec, polarToVector(toRadians(phi), r));
}

} // namespace vector
} // namespace basic
} // namespace units
} // namespace kavrik
