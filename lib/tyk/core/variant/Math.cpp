/*
 * Does arithmetic and comparison on variants whose kinds may differ. Both first look for a
 * function registered under the operand's type name and otherwise apply built-in rules, which read
 * each value into a Number and work in float, double or 64-bit integers. Comparisons run through
 * answer, compare and order, while notEqual first tries a shortcut for two numbers of the same
 * type. An empty variant means arithmetic had no result; comparisons report the same through ok.
 * No lock is taken here, so registration must not overlap with use on other threads.
 */
#include "tyk/core/variant/Math.h"

#include <cmath>
#include <limits>

#include "tyk/core/variant/CoreKinds.h"

namespace tyk {
namespace core {
namespace variant {

using detail::Kind;
using detail::Number;

namespace {

bool isFloating(Kind k) { return k == Kind::Float || k == Kind::Double; }
bool is64(Kind k) {
  return k == Kind::Long || k == Kind::ULong || k == Kind::LongLong || k == Kind::ULongLong;
}
// Bool and Char are not listed and so count as signed: Bool with UInt computes as Int.
bool isUnsignedKind(Kind k) {
  return k == Kind::UChar || k == Kind::UShort || k == Kind::UInt || k == Kind::ULong || k == Kind::ULongLong;
}

using detail::asDouble;

// Floating arithmetic in F, so single-precision operands compute in single
// precision. False for an operation that has no floating meaning.
template <class F> bool floatingOp(Math::BinaryOperatorType type, F x, F y, F& r) {
  switch (type) {
  case Math::Addition:
    r = x + y;
    return true;
  case Math::Subtraction:
    r = x - y;
    return true;
  case Math::Multiplication:
    r = x * y;
    return true;
  // A zero divisor is no failure here, unlike in integerOp: 1 / 0 gives infinity and 0 / 0 gives
  // NaN.
  case Math::Division:
    r = x / y;
    return true;
  case Math::Modulo:
    // The remainder takes the sign of x: -5 modulo 3 is -2. A zero y gives NaN.
    r = std::fmod(x, y);
    return true;
  default:
    return false;
  }
}

// Result kind of mixed numeric arithmetic: double over float over integers;
// among integers 64-bit over 32-bit, and unsigned only when both are.
Kind resultKind(Kind a, Kind b) {
  if (a == Kind::Double || b == Kind::Double) {
    return Kind::Double;
  }
  // Float wins even over 64-bit integers, so 16777217 plus 0.0f is computed from 16777216.
  if (isFloating(a) || isFloating(b)) {
    return Kind::Float;
  }
  const bool bothUnsigned = isUnsignedKind(a) && isUnsignedKind(b);
  if (is64(a) || is64(b)) {
    return bothUnsigned ? Kind::ULongLong : Kind::LongLong;
  }
  // Smaller kinds are raised to 32 bits, so UChar 200 + 100 is UInt 300. Mixed signedness gives
  // Int: UInt 4000000000 + Int 1 wraps to -294967295.
  return bothUnsigned ? Kind::UInt : Kind::Int;
}

// Integer arithmetic in 64-bit two's complement; overflow wraps rather than
// being undefined. Division and modulo by zero have no result.
bool integerOp(Math::BinaryOperatorType type, bool isUnsigned, const Number& a, const Number& b, Number& r) {
  typedef unsigned long long U;
  // The cast carries a negative value over as its two's complement pattern, so the same unsigned
  // addition, subtraction and multiplication serve both signednesses.
  const U ua = a.cls == Number::Signed ? static_cast<U>(a.i) : a.u;
  const U ub = b.cls == Number::Signed ? static_cast<U>(b.i) : b.u;
  r.cls = isUnsigned ? Number::Unsigned : Number::Signed;
  U result = 0;
  switch (type) {
  case Math::Addition:
    result = ua + ub;
    break;
  case Math::Subtraction:
    result = ua - ub;
    break;
  case Math::Multiplication:
    result = ua * ub;
    break;
  case Math::Division:
  case Math::Modulo:
    // Must come before either branch divides, since integer division by zero is undefined.
    if (ub == 0) {
      return false;
    }
    if (isUnsigned) {
      result = type == Math::Division ? ua / ub : ua % ub;
    } else {
      // Division and remainder depend on the sign, so the bits are viewed as signed again. An
      // unsigned operand above the signed maximum turns negative here: 18446744073709551615
      // divided by Int 2 is -1 / 2 = 0.
      const long long sa = static_cast<long long>(ua);
      const long long sb = static_cast<long long>(ub);
      if (sb == -1) {
        // Avoids the trap of the most negative value divided by -1.
        result = type == Math::Division ? U(0) - ua : 0;
      } else {
        // Truncates toward zero: -7 / 2 is -3 and -7 % 2 is -1.
        result = static_cast<U>(type == Math::Division ? sa / sb : sa % sb);
      }
    }
    break;
  default:
    return false;
  }
  // Both members receive the same bits, which lets makeIntegerResult read r.u whatever the
  // signedness.
  r.u = result;
  r.i = static_cast<long long>(result);
  return true;
}

// Narrowing of a wrapped 64-bit result to a 32-bit kind keeps the low bits.
Variant makeIntegerResult(Kind k, const Number& r) {
  switch (k) {
  case Kind::UInt:
    return Variant(static_cast<unsigned int>(r.u));
  case Kind::Int:
    // The step through unsigned int drops the upper half first: 2147483647 + 1 is 0x80000000 in 64
    // bits and becomes -2147483648.
    return Variant(static_cast<int>(static_cast<unsigned int>(r.u)));
  case Kind::ULongLong:
    return Variant(static_cast<unsigned long long>(r.u));
  // LongLong is the one integer kind from resultKind left for this case.
  default:
    return Variant(static_cast<long long>(r.u));
  }
}

} // namespace

// Built on first use; the language guarantees one initialization even when several threads arrive
// together.
Math& Math::singleton() {
  static Math instance;
  return instance;
}

// The index maps hold pointers to this object's own tables, so it must stay where it was built.
// The loop bounds rely on the enum values running from 0 to 2 and from 0 to 6, the same numbers
// binary and compare use as array subscripts.
Math::Math() {
  for (int i = 0; i < 3; ++i) {
    _compareIndex[static_cast<CompareType>(i)] = &_compareTables[i];
  }
  _unaryIndex[Negation] = &_unaryTable;
  for (int i = 0; i < 7; ++i) {
    _binaryIndex[static_cast<BinaryOperatorType>(i)] = &_binaryTables[i];
  }
}

Math::~Math() {}

void Math::init() {}

// Empties the tables but leaves the index maps, so functions can be registered again afterwards.
// The equality flag falls with the tables because it describes their contents.
void Math::done() {
  for (CompareTable& t : _compareTables) {
    t.clear();
  }
  _numberEqualityRegistered = false;
  _unaryTable.clear();
  for (BinaryTable& t : _binaryTables) {
    t.clear();
  }
}

// The key is the left operand's type alone. Registering again replaces the earlier function, and
// an empty one brings the built-in rules back, since binary skips it.
void Math::registerBinaryOperator_i(BinaryOperatorType type, const std::type_info& kind,
                                    const BinaryFunction& function) {
  auto it = _binaryIndex.find(type);
  if (it != _binaryIndex.end()) {
    (*it->second)[std::string(detail::typeName(kind))] = function;
  }
}

void Math::registerCompare_i(CompareType type, const std::type_info& kind, const CompareFunction& function) {
  auto it = _compareIndex.find(type);
  if (it != _compareIndex.end()) {
    (*it->second)[std::string(detail::typeName(kind))] = function;
  }
  if (type == Equal) {
    // Looked at again on every registration (an empty function withdraws one); registrations
    // happen at start-up, comparisons at step rate.
    _numberEqualityRegistered = false;
    // Withdrawn entries remain in the table as empty functions, hence the test of entry.second. A
    // full recount is needed because withdrawing one numeric function may leave another in place.
    for (const auto& entry : _compareTables[Equal]) {
      if (entry.second && detail::isNumeric(detail::kindOfName(entry.first))) {
        _numberEqualityRegistered = true;
      }
    }
  }
}

Variant Math::binary(BinaryOperatorType type, const Variant& a, const Variant& b) const {
  if (a.isEmpty() || b.isEmpty()) {
    return Variant();
  }
  const BinaryTable& table = _binaryTables[type];
  if (!table.empty()) {
    // Only the type of a is looked up, so a registered function may receive b of any kind and has
    // to check it. What it returns is final, even when empty; the built-in rules are not tried
    // after it.
    auto fn = table.find(detail::typeName(a.type()));
    if (fn != table.end() && fn->second) {
      return fn->second(a, b);
    }
  }
  const Kind ka = detail::kindOf(a.type());
  const Kind kb = detail::kindOf(b.type());
  if (!detail::isNumeric(ka) || !detail::isNumeric(kb)) {
    return Variant();
  }
  Number na;
  Number nb;
  detail::readNumber(a, ka, na);
  detail::readNumber(b, kb, nb);
  const Kind rk = resultKind(ka, kb);
  if (rk == Kind::Float) {
    float r = 0.0f;
    return floatingOp(type, static_cast<float>(asDouble(na)), static_cast<float>(asDouble(nb)), r)
               ? Variant(r)
               : Variant();
  }
  if (rk == Kind::Double) {
    double r = 0.0;
    return floatingOp(type, asDouble(na), asDouble(nb), r) ? Variant(r) : Variant();
  }
  Number r;
  // Fails for a zero divisor and for operator types without built-in integer arithmetic.
  if (!integerOp(type, rk == Kind::UInt || rk == Kind::ULongLong, na, nb, r)) {
    return Variant();
  }
  return makeIntegerResult(rk, r);
}

Variant Math::addition(const Variant& a, const Variant& b) const { return binary(Addition, a, b); }
Variant Math::subtraction(const Variant& a, const Variant& b) const { return binary(Subtraction, a, b); }
Variant Math::multiplication(const Variant& a, const Variant& b) const {
  return binary(Multiplication, a, b);
}
Variant Math::division(const Variant& a, const Variant& b) const { return binary(Division, a, b); }
Variant Math::modulo(const Variant& a, const Variant& b) const { return binary(Modulo, a, b); }

// Returns -1, 0 or 1 for less, equal or greater and 2 for unordered. ok is false only when the two
// kinds have no common order, so a NaN still counts as an answered comparison.
int Math::order(const Variant& a, detail::Kind ka, const Variant& b, detail::Kind kb, bool& ok) const {
  ok = true;
  if (detail::isNumeric(ka) && detail::isNumeric(kb)) {
    Number na;
    Number nb;
    detail::readNumber(a, ka, na);
    detail::readNumber(b, kb, nb);
    if (na.cls != Number::Floating && nb.cls != Number::Floating) {
      // Exact integer comparison, also across signedness.
      const bool aNeg = na.cls == Number::Signed && na.i < 0;
      const bool bNeg = nb.cls == Number::Signed && nb.i < 0;
      // With different signs the negative side is smaller. Casting first would make -1 the largest
      // unsigned value and place it above everything.
      if (aNeg != bNeg) {
        return aNeg ? -1 : 1;
      }
      if (aNeg) {
        return na.i < nb.i ? -1 : (na.i > nb.i ? 1 : 0);
      }
      // Neither value is negative at this point, so the cast keeps it exact.
      const unsigned long long ua = na.cls == Number::Signed ? static_cast<unsigned long long>(na.i) : na.u;
      const unsigned long long ub = nb.cls == Number::Signed ? static_cast<unsigned long long>(nb.i) : nb.u;
      return ua < ub ? -1 : (ua > ub ? 1 : 0);
    }
    // One floating side brings both to double. So 0.1f differs from 0.1, and the integer
    // 9007199254740993 equals 9007199254740992.0 after rounding.
    const double x = asDouble(na);
    const double y = asDouble(nb);
    if (std::isnan(x) || std::isnan(y)) {
      // NaN is unordered: it equals nothing and is neither less nor greater.
      return 2;
    }
    return x < y ? -1 : (x > y ? 1 : 0);
  }
  if (ka == Kind::String && kb == Kind::String) {
    const int c = a.get<std::string>().compare(b.get<std::string>());
    // compare may return any negative or positive value, while the caller tests for exactly -1 and
    // 0.
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
  }
  ok = false;
  return 0;
}

bool Math::compare(CompareType type, const Variant& a, const Variant& b, bool& ok) const {
  ok = true;
  if (a.isEmpty() || b.isEmpty()) {
    ok = false;
    return false;
  }
  const CompareTable& table = _compareTables[type];
  // A registered comparison is used only when both sides have the same type; mixed pairs go to the
  // built-in rules.
  if (!table.empty() && a.type() == b.type()) {
    auto fn = table.find(detail::typeName(a.type()));
    if (fn != table.end() && fn->second) {
      return fn->second(a, b);
    }
  }
  const Kind ka = detail::kindOf(a.type());
  const Kind kb = detail::kindOf(b.type());
  // Vectors and string lists have equality but no order: for Less and LessEqual they reach order,
  // which clears ok.
  if (type == Equal) {
    if (ka == kb && ka == Kind::FloatVector) {
      return a.get<Vector<float>>() == b.get<Vector<float>>();
    }
    if (ka == kb && ka == Kind::IntVector) {
      return a.get<Vector<int>>() == b.get<Vector<int>>();
    }
    if (ka == kb && ka == Kind::StringList) {
      return a.get<StringList>() == b.get<StringList>();
    }
  }
  const int o = order(a, ka, b, kb, ok);
  if (!ok) {
    return false;
  }
  // The unordered result 2 matches none of these cases, so a comparison with NaN is false while ok
  // stays true.
  switch (type) {
  case Less:
    return o == -1;
  case LessEqual:
    return o == -1 || o == 0;
  default:
    return o == 0;
  }
}

// A comparison that could not be made reads as false; only ok, which may be null, tells it from a
// real no.
bool Math::answer(CompareType type, const Variant& a, const Variant& b, bool* ok) const {
  bool good = true;
  const bool r = compare(type, a, b, good);
  if (ok) {
    *ok = good;
  }
  return good && r;
}

bool Math::isEqual(const Variant& a, const Variant& b, bool* ok) const { return answer(Equal, a, b, ok); }

namespace {

// T must be the exact type both variants hold.
template <class T> bool differ(const Variant& a, const Variant& b) { return a.get<T>() != b.get<T>(); }

} // namespace

// The result means something only when handled is true. One registered equality for any numeric
// kind turns the shortcut off for all of them, so that the registered function gets consulted.
// notEqual rules out empty variants before calling.
bool Math::sameKindNumbersDiffer(const Variant& a, const Variant& b, bool& handled) const {
  handled = false;
  const std::type_info& type = a.type();
  // The type objects of the built-in kinds are unique in the process.
  if (_numberEqualityRegistered || &type != &b.type()) {
    return false;
  }
  handled = true;
  // Integers compare exactly; floating values as the table does after widening to double, which is
  // exact, so a NaN differs from everything.
  switch (detail::kindOf(type)) {
  case Kind::Bool:
    return differ<bool>(a, b);
  case Kind::Char:
    return differ<char>(a, b);
  case Kind::SChar:
    return differ<signed char>(a, b);
  case Kind::UChar:
    return differ<unsigned char>(a, b);
  case Kind::Short:
    return differ<short>(a, b);
  case Kind::UShort:
    return differ<unsigned short>(a, b);
  case Kind::Int:
    return differ<int>(a, b);
  case Kind::UInt:
    return differ<unsigned int>(a, b);
  case Kind::Long:
    return differ<long>(a, b);
  case Kind::ULong:
    return differ<unsigned long>(a, b);
  case Kind::LongLong:
    return differ<long long>(a, b);
  case Kind::ULongLong:
    return differ<unsigned long long>(a, b);
  case Kind::Float:
    return differ<float>(a, b);
  case Kind::Double:
    return differ<double>(a, b);
  default:
    // Not a number, so notEqual has to take the general path through answer.
    handled = false;
    return false;
  }
}

bool Math::notEqual(const Variant& a, const Variant& b, bool* ok) const {
  if (a.isEmpty() || b.isEmpty()) {
    if (ok) {
      *ok = false;
    }
    // Values that cannot be compared count as different, the opposite of the other questions,
    // which answer false.
    return true;
  }
  bool handled = false;
  const bool differs = sameKindNumbersDiffer(a, b, handled);
  if (handled) {
    if (ok) {
      *ok = true;
    }
    return differs;
  }
  bool good = true;
  const bool equal = answer(Equal, a, b, &good);
  if (ok) {
    *ok = good;
  }
  // Also true when answer failed: a string against an int gives true with ok false.
  return !equal;
}

bool Math::isLess(const Variant& a, const Variant& b, bool* ok) const { return answer(Less, a, b, ok); }
bool Math::isLessEqual(const Variant& a, const Variant& b, bool* ok) const {
  return answer(LessEqual, a, b, ok);
}
// Swaps the operands instead of negating isLessEqual, so a NaN on either side gives false. A
// registered Less therefore receives b as its first argument.
bool Math::isGreater(const Variant& a, const Variant& b, bool* ok) const { return answer(Less, b, a, ok); }
bool Math::isGreaterEqual(const Variant& a, const Variant& b, bool* ok) const {
  return answer(LessEqual, b, a, ok);
}

} // namespace variant
} // namespace core
} // namespace tyk
