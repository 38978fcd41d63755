#ifndef KAVRIK_UNITS_BASIC_BITWISE_BITWISEAND_H
#define KAVRIK_UNITS_BASIC_BITWISE_BITWISEAND_H

#include <cstdint>
#include <functional>

#include "kavrik/units/basic/bitwise/BinaryBitwise.h"

namespace kavrik {
namespace units {
namespace basic {
namespace bitwise {

/// "result" = "op1" AND "op2", bit by bit.
class BitwiseAnd : public BinaryBitwise<std::bit_and<std::int32_t>> {
public:
  explicit BitwiseAnd(plugin::simulation::UnitDelegate& delegate);
};

} // namespace bitwise
} // namespace basic
} // namespace units
} // namespace kavrik

#endif
