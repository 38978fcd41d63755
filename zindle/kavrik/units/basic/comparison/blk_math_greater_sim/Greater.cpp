#include "Greater.h"

namespace kavrik {
namespace units {
namespace basic {
namespace comparison {

Greater::Greater(plugin::simulation::UnitDelegate& delegate) : Comparison(delegate, "gr") {}

void Greater::step() {
  compare([](float op1, float op2) { return op1 > op2; });
}

} // namespace comparison
} // namespace basic
} // namespace units
} // namespace kavrik
