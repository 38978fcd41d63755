#ifndef TYK_MATH_REALTEXT_H
#define TYK_MATH_REALTEXT_H

#include <cctype>
#include <charconv>
#include <istream>
#include <limits>
#include <ostream>
#include <string>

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

/// Reads a real as `is >> x` does, and also the words that writeReal writes for values that are
/// not finite: "nan", "inf" and "infinity" with an optional sign, in any case. Another word fails
/// the stream and stores 0.
inline std::istream& readReal(std::istream& is, float& x) {
  typedef std::istream::traits_type Traits;
  const auto startsWord = [](Traits::int_type c) { return c == 'n' || c == 'N' || c == 'i' || c == 'I'; };
  const std::istream::sentry sentry(is); // skips white space
  if (!sentry)
    return is;
  const Traits::int_type first = is.peek();
  bool negative = false;
  if (first == '-' || first == '+') {
    is.get();
    if (!startsWord(is.peek())) {
      is.putback(Traits::to_char_type(first));
      return is >> x;
    }
    negative = first == '-';
  } else if (!startsWord(first)) {
    return is >> x;
  }
  std::string word;
  while (Traits::not_eof(is.peek()) && std::isalpha(is.peek()))
    word += static_cast<char>(std::tolower(is.get()));
  if (word == "nan") {
    x = negative ? -std::numeric_limits<float>::quiet_NaN() : std::numeric_limits<float>::quiet_NaN();
  } else if (word == "inf" || word == "infinity") {
    x = negative ? -std::numeric_limits<float>::infinity() : std::numeric_limits<float>::infinity();
  } else {
    x = 0.0f;
    is.setstate(std::ios_base::failbit);
  }
  return is;
}

} // namespace math
} // namespace tyk

#endif
