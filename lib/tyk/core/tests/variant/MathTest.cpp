/*
 * Pins down the rules by which Math calculates with and compares values held in Variant. Fixed
 * tables cover arithmetic and its edge cases, and a sweep over pairs of kinds holds isNotEqual
 * against isEqual, flags included. Two tests register deliberately wrong equality functions to see
 * which path an answer took. Math is one object for the process, so both withdraw their function
 * at the end; otherwise the other tests would get false answers.
 */
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TestValues.h"

#include "tyk/core/image/Image.h"
#include "tyk/core/variant/Converter.h"
#include "tyk/core/variant/Math.h"

using tyk::core::Vector;
using tyk::core::variant::Converter;
using tyk::core::variant::Math;
using tyk::core::variant::Variant;

namespace {

// Has no comparison of its own; one test registers an equality for it for a while and then removes
// it.
struct Opaque {
  int value = 0;
};

} // namespace

TEST(MathTest, Arithmetic) {
  const Math& m = Math::singleton();
  Variant negated = m.multiplication(Variant::fromInt(-1), Variant::fromFloat(2.5f));
  EXPECT_EQ(negated.get<float>(), -2.5f) << "int times float is a float";

  struct Case {
    const char* name;
    Variant result;
    Variant expected; // empty: no result
  };
  // Mixed int and uint operands give an int computed by value: int -7 / uint 2 is -3, whereas
  // plain C++ would turn -7 into 4294967289 and give 2147483644. With two uints the division stays
  // unsigned, so 4294967295 / 2 is 2147483647. The smallest int with divisor -1 overflows in plain
  // C++, for the remainder as well as the quotient, so both need their own handling. A 64-bit
  // operand makes the result 64-bit.
  const Case cases[] = {
      {"int+int", m.addition(Variant::fromInt(2), Variant::fromInt(3)), Variant::fromInt(5)},
      {"uint-uint", m.subtraction(Variant::fromUInt(5u), Variant::fromUInt(2u)), Variant::fromUInt(3u)},
      {"int*double", m.multiplication(Variant::fromInt(2), Variant::fromDouble(1.25)),
       Variant::fromDouble(2.5)},
      {"int/int", m.division(Variant::fromInt(7), Variant::fromInt(2)), Variant::fromInt(3)},
      {"int%int", m.modulo(Variant::fromInt(-7), Variant::fromInt(3)), Variant::fromInt(-1)},
      {"int/0", m.division(Variant::fromInt(7), Variant::fromInt(0)), Variant()},
      {"int%0", m.modulo(Variant::fromInt(7), Variant::fromInt(0)), Variant()},
      {"uint/0", m.division(Variant::fromUInt(7u), Variant::fromUInt(0u)), Variant()},
      {"min/-1", m.division(Variant::fromInt(std::numeric_limits<int>::min()), Variant::fromInt(-1)),
       Variant::fromInt(std::numeric_limits<int>::min())},
      // Ordinary negative divisors truncate towards zero; the remainder takes the dividend's sign.
      {"int 7/-1", m.division(Variant::fromInt(7), Variant::fromInt(-1)), Variant::fromInt(-7)},
      {"int 0/-1", m.division(Variant::fromInt(0), Variant::fromInt(-1)), Variant::fromInt(0)},
      {"int 5%-1", m.modulo(Variant::fromInt(5), Variant::fromInt(-1)), Variant::fromInt(0)},
      {"int min%-1", m.modulo(Variant::fromInt(std::numeric_limits<int>::min()), Variant::fromInt(-1)),
       Variant::fromInt(0)},
      {"int -7/2", m.division(Variant::fromInt(-7), Variant::fromInt(2)), Variant::fromInt(-3)},
      {"int 7/-2", m.division(Variant::fromInt(7), Variant::fromInt(-2)), Variant::fromInt(-3)},
      {"int -7/-3", m.division(Variant::fromInt(-7), Variant::fromInt(-3)), Variant::fromInt(2)},
      {"int -7%2", m.modulo(Variant::fromInt(-7), Variant::fromInt(2)), Variant::fromInt(-1)},
      {"int -7%-3", m.modulo(Variant::fromInt(-7), Variant::fromInt(-3)), Variant::fromInt(-1)},
      {"int 7%-3", m.modulo(Variant::fromInt(7), Variant::fromInt(-3)), Variant::fromInt(1)},
      {"uint 7/2", m.division(Variant::fromUInt(7u), Variant::fromUInt(2u)), Variant::fromUInt(3u)},
      {"uint 7%3", m.modulo(Variant::fromUInt(7u), Variant::fromUInt(3u)), Variant::fromUInt(1u)},
      {"uint max/2", m.division(Variant::fromUInt(4294967295u), Variant::fromUInt(2u)),
       Variant::fromUInt(2147483647u)},
      {"int -7/uint 2", m.division(Variant::fromInt(-7), Variant::fromUInt(2u)), Variant::fromInt(-3)},
      {"int -7%uint 3", m.modulo(Variant::fromInt(-7), Variant::fromUInt(3u)), Variant::fromInt(-1)},
      {"uint 7/int -1", m.division(Variant::fromUInt(7u), Variant::fromInt(-1)), Variant::fromInt(-7)},
      {"uint 7/int -2", m.division(Variant::fromUInt(7u), Variant::fromInt(-2)), Variant::fromInt(-3)},
      {"uint 7%int -3", m.modulo(Variant::fromUInt(7u), Variant::fromInt(-3)), Variant::fromInt(1)},
      {"uint 7%int -1", m.modulo(Variant::fromUInt(7u), Variant::fromInt(-1)), Variant::fromInt(0)},
      {"int64 -7%int -3", m.modulo(Variant(-7LL), Variant::fromInt(-3)), Variant(-1LL)},
      {"int64 -7/uint 2", m.division(Variant(-7LL), Variant::fromUInt(2u)), Variant(-3LL)},
      {"string+string", m.addition(Variant::fromStdString("a"), Variant::fromStdString("b")), Variant()},
      {"empty+int", m.addition(Variant(), Variant::fromInt(1)), Variant()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Covers the rows that expect no result, such as an integer divided by zero; the checks inside
    // the branch need a value on both sides.
    EXPECT_EQ(c.result.isEmpty(), c.expected.isEmpty());
    if (!c.expected.isEmpty()) {
      // Needed beside isEqual, which would accept -3 as a 64-bit number where an int is expected.
      EXPECT_EQ(c.result.type(), c.expected.type());
      EXPECT_TRUE(m.isEqual(c.result, c.expected)) << c.result.toString();
    }
  }
  Variant inf = m.division(Variant::fromFloat(1.0f), Variant::fromFloat(0.0f));
  EXPECT_TRUE(std::isinf(inf.get<float>())) << "float division follows IEEE";
  // One double operand makes the whole division floating, so the zero int divisor leads to NaN and
  // not to an empty result.
  Variant nan = m.division(Variant::fromDouble(0.0), Variant::fromInt(0));
  EXPECT_TRUE(std::isnan(nan.get<double>()));
}

TEST(MathTest, Comparisons) {
  const Math& m = Math::singleton();
  EXPECT_TRUE(m.isEqual(Variant::fromInt(2), Variant::fromFloat(2.0f)));
  // By value -1 is below 0; the usual C++ conversion to unsigned would make it 4294967295 and turn
  // the answer round.
  EXPECT_TRUE(m.isLess(Variant::fromInt(-1), Variant::fromUInt(0u)));
  EXPECT_TRUE(m.isGreater(Variant::fromUInt(4000000000u), Variant::fromInt(-1)));
  EXPECT_TRUE(m.isLessEqual(Variant::fromDouble(1.5), Variant::fromFloat(1.5f)));
  EXPECT_TRUE(m.isGreaterEqual(Variant::fromStdString("b"), Variant::fromStdString("a")));
  EXPECT_FALSE(m.isNotEqual(Variant::fromStdString("a"), Variant::fromStdString("a")));
  EXPECT_FALSE(m.isNotEqual(Variant(floats({1, 2})), Variant(floats({1, 2}))));
  EXPECT_TRUE(m.isNotEqual(Variant(floats({1, 2})), Variant(floats({1, 3}))));
  const Variant nan = Variant::fromFloat(std::numeric_limits<float>::quiet_NaN());
  // Comparing one object with itself rules out a shortcut by identity, since NaN must count as
  // changed each time.
  EXPECT_TRUE(m.isNotEqual(nan, nan));

  // Kinds without a comparison always count as changed, so such values
  // (camera images, for one) always propagate.
  bool ok = true;
  // True here does not mean that a difference was found: the cleared flag says the kind has no
  // comparison. isEqual answers false for the same pair, again with the flag cleared.
  EXPECT_TRUE(m.isNotEqual(Variant(Opaque{1}), Variant(Opaque{1}), &ok));
  EXPECT_FALSE(ok);
  EXPECT_FALSE(m.isEqual(Variant(Opaque{1}), Variant(Opaque{1}), &ok));
  EXPECT_FALSE(m.isLess(Variant(Opaque{1}), Variant(Opaque{2}), &ok));
  EXPECT_FALSE(ok);
  // A number and its text are different values here; neither side is converted to the other's
  // kind.
  EXPECT_TRUE(m.isNotEqual(Variant::fromStdString("1"), Variant::fromInt(1)));
  const Variant frame(tyk::core::image::Image(tyk::core::image::ImageInfo(4, 3, tyk::core::image::Gray)));
  EXPECT_TRUE(m.isNotEqual(frame, frame)) << "a camera frame always leaves its unit";
  EXPECT_FALSE(frame.toImage().isNull());
  EXPECT_TRUE(Variant::fromInt(1).toImage(&ok).isNull());
  EXPECT_FALSE(ok);
}

TEST(MathTest, AnEmptyValueIsNotEqualToAnyValue) {
  // Not const, unlike in the tests above, because registering changes the shared registry.
  Math& m = Math::singleton();
  // A registered comparison that calls everything equal does not reach empty values.
  m.registerCompare<Opaque>(Math::Equal, [](const Variant&, const Variant&) { return true; });
  const Variant empty;
  struct Case {
    const char* name;
    Variant a;
    Variant b;
  };
  // Empty is paired with zero and false, the values it could most easily be mistaken for, and with
  // the registered kind on either side, where a call to the function above would wrongly answer
  // "equal". Even empty against itself counts as not equal.
  const Case cases[] = {
      {"empty, int", empty, Variant::fromInt(0)},
      {"int, empty", Variant::fromInt(0), empty},
      {"empty, bool", empty, Variant::fromBool(false)},
      {"empty, text", empty, Variant::fromStdString("")},
      {"empty, registered kind", empty, Variant(Opaque{0})},
      {"registered kind, empty", Variant(Opaque{0}), empty},
      {"empty, another empty", empty, Variant()},
      {"empty, itself", empty, empty},
  };
  for (const Case& c : cases) {
    // Starts true, so each pair has to clear it: an empty value cannot be compared, which is more
    // than being different.
    bool ok = true;
    EXPECT_TRUE(m.isNotEqual(c.a, c.b, &ok)) << c.name;
    EXPECT_FALSE(ok) << c.name;
    EXPECT_FALSE(m.isEqual(c.a, c.b)) << c.name;
  }
  // Opaque 1 and 2 differ, so only the registered function can make this false. It proves that the
  // empty rows passed it by, and not that it was missing.
  EXPECT_FALSE(m.isNotEqual(Variant(Opaque{1}), Variant(Opaque{2}))) << "the registration itself works";
  // An empty function gives the kind its unregistered behaviour back.
  m.registerCompare<Opaque>(Math::Equal, Math::CompareFunction());
}

namespace {

/// Values of one kind for the comparison table: typical, extreme and, for floating kinds, NaN.
struct KindValues {
  // Used only in the trace message, to name the failing pair.
  const char* kind;
  std::vector<Variant> values;
};

// The value 1 appears twice so that two separate Variants hold equal values. For some kinds
// entries coincide: for bool the largest value is 1 again, and for unsigned kinds the lowest is 0.
template <class T> KindValues numbers(const char* kind) {
  KindValues out{kind,
                 {Variant(T(0)), Variant(T(1)), Variant(T(1)), Variant(std::numeric_limits<T>::max()),
                  Variant(std::numeric_limits<T>::lowest())}};
  // A plain if, so the body is compiled for integer kinds too but runs only for floating ones. It
  // adds NaN, which differs from itself, 0.5, which no integer equals, and -0.0, which equals 0.
  if (std::numeric_limits<T>::has_quiet_NaN) {
    out.values.push_back(Variant(std::numeric_limits<T>::quiet_NaN()));
    out.values.push_back(Variant(T(0.5)));
    out.values.push_back(Variant(T(-0.0)));
  }
  return out;
}

// Kinds of the same width are listed separately, such as long beside int or long long, because
// each is a C++ type of its own and could be missed by a shortcut that goes by type. The last
// three groups bring in a kind without a comparison and the empty value.
std::vector<KindValues> everyKind() {
  return {numbers<bool>("bool"),
          numbers<char>("char"),
          numbers<signed char>("signed char"),
          numbers<unsigned char>("unsigned char"),
          numbers<short>("short"),
          numbers<unsigned short>("unsigned short"),
          numbers<int>("int"),
          numbers<unsigned int>("unsigned int"),
          numbers<long>("long"),
          numbers<unsigned long>("unsigned long"),
          numbers<long long>("long long"),
          numbers<unsigned long long>("unsigned long long"),
          numbers<float>("float"),
          numbers<double>("double"),
          {"text", {Variant(std::string("1")), Variant(std::string("1")), Variant(std::string("b"))}},
          {"float vector", {Variant(floats({1.0f})), Variant(floats({1.0f})), Variant(floats({}))}},
          {"int vector", {Variant(ints({1, 2})), Variant(ints({1, 2}))}},
          {"opaque", {Variant(Opaque{1}), Variant(Opaque{1})}},
          {"empty", {Variant()}}};
}

} // namespace

// Whatever shortcut isNotEqual takes, it answers as the registry's equality does: not equal
// exactly when not equal by value, with the same flag; an empty value differs from everything.
TEST(MathTest, IsNotEqualAnswersAsTheRegistryForEveryKindPair) {
  const Math& m = Math::singleton();
  const std::vector<KindValues> kinds = everyKind();
  // Both loops run over the full list, so each pair is tried in both orders, and within one kind
  // each value also meets itself.
  for (const KindValues& left : kinds) {
    for (const KindValues& right : kinds) {
      for (std::size_t i = 0; i < left.values.size(); ++i) {
        for (std::size_t j = 0; j < right.values.size(); ++j) {
          const Variant& a = left.values[i];
          const Variant& b = right.values[j];
          SCOPED_TRACE(std::string(left.kind) + " #" + std::to_string(i) + " against " + right.kind + " #" +
                       std::to_string(j));
          // Both flags start true, so a cleared one was written by the call it belongs to.
          bool equalOk = true;
          const bool equal = m.isEqual(a, b, &equalOk);
          bool notEqualOk = true;
          const bool notEqual = m.isNotEqual(a, b, &notEqualOk);
          // With an empty side the required answer is stated outright and not derived from
          // isEqual.
          if (a.isEmpty() || b.isEmpty()) {
            EXPECT_TRUE(notEqual);
          } else {
            // NaN against NaN fits this rule as well: equal is false, so notEqual has to be true.
            EXPECT_EQ(!equal, notEqual);
          }
          // For two Opaque values both flags have to be false; for int against float both have to
          // agree in the same way.
          EXPECT_EQ(equalOk, notEqualOk);
        }
      }
    }
  }
}

TEST(MathTest, ARegisteredNumberEqualityTakesPrecedenceOverTheShortcut) {
  // Needs write access to the shared registry, as the function registered below is process-wide
  // until withdrawn.
  Math& m = Math::singleton();
  // Calls all ints equal.
  m.registerCompare<int>(Math::Equal, [](const Variant&, const Variant&) { return true; });
  // A direct comparison of the numbers would say that 1 and 2 differ. False shows that the
  // registered function was asked first.
  EXPECT_FALSE(m.isNotEqual(Variant::fromInt(1), Variant::fromInt(2)));
  EXPECT_TRUE(m.isNotEqual(Variant::fromFloat(1.0f), Variant::fromFloat(2.0f))) << "other kinds as before";
  // The empty function removes the override. Without this step, other tests that compare ints,
  // such as the sweep over kinds, would meet a rule that calls all ints equal.
  m.registerCompare<int>(Math::Equal, Math::CompareFunction());
  EXPECT_TRUE(m.isNotEqual(Variant::fromInt(1), Variant::fromInt(2))) << "withdrawn";
  // With the first check after withdrawal this covers both answers: unequal ints differ again and
  // equal ones do not.
  EXPECT_FALSE(m.isNotEqual(Variant::fromInt(2), Variant::fromInt(2)));
}
