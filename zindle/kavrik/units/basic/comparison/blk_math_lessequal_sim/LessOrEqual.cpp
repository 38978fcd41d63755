#include "LessOrEqual.h"

namespace kavrik {
namespace units {
namespace basic {
namespace comparison {

LessOrEqual::LessOrEqual(plugin::simulation::UnitDelegate& delegate) : Comparison(delegate, "lseq") {}

void LessOrEqual::step() {
  compare([](float op1, float op2) { return op1 <= op2; });
}

} // namespace comparison
} // namespace basic
} // namespace units
} // namespace kavrik
