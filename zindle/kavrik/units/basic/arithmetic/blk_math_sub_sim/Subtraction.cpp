#include "Subtraction.h"

#include "kavrik/units/basic/arithmetic/InputNames.h"

namespace kavrik {
namespace units {
namespace basic {
namespace arithmetic {

Subtraction::Subtraction(plugin::simulation::UnitDelegate& delegate)
    : Unit(delegate, plugin::simulation::STEP_ON_CHANGE) {}

void Subtraction::step() {
  float difference = readInput("minuend").toFloat();
  for (const char* subtrahend : numbered) {
    difference -= readInput(subtrahend).toFloat();
  }
  writeOutput("difference", Variant(difference));
}

} // namespace arithmetic
} // namespace basic
} // namespace units
} // namespace kavrik
