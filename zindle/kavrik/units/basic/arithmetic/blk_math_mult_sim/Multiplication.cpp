#include "Multiplication.h"

#include "kavrik/units/basic/arithmetic/InputNames.h"

namespace kavrik {
namespace units {
namespace basic {
namespace arithmetic {

Multiplication::Multiplication(plugin::simulation::UnitDelegate& delegate)
    : Unit(delegate, plugin::simulation::STEP_ON_CHANGE) {}

void Multiplication::step() {
  float product = 1.0f;
  for (const char* factor : factors) {
    product *= readInput(factor).toFloat();
  }
  writeOutput("product", Variant(product));
}

} // namespace arithmetic
} // namespace basic
} // namespace units
} // namespace kavrik
