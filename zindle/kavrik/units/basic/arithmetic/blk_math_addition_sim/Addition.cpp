#include "Addition.h"

#include "kavrik/units/basic/arithmetic/InputNames.h"

namespace kavrik {
namespace units {
namespace basic {
namespace arithmetic {

Addition::Addition(plugin::simulation::UnitDelegate& delegate)
    : Unit(delegate, plugin::simulation::STEP_ON_CHANGE) {}

void Addition::step() {
  float sum = 0.0f;
  for (const char* summand : summands) {
    sum += readInput(summand).toFloat();
  }
  writeOutput("sum", Variant(sum));
}

} // namespace arithmetic
} // namespace basic
} // namespace units
} // namespace kavrik
