#include "Addition.h"

#include <iterator>

#include "kavrik/units/basic/arithmetic/InputNames.h"

namespace kavrik {
namespace units {
namespace basic {
namespace arithmetic {

Addition::Addition(plugin::simulation::UnitDelegate& delegate) : OperandFold(delegate) {}

void Addition::step() {
  const float sum = fold(0.0f, std::begin(summands), std::end(summands),
                         [](float sum, float summand) { return sum + summand; });
  writeOutput("sum", Variant(sum));
}

} // namespace arithmetic
} // namespace basic
} // namespace units
} // namespace kavrik
