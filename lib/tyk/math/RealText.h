#ifndef TYK_MATH_REALTEXT_H
#define TYK_MATH_REALTEXT_H

#include <charconv>
#include <ostream>

#include "tyk/math/Constants.h"

namespace tyk {
namespace math {

/// Index of the stream word that marks a stream as writing reals in their shortest round-trip form.
inline int roundTripWordIndex() {
  static const int index = std::ios_base::xalloc();
  return index;
}

/// Manipulator: the vector and pose writers on this stream then write each real with the fewest
/// digits that read back to the same value, so persisted text reads back to an equal value.
/// Without it they use the stream's own float format (six digits by default).
inline std::ostream& roundTrip(std::ostream& os) {
  os.iword(roundTripWordIndex()) = 1;
  return os;
}

inline bool writesRoundTrip(std::ostream& os) { return os.iword(roundTripWordIndex()) != 0; }

/// Writes x in the stream's float format, or in the shortest round-trip form on a stream marked
/// with roundTrip.
inline void writeReal(std::ostream& os, Real x) {
  if (!writesRoundTrip(os)) {
    os << x;
    return;
  }
  char buffer[32];
  const std::to_chars_result r = std::to_chars(buffer, buffer + sizeof buffer, x);
  os.write(buffer, r.ptr - buffer);
}

} // namespace math
} // namespace tyk

#endif
