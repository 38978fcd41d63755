#include "Multiplication.h"

#include <iterator>

#include "kavrik/units/basic/arithmetic/InputNames.h"

namespace kavrik {
namespace units {
namespace basic {
namespace arithmetic {

Multiplication::Multiplication(plugin::simulation::UnitDelegate& delegate) : OperandFold(delegate) {}

void Multiplication::step() {
  const float product = fold(1.0f, std::begin(factors), std::end(factors),
                             [](float product, float factor) { return product * factor; });
  writeOutput("product", Variant(product));
}

} // namespace arithmetic
} // namespace basic
} // namespace units
} // namespace kavrik
