#include "Inequality.h"

#include <cmath>

namespace kavrik {
namespace units {
namespace basic {
namespace comparison {

Inequality::Inequality(plugin::simulation::UnitDelegate& delegate) : Comparison(delegate) {}

void Inequality::step() {
  compare("ineq", [](float op1, float op2) { return std::fabs(op1 - op2) >= equalityTolerance; });
}

} // namespace comparison
} // namespace basic
} // namespace units
} // namespace kavrik
