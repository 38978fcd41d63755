#include "Subtraction.h"

#include <iterator>

#include "kavrik/units/basic/arithmetic/InputNames.h"

namespace kavrik {
namespace units {
namespace basic {
namespace arithmetic {

Subtraction::Subtraction(plugin::simulation::UnitDelegate& delegate) : OperandFold(delegate) {}

void Subtraction::step() {
  const float minuend = readInput("minuend").toFloat();
  const float difference = fold(minuend, std::begin(numbered), std::end(numbered),
                                [](float difference, float subtrahend) { return difference - subtrahend; });
  writeOutput("difference", Variant(difference));
}

} // namespace arithmetic
} // namespace basic
} // namespace units
} // namespace kavrik
