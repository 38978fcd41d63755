#include "Maximum.h"

#include <iterator>
#include "kavrik/units/basic/arithmetic/InputNames.h"

namespace kavrik {
namespace units {
namespace basic {
namespace arithmetic {

Maximum::Maximum(plugin::simulation::UnitDelegate& delegate)
    : Unit(delegate, plugin::simulation::STEP_ON_CHANGE) {}

void Maximum::step() {
  float maximum = readInput(numbered[0]).toFloat();
  for (auto operand = std::begin(numbered) + 1; operand != std::end(numbered); ++operand) {
    const float value = readInput(*operand).toFloat();
    if (value > maximum) {
      maximum = value;
    }
  }
  writeOutput("max", Variant(maximum));
}

} // namespace arithmetic
} // namespace basic
} // namespace units
} // namespace kavrik
