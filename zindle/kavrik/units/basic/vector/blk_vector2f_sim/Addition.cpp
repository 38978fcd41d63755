/*
 * Adds up ten vector inputs in each step and writes the total once, after the last one is read.
 */
#include "Addition.h"

#include "kavrik/units/BoundPorts.h"

namespace kavrik {
namespace units {
namespace basic {
namespace vector {

namespace {
// Must agree with the GUI's summands list, which has the prefix "s" and runs from 1 to 10.
const char* const SUMMANDS[] = {"s1", "s2", "s3", "s4", "s5", "s6", "s7", "s8", "s9", "s10"};
}

Addition::Addition(plugin::simulation::UnitDelegate& delegate)
    : VectorUnit(delegate), _summands(boundPorts(plugin::simulation::INPUT_VARIABLE, SUMMANDS)) {}

void Addition::step() {
  Vector2f sum;
  for (plugin::simulation::BoundVariable& port : _summands) {
    sum += readVector(port);
  }
  writeVector(_sum, sum);
}

} // namespace vector
} // namespace basic
} // namespace units
} // namespace kavrik
