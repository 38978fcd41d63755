#ifndef KAVRIK_UNITS_BASIC_ARRAY_FLOATARRAY_H
#define KAVRIK_UNITS_BASIC_ARRAY_FLOATARRAY_H

#include <cstdint>

#include "tyk/core/Vector.h"
#include "tyk/core/variant/Converter.h"
#include "tyk/core/variant/Variant.h"

namespace kavrik {
namespace units {
namespace basic {
namespace array {

/// What the float array blocks share. Inline, since each block library compiles its own copy.
struct FloatArray {
  typedef tyk::core::Vector<float> Array;

  /// The value converted to a float array by the process-wide conversion registry; empty when the
  /// registry cannot convert it.
  static Array convert(const tyk::core::variant::Variant& value) {
    return tyk::core::variant::Converter::singleton().convert<Array>(value);
  }

  /// A user's 1-based position as a 0-based index, never below 0. Computed in 64 bits, so that no
  /// 32-bit input overflows.
  static std::int64_t zeroBasedIndex(std::int32_t oneBased) {
    const std::int64_t index = static_cast<std::int64_t>(oneBased) - 1;
    return index < 0 ? 0 : index;
  }
};

} // namespace array
} // namespace basic
} // namespace units
} // namespace kavrik

#endif
