#ifndef KAVRIK_UNITS_BASIC_BITWISE_BITWISEEXCLUSIVEOR_H
#define KAVRIK_UNITS_BASIC_BITWISE_BITWISEEXCLUSIVEOR_H

#include <cstdint>
#include <functional>

#include "kavrik/units/basic/bitwise/BinaryBitwise.h"

namespace kavrik {
namespace units {
namespace basic {
namespace bitwise {

/// "result" = "op1" exclusive-or "op2", bit by bit.
class BitwiseExclusiveOr : public BinaryBitwise<std::bit_xor<std::int32_t>> {
public:
  explicit BitwiseExclusiveOr(plugin::simulation::UnitDelegate& delegate);
};

} // namespace bitwise
} // namespace basic
} // namespace units
} // namespace kavrik

#endif
