#include "tyk/core/TextForms.h"

namespace tyk {
namespace core {

std::ostream& operator<<(std::ostream& os, const Vector<float>& v) {
  os << '(';
  for (int i = 0; i < v.size(); ++i) {
    if (i > 0) {
      os << ' ';
    }
    os << v.at(i);
  }
  os << ')';
  return os;
}

namespace {
template <class F>
std::string roundTrip(F value) {
  char buf[64];
  std::to_chars_result r = std::to_chars(buf, buf + sizeof(buf), value);
  std::string s(buf, r.ptr);
  // Same exponent style as the stream form ("1e+06", not "1e6").
  std::size_t e = s.find('e');
  if (e != std::string::npos) {
    std::string mantissa = s.substr(0, e);
    std::string exponent = s.substr(e + 1);
    char sign = '+';
    if (!exponent.empty() && (exponent[0] == '-' || exponent[0] == '+')) {
      sign = exponent[0];
      exponent.erase(0, 1);
    }
    if (exponent.size() < 2) {
      exponent.insert(0, 2 - exponent.size(), '0');
    }
    s = mantissa + "e" + sign + exponent;
  }
  return s;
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
    if (i < n && text[i] == '(') {
      return false;
    }
    tokens.push_back(text.substr(start, i - start));
  }
  while (i < n && space(i)) {
    ++i;
  }
  return i == n;
}

} // namespace detail
} // namespace core
} // namespace tyk
