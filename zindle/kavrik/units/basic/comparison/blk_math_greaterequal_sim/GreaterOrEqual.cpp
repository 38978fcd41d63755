#include "GreaterOrEqual.h"

namespace kavrik {
namespace units {
namespace basic {
namespace comparison {

GreaterOrEqual::GreaterOrEqual(plugin::simulation::UnitDelegate& delegate) : Comparison(delegate, "greq") {}

void GreaterOrEqual::step() {
  compare([](float op1, float op2) { return op1 >= op2; });
}

} // namespace comparison
} // namespace basic
} // namespace units
} // namespace kavrik
