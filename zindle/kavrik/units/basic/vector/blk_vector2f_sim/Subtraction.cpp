/*
 * Subtracts ten numbered inputs from the minuend in one running float difference, whose rounding
 * depends on the order.
 */
#include "Subtraction.h"

#include "kavrik/units/BoundPorts.h"

namespace kavrik {
namespace units {
namespace basic {
namespace vector {

namespace {
// The array order is the order in which step() reads and subtracts; the names are bare numbers
// without a prefix.
const char* const SUBTRAHENDS[] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"};
}

Subtraction::Subtraction(plugin::simulation::UnitDelegate& delegate)
    : VectorUnit(delegate), _subtrahends(boundPorts(plugin::simulation::INPUT_VARIABLE, SUBTRAHENDS)) {}

void Subtraction::step() {
  Vector2f difference = readVector(_minuend);
  for (plugin::simulation::BoundVariable& port : _subtrahends) {
    difference -= readVector(port);
  }
  writeVector(_difference, difference);
}

} // namespace vector
} // namespace basic
} // namespace units
} // namespace kavrik
