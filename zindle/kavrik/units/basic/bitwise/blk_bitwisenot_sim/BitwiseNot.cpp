/*
 * Reads the operand as a 32-bit integer, flips its bits and writes an integer back, so 0 gives -1
 * and INT_MIN gives INT_MAX.
 */
#include "BitwiseNot.h"

#include <cstdint>

namespace kavrik {
namespace units {
namespace basic {
namespace bitwise {

BitwiseNot::BitwiseNot(plugin::simulation::UnitDelegate& delegate)
    : Unit(delegate, plugin::simulation::STEP_ON_CHANGE) {}

void BitwiseNot::step() {
  const std::int32_t operand = read(_operand).toInt();
  write(_result, Variant(static_cast<std::int32_t>(~operand)));
}

} // namespace bitwise
} // namespace basic
} // namespace units
} // namespace kavrik
