/*
 * Cuts a run of elements out of a float array on each step, always writing a result, even an empty
 * one.
 */
#include "Decomposer.h"

#include <cstdint>

#include "kavrik/units/basic/array/FloatArray.h"

namespace kavrik {
namespace units {
namespace basic {
namespace array {

Decomposer::Decomposer(plugin::simulation::UnitDelegate& delegate)
    : Unit(delegate, plugin::simulation::STEP_ON_CHANGE) {}

void Decomposer::step() {
  const FloatArray::Array array = FloatArray::convert(read(_array));
  const std::int64_t first = FloatArray::zeroBasedIndex(read(_start).toInt());
  const std::int32_t length = read(_length).toInt();
  FloatArray::Array result;
  if (length > 0) {
    // The end is summed in 64 bits: start 3 with length INT_MAX gives 2 + 2147483647, which
    // overflows 32.
    for (std::int64_t i = first; i < first + length && i < array.size(); ++i) {
      result.append(array.at(static_cast<int>(i)));
    }
  }
  write(_subarray, Variant(result));
}

} // namespace array
} // namespace basic
} // namespace units
} // namespace kavrik
