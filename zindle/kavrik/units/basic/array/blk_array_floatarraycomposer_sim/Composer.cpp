#include "Composer.h"

#include "kavrik/units/basic/array/FloatArray.h"

namespace kavrik {
namespace units {
namespace basic {
namespace array {

namespace {
const char* const INPUT_NAMES[] = {"i1", "i2", "i3", "i4", "i5", "i6", "i7", "i8", "i9", "i10"};
}

Composer::Composer(plugin::simulation::UnitDelegate& delegate)
    : Unit(delegate, plugin::simulation::STEP_ON_CHANGE) {}

void Composer::step() {
  FloatArray::Array result;
  for (const char* name : INPUT_NAMES) {
    const Variant input = readInput(name);
    if (input.isEmpty()) {
      continue;
    }
    for (float element : FloatArray::convert(input)) {
      result.append(element);
    }
  }
  writeOutput("array", Variant(result));
}

} // namespace array
} // namespace basic
} // namespace units
} // namespace kavrik
