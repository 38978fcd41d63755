/*
 * Reads the value, then the count, as integers and leaves sign filling and count wrapping to
 * shiftRight: -8 by 1 gives -4, -1 by 31 stays -1.
 */
#include "BitwiseShiftRight.h"

#include "kavrik/units/basic/bitwise/Bits.h"

namespace kavrik {
namespace units {
namespace basic {
namespace bitwise {

BitwiseShiftRight::BitwiseShiftRight(plugin::simulation::UnitDelegate& delegate)
    : Unit(delegate, plugin::simulation::STEP_ON_CHANGE) {}

void BitwiseShiftRight::step() {
  const std::int32_t input = read(_input).toInt();
  const std::int32_t shift = read(_shift).toInt();
  write(_result, Variant(shiftRight(input, shift)));
}

} // namespace bitwise
} // namespace basic
} // namespace units
} // namespace kavrik
