#include "Less.h"

namespace kavrik {
namespace units {
namespace basic {
namespace comparison {

Less::Less(plugin::simulation::UnitDelegate& delegate) : Comparison(delegate, "ls") {}

void Less::step() {
  compare([](float op1, float op2) { return op1 < op2; });
}

} // namespace comparison
} // namespace basic
} // namespace units
} // namespace kavrik
