#include "ElementAddition.h"

namespace kavrik {
namespace units {
namespace basic {
namespace vector {

ElementAddition::ElementAddition(plugin::simulation::UnitDelegate& delegate) : VectorUnit(delegate) {}

void ElementAddition::step() {
  Vector2f c = readVector(_a);
  c += readFloat(_b);
  writeVector(_c, c);
}

} // namespace vector
} // namespace basic
} // namespace units
} // namespace kavrik
