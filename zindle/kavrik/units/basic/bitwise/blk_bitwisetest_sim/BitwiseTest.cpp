/*
 * Moves the chosen bit down to position 0 and masks off the rest.
 */
#include "BitwiseTest.h"

#include "kavrik/units/basic/bitwise/Bits.h"

namespace kavrik {
namespace units {
namespace basic {
namespace bitwise {

BitwiseTest::BitwiseTest(plugin::simulation::UnitDelegate& delegate)
    : Unit(delegate, plugin::simulation::STEP_ON_CHANGE) {}

void BitwiseTest::step() {
  std::int32_t bit = read(_bit).toInt();
  // The clamp must precede shiftRight, whose count wraps: unclamped, -1 would test bit 31.
  if (bit < 0) {
    bit = 0;
  }
  const std::int32_t input = read(_input).toInt();
  write(_result, Variant(static_cast<std::int32_t>(shiftRight(input, bit) & 1)));
}

} // namespace bitwise
} // namespace basic
} // namespace units
} // namespace kavrik
