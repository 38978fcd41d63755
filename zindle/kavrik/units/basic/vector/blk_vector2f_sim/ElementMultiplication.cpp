#include "ElementMultiplication.h"

namespace kavrik {
namespace units {
namespace basic {
namespace vector {

ElementMultiplication::ElementMultiplication(plugin::simulation::UnitDelegate& delegate)
    : VectorUnit(delegate) {}

void ElementMultiplication::step() {
  Vector2f c = readVector(_a);
  c *= readFloat(_b);
  writeVector(_c, c);
}

} // namespace vector
} // namespace basic
} // namespace units
} // namespace kavrik
