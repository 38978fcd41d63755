#include "ElementSubtraction.h"

namespace kavrik {
namespace units {
namespace basic {
namespace vector {

ElementSubtraction::ElementSubtraction(plugin::simulation::UnitDelegate& delegate) : VectorUnit(delegate) {}

void ElementSubtraction::step() {
  Vector2f c = readVector(_a);
  c -= readFloat(_b);
  writeVector(_c, c);
}

} // namespace vector
} // namespace basic
} // namespace units
} // namespace kavrik
