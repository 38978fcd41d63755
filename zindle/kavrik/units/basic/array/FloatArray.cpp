/*
 * Converts variants to float arrays through the shared converter and maps 1-based positions to
 * 0-based indexes.
 */
#include "kavrik/units/basic/array/FloatArray.h"

#include "tyk/core/variant/Converter.h"

namespace kavrik {
namespace units {
namespace basic {
namespace array {

FloatArray::Array FloatArray::convert(const tyk::core::variant::Variant& value) {
  return tyk::core::variant::Converter::singleton().convert<Array>(value);
}

// For example, 3 becomes 2, while 1, 0 and -5 all become 0.
std::int64_t FloatArray::zeroBasedIndex(std::int32_t oneBased) {
  const std::int64_t index = static_cast<std::int64_t>(oneBased) - 1;
  return index < 0 ? 0 : index;
}

} // namespace array
} // namespace basic
} // namespace units
} // namespace kavrik
