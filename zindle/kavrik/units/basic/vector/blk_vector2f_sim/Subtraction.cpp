#include "Subtraction.h"

namespace kavrik {
namespace units {
namespace basic {
namespace vector {

Subtraction::Subtraction(plugin::simulation::UnitDelegate& delegate) : VectorUnit(delegate) {}

void Subtraction::step() {
  Vector2f difference = readVector("minuend");
  for (const char* name : {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}) {
    difference -= readVector(name);
  }
  writeVector("difference", difference);
}

} // namespace vector
} // namespace basic
} // namespace units
} // namespace kavrik
