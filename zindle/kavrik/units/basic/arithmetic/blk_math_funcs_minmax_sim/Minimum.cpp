/*
 * Folds the numbered inputs down to their smallest value.
 */
#include "Minimum.h"

#include "kavrik/units/basic/arithmetic/InputNames.h"

namespace kavrik {
namespace units {
namespace basic {
namespace arithmetic {

Minimum::Minimum(plugin::simulation::UnitDelegate& delegate) : OperandFold(delegate, numbered, "min") {}

void Minimum::step() {
  // Seeding with the first operand matters when all inputs are positive: a seed of 0 would beat 3.
  writeResult(
      fold(operand(0), 1, [](float minimum, float value) { return minimum > value ? value : minimum; }));
}

} // namespace arithmetic
} // namespace basic
} // namespace units
} // namespace kavrik
