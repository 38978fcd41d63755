#include "Equality.h"

#include <cmath>

namespace kavrik {
namespace units {
namespace basic {
namespace comparison {

Equality::Equality(plugin::simulation::UnitDelegate& delegate) : Comparison(delegate, "eq") {}

void Equality::step() {
  compare([](float op1, float op2) { return std::fabs(op1 - op2) < equalityTolerance; });
}

} // namespace comparison
} // namespace basic
} // namespace units
} // namespace kavrik
