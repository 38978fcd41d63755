/*
 * Adds up the summand inputs in port order with the shared fold and writes one result per step.
 */
#include "Addition.h"

#include "kavrik/units/basic/arithmetic/InputNames.h"

namespace kavrik {
namespace units {
namespace basic {
namespace arithmetic {

Addition::Addition(plugin::simulation::UnitDelegate& delegate) : OperandFold(delegate, summands, "sum") {}

void Addition::step() {
  // The fold starts at index 0, so the first summand is added too.
  writeResult(fold(0.0f, 0, [](float sum, float summand) { return sum + summand; }));
}

} // namespace arithmetic
} // namespace basic
} // namespace units
} // namespace kavrik
