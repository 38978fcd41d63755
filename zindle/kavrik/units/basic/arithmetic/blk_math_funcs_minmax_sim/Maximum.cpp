#include "Maximum.h"

#include <iterator>

#include "kavrik/units/basic/arithmetic/InputNames.h"

namespace kavrik {
namespace units {
namespace basic {
namespace arithmetic {

Maximum::Maximum(plugin::simulation::UnitDelegate& delegate) : OperandFold(delegate) {}

void Maximum::step() {
  const float first = readInput(numbered[0]).toFloat();
  const float maximum = fold(first, std::begin(numbered) + 1, std::end(numbered),
                             [](float maximum, float value) { return value > maximum ? value : maximum; });
  writeOutput("max", Variant(maximum));
}

} // namespace arithmetic
} // namespace basic
} // namespace units
} // namespace kavrik
