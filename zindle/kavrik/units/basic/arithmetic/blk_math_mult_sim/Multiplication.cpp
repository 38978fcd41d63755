/*
 * Multiplies the factor inputs in port order with the shared fold.
 */
#include "Multiplication.h"

#include "kavrik/units/basic/arithmetic/InputNames.h"

namespace kavrik {
namespace units {
namespace basic {
namespace arithmetic {

Multiplication::Multiplication(plugin::simulation::UnitDelegate& delegate)
    : OperandFold(delegate, factors, "product") {}

void Multiplication::step() {
  // The seed must be 1, as a seed of 0 would turn every finite product into zero.
  writeResult(fold(1.0f, 0, [](float product, float factor) { return product * factor; }));
}

} // namespace arithmetic
} // namespace basic
} // namespace units
} // namespace kavrik
