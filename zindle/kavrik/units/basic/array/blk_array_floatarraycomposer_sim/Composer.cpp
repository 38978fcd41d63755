/*
 * Joins the elements of up to ten inputs into one float array, in port order.
 */
#include "Composer.h"

#include "kavrik/units/BoundPorts.h"
#include "kavrik/units/basic/array/FloatArray.h"

namespace kavrik {
namespace units {
namespace basic {
namespace array {

namespace {
// The order of these names fixes the order of the joined elements.
const char* const INPUT_NAMES[] = {"i1", "i2", "i3", "i4", "i5", "i6", "i7", "i8", "i9", "i10"};
}

Composer::Composer(plugin::simulation::UnitDelegate& delegate)
    : Unit(delegate, plugin::simulation::STEP_ON_CHANGE),
      _inputs(boundPorts(plugin::simulation::INPUT_VARIABLE, INPUT_NAMES)) {}

void Composer::step() {
  FloatArray::Array result;
  for (plugin::simulation::BoundVariable& port : _inputs) {
    const Variant input = read(port);
    // An empty input adds no element: {1, 2}, empty and {3} give {1, 2, 3}.
    if (input.isEmpty()) {
      continue;
    }
    for (float element : FloatArray::convert(input)) {
      result.append(element);
    }
  }
  // Written even when no input supplied anything; the result is then an empty array.
  write(_array, Variant(result));
}

} // namespace array
} // namespace basic
} // namespace units
} // namespace kavrik
