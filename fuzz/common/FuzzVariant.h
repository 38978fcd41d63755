#ifndef FUZZ_COMMON_FUZZVARIANT_H
#define FUZZ_COMMON_FUZZVARIANT_H

#include <cstddef>
#include <cstdint>

#include "FuzzBytes.h"
#include "tyk/core/variant/Variant.h"

namespace fuzz {

/// How many plain kinds plainVariant makes.
const int PlainKinds = 7;

/// A variant of a plain kind made from the bytes, `kind` (0 to PlainKinds - 1) choosing it: empty,
/// a 32-bit integer, an unsigned one, a float, a double (NaN and infinities included), a boolean,
/// or a text of fewer than `textLimit` bytes (a length byte first).
inline tyk::core::variant::Variant plainVariant(FuzzBytes& bytes, int kind, std::size_t textLimit) {
  typedef tyk::core::variant::Variant Variant;
  switch (kind) {
  case 1:
    return Variant(bytes.value<std::int32_t>());
  case 2:
    return Variant(bytes.value<std::uint32_t>());
  case 3:
    return Variant(bytes.value<float>());
  case 4:
    return Variant(bytes.value<double>());
  case 5:
    return Variant(bytes.byte() % 2 == 1);
  case 6:
    return Variant(bytes.text(bytes.byte() % textLimit));
  default:
    return Variant();
  }
}

} // namespace fuzz

#endif
