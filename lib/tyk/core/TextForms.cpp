/*
 * Holds the non-template parts of the number text forms: the float vector's stream output,
 * shortest round-trip formatting and the tokeniser behind vectorFromString.
 */
#include "tyk/core/TextForms.h"

namespace tyk {
namespace core {

// Naming the template instance is essential: a plain os << v would pick this overload again and
// recurse.
std::ostream& operator<<(std::ostream& os, const Vector<float>& v) { return operator<< <float>(os, v); }

namespace {
// The shortest form already writes exponents as the stream does ("1e+06").
template <class F>
std::string roundTrip(F value) {
  char buf[64];
  const std::to_chars_result r = std::to_chars(buf, buf + sizeof(buf), value);
  // to_chars writes no terminating null, so r.ptr marks the end.
  return std::string(buf, r.ptr);
}
} // namespace

std::string toRoundTripString(float value) { return roundTrip(value); }
std::string toRoundTripString(double value) { return roundTrip(value); }

namespace detail {

bool vectorTokens(const std::string& text, std::vector<std::string>& tokens) {
  std::size_t i = 0;
  const std::size_t n = text.size();
  auto space = [&](std::size_t k) { return std::isspace(static_cast<unsigned char>(text[k])) != 0; };
  while (i < n && space(i)) {
    ++i;
  }
  if (i >= n || text[i] != '(') {
    return false;
  }
  ++i;
  for (;;) {
    while (i < n && space(i)) {
      ++i;
    }
    if (i >= n) {
      return false;
    }
    if (text[i] == ')') {
      ++i;
      break;
    }
    std::size_t start = i;
    while (i < n && !space(i) && text[i] != ')' && text[i] != '(') {
      ++i;
    }
    // An inner "(" is refused, also at a token's start, so no empty token is stored.
    if (i < n && text[i] == '(') {
      return false;
    }
    tokens.push_back(text.substr(start, i - start));
  }
  while (i < n && space(i)) {
    ++i;
  }
  // Only white space may follow the ")": "(1) 2)" fails here.
  return i == n;
}

} // namespace detail
} // namespace core
} // namespace tyk
