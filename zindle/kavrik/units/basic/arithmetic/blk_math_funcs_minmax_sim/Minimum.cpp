#include "Minimum.h"

#include <iterator>
#include "kavrik/units/basic/arithmetic/InputNames.h"

namespace kavrik {
namespace units {
namespace basic {
namespace arithmetic {

Minimum::Minimum(plugin::simulation::UnitDelegate& delegate)
    : Unit(delegate, plugin::simulation::STEP_ON_CHANGE) {}

void Minimum::step() {
  float minimum = readInput(numbered[0]).toFloat();
  for (auto operand = std::begin(numbered) + 1; operand != std::end(numbered); ++operand) {
    const float value = readInput(*operand).toFloat();
    if (minimum > value) {
      minimum = value;
    }
  }
  writeOutput("min", Variant(minimum));
}

} // namespace arithmetic
} // namespace basic
} // namespace units
} // namespace kavrik
