/*
 * Folds the numbered inputs down to their largest value.
 */
#include "Maximum.h"

#include "kavrik/units/basic/arithmetic/InputNames.h"

namespace kavrik {
namespace units {
namespace basic {
namespace arithmetic {

Maximum::Maximum(plugin::simulation::UnitDelegate& delegate) : OperandFold(delegate, numbered, "max") {}

void Maximum::step() {
  // Seeding with the first operand matters when all inputs are negative: a seed of 0 would beat
  // -3.
  writeResult(
      fold(operand(0), 1, [](float maximum, float value) { return value > maximum ? value : maximum; }));
}

} // namespace arithmetic
} // namespace basic
} // namespace units
} // namespace kavrik
