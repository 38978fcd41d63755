#ifndef KAVRIK_UNITS_BASIC_ARITHMETIC_INPUTNAMES_H
#define KAVRIK_UNITS_BASIC_ARITHMETIC_INPUTNAMES_H

namespace kavrik {
namespace units {
namespace basic {
namespace arithmetic {

// The ten operand inputs of the blocks that take many operands, in the order a step reads them.
inline constexpr const char* summands[] = {"s1", "s2", "s3", "s4", "s5", "s6", "s7", "s8", "s9", "s10"};
inline constexpr const char* factors[] = {"f1", "f2", "f3", "f4", "f5", "f6", "f7", "f8", "f9", "f10"};
/// Subtrahends, and the operands of minimum and maximum.
inline constexpr const char* numbered[] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"};

} // namespace arithmetic
} // namespace basic
} // namespace units
} // namespace kavrik

#endif
