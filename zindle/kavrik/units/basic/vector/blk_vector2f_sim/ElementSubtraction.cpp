#include "ElementSubtraction.h"

namespace kavrik {
namespace units {
namespace basic {
namespace vector {

ElementSubtraction::ElementSubtraction(plugin::simulation::UnitDelegate& delegate) : VectorUnit(delegate) {}

void ElementSubtraction::step() {
  Vector2f c = readVector("a");
  c -= readFloat("b");
  writeVector("c", c);
}

} // namespace vector
} // namespace basic
} // namespace units
} // namespace kavrik
