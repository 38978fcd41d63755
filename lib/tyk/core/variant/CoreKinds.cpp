/*
 * Maps C++ types to the library's kinds and converts values among them. Numbers travel through
 * Number: readNumber widens a variant to 64-bit signed, 64-bit unsigned or double, and makeNumber
 * narrows that into the target kind with a range check for integers. convertBuiltin chooses the
 * path by source kind, then by target kind, and sends text and single-element vector conversions
 * through the same pair. The output variant is assigned only on success, so a caller's value
 * survives a refused conversion.
 */
#include "tyk/core/variant/CoreKinds.h"

#include <cctype>
#include <cmath>
#include <cstring>
#include <limits>

#include "tyk/core/StringList.h"
#include "tyk/core/TextForms.h"

namespace tyk {
namespace core {
namespace variant {
namespace detail {

namespace {

struct KindEntry {
  const std::type_info* type;
  Kind kind;
};

// Both lookups scan this table from the top, so entries near the front are found soonest. A type
// without an entry resolves to Unknown, which convertBuiltin refuses. Types of equal width, such
// as long and long long, still need separate entries because their type objects differ.
const KindEntry kKinds[] = {
    {&typeid(float), Kind::Float},
    {&typeid(int), Kind::Int},
    {&typeid(double), Kind::Double},
    {&typeid(bool), Kind::Bool},
    {&typeid(unsigned int), Kind::UInt},
    {&typeid(std::string), Kind::String},
    {&typeid(Vector<float>), Kind::FloatVector},
    {&typeid(Vector<int>), Kind::IntVector},
    {&typeid(char), Kind::Char},
    {&typeid(signed char), Kind::SChar},
    {&typeid(unsigned char), Kind::UChar},
    {&typeid(short), Kind::Short},
    {&typeid(unsigned short), Kind::UShort},
    {&typeid(long), Kind::Long},
    {&typeid(unsigned long), Kind::ULong},
    {&typeid(long long), Kind::LongLong},
    {&typeid(unsigned long long), Kind::ULongLong},
    {&typeid(tyk::core::StringList), Kind::StringList},
};

template <class T> bool fitsSigned(long long v) {
  return v >= static_cast<long long>(std::numeric_limits<T>::min()) &&
         v <= static_cast<long long>(std::numeric_limits<T>::max());
}

// Also serves a signed T when the source is unsigned: its maximum is positive and converts
// exactly, so 200 is refused for signed char because 200 > 127.
template <class T> bool fitsUnsigned(unsigned long long v) {
  return v <= static_cast<unsigned long long>(std::numeric_limits<T>::max());
}

// Integer value of a number when it has one that T can hold exactly after
// truncation toward zero; NaN, infinities and out-of-range values fail.
template <class T> bool toInteger(const Number& n, T& out) {
  if (n.cls == Number::Signed) {
    // The sign must be tested before fitsUnsigned, whose parameter would turn -1 into
    // 18446744073709551615 and accept it for a 64-bit T. The trait also settles plain char, whose
    // signedness depends on the platform.
    if (std::is_signed<T>::value ? !fitsSigned<T>(n.i) : (n.i < 0 || !fitsUnsigned<T>(n.i))) {
      return false;
    }
    out = static_cast<T>(n.i);
    return true;
  }
  if (n.cls == Number::Unsigned) {
    if (!fitsUnsigned<T>(n.u)) {
      return false;
    }
    out = static_cast<T>(n.u);
    return true;
  }
  // NaN has to be stopped here: both range comparisons below are false for it, and the cast would
  // then be undefined.
  if (!std::isfinite(n.f)) {
    return false;
  }
  // Truncating before the range test lets 255.9 fit unsigned char as 255, and -0.5 fit an unsigned
  // type as 0.
  const double t = std::trunc(n.f);
  // Bounds as doubles: min is exact; max + 1 is a power of two and exact.
  const double lo = static_cast<double>(std::numeric_limits<T>::min());
  // digits leaves out the sign bit, so int gives 2^31 = 2147483648.0. The bound is exclusive
  // because the 64-bit maxima have no exact double: they round up to the power of two, and a <=
  // test would let that value through.
  const double hiExclusive = std::ldexp(1.0, std::numeric_limits<T>::digits);
  if (t < lo || t >= hiExclusive) {
    return false;
  }
  out = static_cast<T>(t);
  return true;
}

template <class T> bool makeInteger(const Number& n, Variant& out) {
  T value = 0;
  if (!toInteger(n, value)) {
    return false;
  }
  out = Variant(value);
  return true;
}

// Expects n as readNumber filled it for the same kind k, since k decides which member is read.
std::string numberText(Kind k, const Number& n) {
  if (k == Kind::Bool) {
    return n.u ? "true" : "false";
  }
  if (k == Kind::Float) {
    // Narrowing back loses nothing, as the value came from a float. As a double, 0.1f would need
    // digits such as 0.10000000149011612.
    return toRoundTripString(static_cast<float>(n.f));
  }
  if (k == Kind::Double) {
    return toRoundTripString(n.f);
  }
  // The character kinds come out as numbers too, so 'A' becomes "65".
  return n.cls == Number::Signed ? std::to_string(n.i) : std::to_string(n.u);
}

// The casts to unsigned char matter because isspace is undefined for negative char values. For
// all-blank text b reaches e, the second loop does not run, and the result is empty.
std::string trimmed(const std::string& s) {
  std::size_t b = 0;
  std::size_t e = s.size();
  while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) {
    ++b;
  }
  while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) {
    --e;
  }
  return s.substr(b, e - b);
}

// k selects how the text is read, but an integer kind's range is left to makeNumber: "300" for
// UChar parses here and is refused there. Only cls and the member it names are set, so callers
// must not read the others.
bool parseNumber(Kind k, const std::string& text, Number& n) {
  const std::string t = trimmed(text);
  if (k == Kind::Bool) {
    std::string lower;
    for (char c : t) {
      lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    n.cls = Number::Unsigned;
    if (lower == "true") {
      n.u = 1;
      return true;
    }
    if (lower == "false") {
      n.u = 0;
      return true;
    }
    long long v = 0;
    if (!tyk::core::readNumber(t, v)) {
      return false;
    }
    // Any nonzero integer counts as true, so a parsed 5 is stored as 1.
    n.u = v != 0;
    return true;
  }
  // Reading directly as float rounds once; going through double could round twice. Widening into
  // n.f is exact, so makeNumber gets the same float back.
  if (k == Kind::Float) {
    float v = 0;
    if (!tyk::core::readNumber(t, v)) {
      return false;
    }
    n.cls = Number::Floating;
    n.f = v;
    return true;
  }
  if (k == Kind::Double) {
    double v = 0;
    if (!tyk::core::readNumber(t, v)) {
      return false;
    }
    n.cls = Number::Floating;
    n.f = v;
    return true;
  }
  // A leading minus selects the signed reader; other text goes to the unsigned one, so the upper
  // half of the unsigned 64-bit range stays reachable. "-5" for UInt parses here and then fails in
  // makeNumber.
  if (!t.empty() && t[0] == '-') {
    long long v = 0;
    if (!tyk::core::readNumber(t, v)) {
      return false;
    }
    n.cls = Number::Signed;
    n.i = v;
    return true;
  }
  unsigned long long v = 0;
  if (!tyk::core::readNumber(t, v)) {
    return false;
  }
  n.cls = Number::Unsigned;
  n.u = v;
  return true;
}

// T must be the C++ type of elementKind, because the element is read back as T. The result has one
// element: 3.7 becomes the int vector (3), while 3e9 does not fit int and fails.
template <class T> bool vectorFromNumber(Kind elementKind, const Number& n, Variant& out) {
  Variant element;
  if (!makeNumber(elementKind, n, element)) {
    return false;
  }
  Vector<T> v;
  v.append(element.get<T>());
  out = Variant(v);
  return true;
}

// Only the first element counts: (2.9 7) converted to Int gives 2. An empty vector has no number
// to give and fails.
template <class T> bool numberFromVector(const Variant& v, Kind elementKind, Kind to, Variant& out) {
  const Vector<T> vec = v.get<Vector<T>>();
  if (vec.isEmpty()) {
    return false;
  }
  Number n;
  if (!readNumber(Variant(vec.at(0)), elementKind, n)) {
    return false;
  }
  return makeNumber(to, n, out);
}

} // namespace

// The view points into the type's own name, so nothing is copied. A registry that stores the key
// makes its own string.
std::string_view typeName(const std::type_info& type) {
  const char* name = type.name();
  if (*name == '*') {
    ++name;
  }
  return std::string_view(name);
}

// Tries object addresses first, which costs one pointer comparison per entry, and falls back to
// type equality only when none matches.
Kind kindOf(const std::type_info& type) {
  for (const KindEntry& e : kKinds) {
    if (e.type == &type) {
      return e.kind;
    }
  }
  // Type objects of other libraries compare by name, which costs a string
  // comparison per entry; remember the last such type per thread so values
  // of foreign kinds (images) are not looked up again on every comparison.
  thread_local const std::type_info* lastType = nullptr;
  // Being per thread, the remembered pair needs no lock; the null type cannot match before the
  // first full search has filled it.
  thread_local Kind lastKind = Kind::Unknown;
  if (lastType == &type) {
    return lastKind;
  }
  Kind found = Kind::Unknown;
  for (const KindEntry& e : kKinds) {
    if (*e.type == type) {
      found = e.kind;
      break;
    }
  }
  lastType = &type;
  lastKind = found;
  return found;
}

// Expects a name in the form typeName returns, such as the keys of the operator tables in Math.
Kind kindOfName(std::string_view name) {
  for (const KindEntry& e : kKinds) {
    if (typeName(*e.type) == name) {
      return e.kind;
    }
  }
  return Kind::Unknown;
}

// Depends on the declaration order of Kind: a new numeric kind must stand between Bool and Double,
// and other kinds outside that range.
bool isNumeric(Kind k) { return k >= Kind::Bool && k <= Kind::Double; }

// Integers beyond 2^53 may round: 9007199254740993 becomes 9007199254740992.
double asDouble(const Number& n) {
  switch (n.cls) {
  case Number::Signed:
    return static_cast<double>(n.i);
  case Number::Unsigned:
    return static_cast<double>(n.u);
  default:
    return n.f;
  }
}

// k must be the kind of the value v holds. The members are cleared first so that those cls does
// not name read as zero; for a non-numeric kind cls stays unset.
bool readNumber(const Variant& v, Kind k, Number& n) {
  n.i = 0;
  n.u = 0;
  n.f = 0.0;
  switch (k) {
  case Kind::Bool:
    n.cls = Number::Unsigned;
    n.u = v.get<bool>() ? 1 : 0;
    n.i = static_cast<long long>(n.u);
    return true;
  case Kind::Char:
    n.cls = Number::Signed;
    n.i = v.get<char>();
    return true;
  case Kind::SChar:
    n.cls = Number::Signed;
    n.i = v.get<signed char>();
    return true;
  case Kind::UChar:
    n.cls = Number::Unsigned;
    n.u = v.get<unsigned char>();
    return true;
  case Kind::Short:
    n.cls = Number::Signed;
    n.i = v.get<short>();
    return true;
  case Kind::UShort:
    n.cls = Number::Unsigned;
    n.u = v.get<unsigned short>();
    return true;
  case Kind::Int:
    n.cls = Number::Signed;
    n.i = v.get<int>();
    return true;
  case Kind::UInt:
    n.cls = Number::Unsigned;
    n.u = v.get<unsigned int>();
    return true;
  case Kind::Long:
    n.cls = Number::Signed;
    n.i = v.get<long>();
    return true;
  case Kind::ULong:
    n.cls = Number::Unsigned;
    n.u = v.get<unsigned long>();
    return true;
  case Kind::LongLong:
    n.cls = Number::Signed;
    n.i = v.get<long long>();
    return true;
  case Kind::ULongLong:
    n.cls = Number::Unsigned;
    n.u = v.get<unsigned long long>();
    return true;
  case Kind::Float:
    n.cls = Number::Floating;
    n.f = v.get<float>();
    return true;
  case Kind::Double:
    n.cls = Number::Floating;
    n.f = v.get<double>();
    return true;
  default:
    return false;
  }
}

bool makeNumber(Kind k, const Number& n, Variant& out) {
  switch (k) {
  case Kind::Bool:
    // Tests for nonzero without truncating, so 0.5 is true, and so is NaN, which compares unequal
    // to zero.
    out = Variant(n.cls == Number::Floating ? n.f != 0.0 : (n.cls == Number::Signed ? n.i != 0 : n.u != 0));
    return true;
  case Kind::Char:
    return makeInteger<char>(n, out);
  case Kind::SChar:
    return makeInteger<signed char>(n, out);
  case Kind::UChar:
    return makeInteger<unsigned char>(n, out);
  case Kind::Short:
    return makeInteger<short>(n, out);
  case Kind::UShort:
    return makeInteger<unsigned short>(n, out);
  case Kind::Int:
    return makeInteger<int>(n, out);
  case Kind::UInt:
    return makeInteger<unsigned int>(n, out);
  case Kind::Long:
    return makeInteger<long>(n, out);
  case Kind::ULong:
    return makeInteger<unsigned long>(n, out);
  case Kind::LongLong:
    return makeInteger<long long>(n, out);
  case Kind::ULongLong:
    return makeInteger<unsigned long long>(n, out);
  case Kind::Float:
    out = Variant(static_cast<float>(asDouble(n)));
    return true;
  case Kind::Double:
    out = Variant(asDouble(n));
    return true;
  default:
    return false;
  }
}

// Numeric kinds also convert to themselves, but a non-numeric kind to itself returns false, so
// callers must deal with identical kinds beforehand.
bool convertBuiltin(const Variant& v, Kind from, Kind to, Variant& out) {
  if (from == Kind::Unknown || to == Kind::Unknown) {
    return false;
  }
  if (isNumeric(from)) {
    Number n;
    // The result can be ignored because readNumber has a case for each kind isNumeric accepts.
    readNumber(v, from, n);
    if (isNumeric(to)) {
      return makeNumber(to, n, out);
    }
    switch (to) {
    case Kind::String:
      out = Variant(numberText(from, n));
      return true;
    case Kind::FloatVector:
      return vectorFromNumber<float>(Kind::Float, n, out);
    case Kind::IntVector:
      return vectorFromNumber<int>(Kind::Int, n, out);
    default:
      return false;
    }
  }
  if (from == Kind::String) {
    const std::string text = v.get<std::string>();
    if (isNumeric(to)) {
      Number n;
      return parseNumber(to, text, n) && makeNumber(to, n, out);
    }
    bool ok = false;
    switch (to) {
    case Kind::FloatVector: {
      Vector<float> r = vectorFromString<float>(text, &ok);
      if (ok) {
        out = Variant(r);
      }
      return ok;
    }
    case Kind::IntVector: {
      Vector<int> r = vectorFromString<int>(text, &ok);
      if (ok) {
        out = Variant(r);
      }
      return ok;
    }
    case Kind::StringList: {
      StringList r = StringList::fromString(text, &ok);
      if (ok) {
        out = Variant(r);
      }
      return ok;
    }
    default:
      return false;
    }
  }
  if (from == Kind::FloatVector) {
    // Handled before the vector is fetched below, since numberFromVector fetches it itself.
    if (isNumeric(to)) {
      return numberFromVector<float>(v, Kind::Float, to, out);
    }
    const Vector<float> vec = v.get<Vector<float>>();
    if (to == Kind::String) {
      out = Variant(vectorToString(vec));
      return true;
    }
    if (to == Kind::IntVector) {
      Vector<int> r;
      for (float f : vec) {
        Number n;
        n.cls = Number::Floating;
        n.f = f;
        int i = 0;
        // One element that does not fit refuses the whole vector: (1.9 -2.9) gives (1 -2), but a
        // NaN or 3e9 anywhere gives no result. An empty vector converts to an empty one.
        if (!toInteger(n, i)) {
          return false;
        }
        r.append(i);
      }
      out = Variant(r);
      return true;
    }
    return false;
  }
  if (from == Kind::IntVector) {
    if (isNumeric(to)) {
      return numberFromVector<int>(v, Kind::Int, to, out);
    }
    const Vector<int> vec = v.get<Vector<int>>();
    if (to == Kind::String) {
      out = Variant(vectorToString(vec));
      return true;
    }
    if (to == Kind::FloatVector) {
      Vector<float> r;
      for (int i : vec) {
        // Float holds integers exactly up to 2^24; beyond that they may round, as 16777217 does to
        // 16777216.
        r.append(static_cast<float>(i));
      }
      out = Variant(r);
      return true;
    }
    return false;
  }
  if (from == Kind::StringList && to == Kind::String) {
    out = Variant(StringList::toString(v.get<StringList>()));
    return true;
  }
  return false;
}

} // namespace detail
} // namespace variant
} // namespace core
} // namespace tyk
