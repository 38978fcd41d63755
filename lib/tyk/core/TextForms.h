#ifndef TYK_CORE_TEXTFORMS_H
#define TYK_CORE_TEXTFORMS_H

#include <cctype>
#include <charconv>
#include <ios>
#include <istream>
#include <ostream>
#include <sstream>
#include <string>
#include <type_traits>

#include "tyk/core/Circle.h"
#include "tyk/core/Color.h"
#include "tyk/core/Exception.h"
#include "tyk/core/Line.h"
#include "tyk/core/Point.h"
#include "tyk/core/StringList.h"
#include "tyk/core/Vector.h"

namespace tyk {
namespace core {

/// Stream form of a vector: "(", the elements separated by " ", ")".
template <class T>
std::ostream& operator<<(std::ostream& os, const Vector<T>& v) {
  os << '(';
  bool first = true;
  for (typename Vector<T>::const_iterator it = v.begin(); it != v.end(); ++it) {
    if (!first) {
      os << ' ';
    }
    first = false;
    os << *it;
  }
  os << ')';
  return os;
}

/// The float instance lives in the core library.
std::ostream& operator<<(std::ostream& os, const Vector<float>& v);

/// Reads the stream form, appending to v. Elements read before a failure stay
/// (a failed number reads as 0 and ends the loop); a text without "(" fails
/// at once and appends nothing.
template <class T>
std::istream& operator>>(std::istream& is, Vector<T>& v) {
  char c = 0;
  if (!(is >> c) || c != '(') {
    is.setstate(std::ios_base::failbit);
    return is;
  }
  while (is.good()) {
    if (!(is >> c)) {
      break;
    }
    if (c == ')') {
      break;
    }
    is.putback(c);
    T element = T();
    is >> element;
    v.append(element);
  }
  return is;
}

/// Shortest text that reads back to exactly the same float ("0.1", "1e+06").
std::string toRoundTripString(float value);
/// Shortest text that reads back to exactly the same double.
std::string toRoundTripString(double value);

/// Reads a whole token as a number: no leading or trailing characters, "inf"
/// and "nan" accepted for floating types. Returns false when unreadable or
/// out of range.
template <class T>
bool readNumber(const std::string& token, T& out) {
  static_assert(std::is_arithmetic<T>::value, "readNumber needs a number type");
  const char* first = token.data();
  const char* last = token.data() + token.size();
  if (first != last && *first == '+') {
    ++first;
    if (first != last && (*first == '-' || *first == '+')) {
      return false;
    }
  }
  if (first == last) {
    return false;
  }
  T value{};
  std::from_chars_result r = std::from_chars(first, last, value);
  if (r.ec != std::errc() || r.ptr != last) {
    return false;
  }
  out = value;
  return true;
}

namespace detail {
/// Splits the inside of a "( ... )" text into tokens; false without the
/// parentheses or with text after the closing one.
bool vectorTokens(const std::string& text, std::vector<std::string>& tokens);
} // namespace detail

/// Persisted text form of a number vector: the stream form with every element
/// in its shortest round-trip form, so reading it back gives the same vector.
template <class T>
std::string vectorToString(const Vector<T>& v) {
  std::string out = "(";
  bool first = true;
  for (typename Vector<T>::const_iterator it = v.begin(); it != v.end(); ++it) {
    if (!first) {
      out += ' ';
    }
    first = false;
    if constexpr (std::is_floating_point<T>::value) {
      out += toRoundTripString(*it);
    } else {
      out += std::to_string(*it);
    }
  }
  out += ')';
  return out;
}

/// Strict reader of the persisted form of a number vector: every element must
/// read completely. On failure ok (may be null) is false and the result empty.
template <class T>
Vector<T> vectorFromString(const std::string& text, bool* ok = 0) {
  if (ok) {
    *ok = true;
  }
  std::vector<std::string> tokens;
  Vector<T> result;
  bool good = detail::vectorTokens(text, tokens);
  for (std::size_t i = 0; good && i < tokens.size(); ++i) {
    T value{};
    good = readNumber(tokens[i], value);
    if (good) {
      result.append(value);
    }
  }
  if (!good) {
    if (ok) {
      *ok = false;
    }
    return Vector<T>();
  }
  return result;
}

/// Friendly form for tables: the stream form without its parentheses, six
/// significant digits for floats ("0.5 1e+06").
template <class T>
std::string vectorToFriendlyString(const Vector<T>& v) {
  std::ostringstream os;
  os << v;
  std::string s = os.str();
  std::size_t b = 0;
  while (b < s.size() && (s[b] == '(' || s[b] == ' ')) {
    ++b;
  }
  std::size_t e = s.size();
  while (e > b && (s[e - 1] == ')' || s[e - 1] == ' ')) {
    --e;
  }
  return s.substr(b, e - b);
}

/// Tolerant friendly reader for display paths: an unreadable element reads as
/// 0 and ends the vector ("1 x 3" gives 1, 0). Never reports failure.
template <class T>
Vector<T> vectorFromFriendlyString(std::string text) {
  text.insert(text.begin(), '(');
  text.push_back(')');
  std::istringstream is(text);
  Vector<T> v;
  is >> v;
  return v;
}

/// Checked friendly reader for text that is stored: every element must read
/// completely, otherwise ok is set false and an empty vector comes back.
template <class T>
Vector<T> vectorFromFriendlyString(const std::string& text, bool* ok) {
  return vectorFromString<T>("(" + text + ")", ok);
}

/// Reads one T from text with the given manipulator; leading white space is
/// skipped and anything after the value is ignored. Throws "Bad conversion".
template <class T>
T fromString(const std::string& text, std::ios_base& (*manipulator)(std::ios_base&) = std::dec) {
  std::istringstream is(text);
  T value{};
  manipulator(is);
  is >> value;
  if (is.fail()) {
    throw Exception("Bad conversion");
  }
  return value;
}

/// Text form of a line: "x0;y0;x1;y1".
static inline std::string toStdString(const Line& line) {
  return std::to_string(line.x0()) + ";" + std::to_string(line.y0()) + ";" + std::to_string(line.x1()) + ";" +
         std::to_string(line.y1());
}

inline StringList stringListFromString(const std::string& text) { return StringList::fromString(text); }
inline std::string toString(const StringList& list) { return StringList::toString(list); }

} // namespace core
} // namespace tyk

#endif
