/*
 * Subtracts the numbered inputs one after another from a separately bound minuend.
 */
#include "Subtraction.h"

#include "kavrik/units/basic/arithmetic/InputNames.h"

namespace kavrik {
namespace units {
namespace basic {
namespace arithmetic {

Subtraction::Subtraction(plugin::simulation::UnitDelegate& delegate)
    : OperandFold(delegate, numbered, "difference"), _minuend(plugin::simulation::INPUT_VARIABLE, "minuend") {
}

void Subtraction::step() {
  // The minuend is not among the numbered operands, so it is read here and seeds the fold: 10 with
  // 1 and 2 gives 9, then 7.
  const float minuend = read(_minuend).toFloat();
  writeResult(fold(minuend, 0, [](float difference, float subtrahend) { return difference - subtrahend; }));
}

} // namespace arithmetic
} // namespace basic
} // namespace units
} // namespace kavrik
