#include "Minimum.h"

#include <iterator>

#include "kavrik/units/basic/arithmetic/InputNames.h"

namespace kavrik {
namespace units {
namespace basic {
namespace arithmetic {

Minimum::Minimum(plugin::simulation::UnitDelegate& delegate) : OperandFold(delegate) {}

void Minimum::step() {
  const float first = readInput(numbered[0]).toFloat();
  const float minimum = fold(first, std::begin(numbered) + 1, std::end(numbered),
                             [](float minimum, float value) { return minimum > value ? value : minimum; });
  writeOutput("min", Variant(minimum));
}

} // namespace arithmetic
} // namespace basic
} // namespace units
} // namespace kavrik
