#ifndef KAVRIK_UNITS_BASIC_ARRAY_FLOATARRAY_H
#define KAVRIK_UNITS_BASIC_ARRAY_FLOATARRAY_H

#include <cstdint>

#include "tyk/core/Vector.h"
#include "tyk/core/variant/Variant.h"

namespace kavrik {
namespace units {
namespace basic {
namespace array {

/// What the float array blocks share.
struct FloatArray {
  typedef tyk::core::Vector<float> Array;

  /// The value converted to a float array by the process-wide conversion registry; empty when the
  /// registry cannot convert it.
  static Array convert(const tyk::core::variant::Variant& value);

  /// A user's 1-based position as a 0-based index, never below 0. Computed in 64 bits, so that no
  /// 32-bit input overflows.
  static std::int64_t zeroBasedIndex(std::int32_t oneBased);
};

} // namespace array
} // namespace basic
} // namespace units
} // namespace kavrik

#endif
