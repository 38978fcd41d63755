#ifndef KAVRIK_UNITS_BASIC_BITWISE_BITS_H
#define KAVRIK_UNITS_BASIC_BITWISE_BITS_H

#include <cstdint>

namespace kavrik {
namespace units {
namespace basic {
namespace bitwise {

// Shifts of 32-bit two's complement words, computed on unsigned words so that no count and no
// operand is undefined behaviour. Only the low five bits of a count are used.

inline unsigned int shiftCount(std::int32_t count) { return static_cast<std::uint32_t>(count) & 31u; }

/// Bits move toward the most significant end, zeros fill in, bits beyond bit 31 are lost.
inline std::int32_t shiftLeft(std::int32_t value, std::int32_t count) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(value) << shiftCount(count));
}

/// Arithmetic shift: the sign bit is copied into the vacated positions.
inline std::int32_t shiftRight(std::int32_t value, std::int32_t count) {
  const std::uint32_t bits = static_cast<std::uint32_t>(value);
  const unsigned int n = shiftCount(count);
  return static_cast<std::int32_t>(value < 0 ? ~(~bits >> n) : bits >> n);
}

} // namespace bitwise
} // namespace basic
} // namespace units
} // namespace kavrik

#endif
