/*
 * Looks up one element of a float array on each step and always writes a float.
 */
#include "Access.h"

#include <cstdint>

#include "kavrik/units/basic/array/FloatArray.h"

namespace kavrik {
namespace units {
namespace basic {
namespace array {

Access::Access(plugin::simulation::UnitDelegate& delegate)
    : Unit(delegate, plugin::simulation::STEP_ON_CHANGE) {}

void Access::step() {
  const FloatArray::Array array = FloatArray::convert(read(_array));
  const std::int64_t index = FloatArray::zeroBasedIndex(read(_index).toInt());
  // Only the upper bound needs a test, because positions below 1 have already become 0.
  const float value = index < array.size() ? array.at(static_cast<int>(index)) : 0.0f;
  write(_value, Variant(value));
}

} // namespace array
} // namespace basic
} // namespace units
} // namespace kavrik
