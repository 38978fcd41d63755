#include "Addition.h"

namespace kavrik {
namespace units {
namespace basic {
namespace vector {

Addition::Addition(plugin::simulation::UnitDelegate& delegate) : VectorUnit(delegate) {}

void Addition::step() {
  Vector2f sum;
  for (const char* name : {"s1", "s2", "s3", "s4", "s5", "s6", "s7", "s8", "s9", "s10"}) {
    sum += readVector(name);
  }
  writeVector("sum", sum);
}

} // namespace vector
} // namespace basic
} // namespace units
} // namespace kavrik
