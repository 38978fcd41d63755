#ifndef KAVRIK_UNITS_BASIC_BITWISE_BITWISEOR_H
#define KAVRIK_UNITS_BASIC_BITWISE_BITWISEOR_H

#include <cstdint>
#include <functional>

#include "kavrik/units/basic/bitwise/BinaryBitwise.h"

namespace kavrik {
namespace units {
namespace basic {
namespace bitwise {

/// "result" = "op1" OR "op2", bit by bit.
class BitwiseOr : public BinaryBitwise<std::bit_or<std::int32_t>> {
public:
  explicit BitwiseOr(plugin::simulation::UnitDelegate& delegate);
};

} // namespace bitwise
} // namespace basic
} // namespace units
} // namespace kavrik

#endif
