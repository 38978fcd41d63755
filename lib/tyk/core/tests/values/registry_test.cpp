/*
 * Checks how values held in Variant are converted, calculated with, compared, and written to text
 * and read back through the Converter, Math and Serializer singletons. Most checks are tables of
 * inputs with an expected value or an expected failure, where failure shows as an empty Variant, a
 * cleared flag, or both. Two local kinds mark the ends of the range: registerStandIn() teaches the
 * registries about StandIn, while Opaque stays unregistered. The registries are shared by the
 * whole process, so a registration made in one test stays in force for those that run after it.
 */
#include <cmath>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "tyk/core/StringList.h"
#include "tyk/core/image/Image.h"
#include "tyk/core/variant/Converter.h"
#include "tyk/core/variant/Math.h"
#include "tyk/core/variant/Serializer.h"

using tyk::core::StringList;
using tyk::core::Vector;
using tyk::core::variant::Converter;
using tyk::core::variant::Math;
using tyk::core::variant::Serializer;
using tyk::core::variant::Variant;

namespace {

// A kind brought by another library, registered the way the image and
// navigation libraries register theirs: a friendly name, conversions to and
// from text, an addition and an equality.
struct StandIn {
  int value = 0;
};

// Nothing is registered for this kind, so it shows what the registries answer when they have no
// conversion and no comparison to use.
struct Opaque {
  int value = 0;
};

// The static flag limits registration to once per process, so a test may call this without knowing
// whether another one already did.
void registerStandIn() {
  static bool done = false;
  if (done) {
    return;
  }
  done = true;
  Converter& c = Converter::singleton();
  c.registerFriendlyName("standin", typeid(StandIn));
  // The target type comes first and the source type second: this function is stored under (string,
  // StandIn), receives a StandIn and returns text. A value of 4 becomes "S4".
  c.registerConvertFunction(typeid(std::string), typeid(StandIn), [](const Variant& v) {
    return Variant::fromStdString("S" + std::to_string(v.get<StandIn>().value));
  });
  c.registerConvertFunction(typeid(StandIn), typeid(std::string), [](const Variant& v) {
    const std::string s = v.toString();
    // The size test demands the letter and at least one more character, so std::stoi below is not
    // handed an empty string, on which it throws. "S9" passes and gives 9; "nine" stops at its
    // first letter.
    if (s.size() < 2 || s[0] != 'S') {
      return Variant(); // text that holds no stand-in
    }
    return Variant(StandIn{std::stoi(s.substr(1))});
  });
  Math::singleton().registerBinaryOperator<StandIn>(Math::Addition, [](const Variant& a, const Variant& b) {
    return Variant(StandIn{a.get<StandIn>().value + b.get<StandIn>().value});
  });
  // Only Equal is registered. The isNotEqual checks further down rely on Math deriving the
  // opposite from it.
  Math::singleton().registerCompare<StandIn>(
      Math::Equal, [](const Variant& a, const Variant& b) { return a.get<StandIn>().value == b.get<StandIn>().value; });
}

// An empty list gives an empty vector, which the tables use as a value with no first element.
Vector<float> floats(std::initializer_list<float> values) {
  Vector<float> v;
  for (float f : values) {
    v.append(f);
  }
  return v;
}

} // namespace

TEST(Registries, CoreFriendlyNamesAreKnown) {
  for (const char* name : {"bool", "int", "uint", "float", "double", "string", "floatvector", "intvector"}) {
    EXPECT_TRUE(Converter::singleton().isKnown(name)) << name;
  }
  EXPECT_FALSE(Converter::singleton().isKnown("nosuchkind"));
  EXPECT_EQ(Converter::singleton().friendlyName(typeid(float)), "float");
  EXPECT_EQ(&Converter::singleton(), &Converter::singleton());
}

TEST(Registries, Conversions) {
  const Converter& c = Converter::singleton();
  // Opaque is in this list on purpose: converting a value to the kind it already has must work
  // even with no conversion registered.
  const Variant values[] = {Variant::fromInt(-3), Variant::fromUInt(3), Variant::fromBool(true),
                            Variant::fromFloat(0.1f), Variant::fromDouble(2.5), Variant::fromStdString("s"),
                            Variant(floats({1, 2})), Variant(Opaque{1})};
  for (const Variant& v : values) {
    // Starts at the wrong answer, so a conversion that forgets to set the flag is caught.
    bool ok = false;
    Variant same = c.convert(v, v.type(), &ok);
    EXPECT_TRUE(ok) << v.type().name();
    EXPECT_EQ(same, v) << "converting to its own kind gives an equal value";
  }

  struct Case {
    Variant from;
    const char* to;
    bool ok;
    std::string text; // expected value, read back as text
  };
  // The rows fix the conversion rules. A double loses its fraction towards zero, so -2.5 gives -2,
  // but NaN and 1e20 have no int and fail, as does -1 for uint. Text may have spaces around the
  // number but no trailing letters. A vector converts to a number through its first element, so (3
  // 4) gives 3, and a number becomes a vector of one element.
  const Case cases[] = {
      {Variant::fromInt(7), "float", true, "7"},
      {Variant::fromFloat(2.5f), "double", true, "2.5"},
      {Variant::fromDouble(-2.5), "int", true, "-2"},
      {Variant::fromDouble(std::nan("")), "int", false, ""},
      {Variant::fromDouble(1e20), "int", false, ""},
      {Variant::fromInt(-1), "uint", false, ""},
      {Variant::fromStdString("42"), "int", true, "42"},
      {Variant::fromStdString(" 4.5 "), "float", true, "4.5"},
      {Variant::fromStdString("4.5x"), "float", false, ""},
      {Variant::fromStdString("(1 2.5)"), "floatvector", true, "(1 2.5)"},
      {Variant::fromStdString("(1 x)"), "floatvector", false, ""},
      {Variant(floats({3, 4})), "float", true, "3"},
      {Variant(floats({})), "float", false, ""},
      {Variant::fromFloat(3.0f), "floatvector", true, "(3)"},
      {Variant(floats({1.5f})), "intvector", true, "(1)"},
      {Variant(Opaque{1}), "float", false, ""},
      {Variant(), "float", false, ""},
      {Variant::fromInt(1), "nosuchkind", false, ""},
  };
  for (const Case& k : cases) {
    // Starts as the opposite of the expected flag, so both successes and failures prove that
    // convert() wrote it.
    bool ok = !k.ok;
    Variant r = c.convert(k.from, std::string(k.to), &ok);
    EXPECT_EQ(ok, k.ok) << k.from.toString() << " -> " << k.to;
    // The result and the flag have to agree: it is empty exactly when the conversion failed.
    EXPECT_EQ(r.isEmpty(), !k.ok) << k.to;
    if (k.ok) {
      EXPECT_EQ(r.toString(), k.text) << k.to;
    }
  }
  // The typed form returns a plain value and has no Variant to leave empty, so a failed conversion
  // to a vector shows as one of size 0.
  EXPECT_EQ(c.convert<Vector<float>>(Variant()).size(), 0);
  EXPECT_EQ(c.convert<float>(Variant::fromInt(2)), 2.0f);
}

TEST(Registries, StandInKindThroughTheRegistries) {
  // Has to run before the first use of "standin", because the lookups below go by that name.
  registerStandIn();
  const Converter& c = Converter::singleton();
  bool ok = false;
  Variant text = c.convert(Variant(StandIn{4}), "string", &ok);
  EXPECT_TRUE(ok);
  EXPECT_EQ(text.get<std::string>(), "S4");
  EXPECT_EQ(Variant(StandIn{4}).toString(), "S4") << "toString uses the registered conversion";

  Variant back = Serializer::singleton().load("S9", "standin", &ok);
  EXPECT_TRUE(ok);
  EXPECT_EQ(back.get<StandIn>().value, 9);
  // "nine" does not begin with S, so the registered function returns an empty Variant, and load()
  // has to report that as a failure.
  Variant bad = Serializer::singleton().load("nine", "standin", &ok);
  EXPECT_FALSE(ok) << "a registered conversion that gives nothing is a failure";
  EXPECT_TRUE(bad.isEmpty());

  const Math& m = Math::singleton();
  EXPECT_EQ(m.addition(Variant(StandIn{2}), Variant(StandIn{3})).get<StandIn>().value, 5);
  // No NotEqual function exists for StandIn, so this answer has to come from the registered Equal,
  // turned round.
  EXPECT_FALSE(m.isNotEqual(Variant(StandIn{2}), Variant(StandIn{2})));
  EXPECT_TRUE(m.isNotEqual(Variant(StandIn{2}), Variant(StandIn{3})));
  EXPECT_TRUE(m.isEqual(Variant(StandIn{2}), Variant(StandIn{2})));
}

TEST(Registries, Arithmetic) {
  const Math& m = Math::singleton();
  // The int is promoted to the float operand's kind, so the fraction survives: -1 times 2.5f is
  // -2.5f and not -2.
  Variant negated = m.multiplication(Variant::fromInt(-1), Variant::fromFloat(2.5f));
  EXPECT_EQ(negated.get<float>(), -2.5f) << "int times float is a float";

  struct Case {
    const char* name;
    Variant result;
    Variant expected; // empty: no result
  };
  // The operations run while this table is built; the loop below only compares. Integer division
  // drops the fraction, so 7/2 is 3, and the remainder keeps the dividend's sign: -7 is 3 times -2
  // with -1 left over. An integer divisor of zero gives no result. The smallest int divided by -1
  // would be 2147483648, which does not fit an int and is undefined in plain C++, so Math has to
  // handle it itself and give the smallest int back.
  const Case cases[] = {
      {"int+int", m.addition(Variant::fromInt(2), Variant::fromInt(3)), Variant::fromInt(5)},
      {"uint-uint", m.subtraction(Variant::fromUInt(5u), Variant::fromUInt(2u)), Variant::fromUInt(3u)},
      {"int*double", m.multiplication(Variant::fromInt(2), Variant::fromDouble(1.25)), Variant::fromDouble(2.5)},
      {"int/int", m.division(Variant::fromInt(7), Variant::fromInt(2)), Variant::fromInt(3)},
      {"int%int", m.modulo(Variant::fromInt(-7), Variant::fromInt(3)), Variant::fromInt(-1)},
      {"int/0", m.division(Variant::fromInt(7), Variant::fromInt(0)), Variant()},
      {"int%0", m.modulo(Variant::fromInt(7), Variant::fromInt(0)), Variant()},
      {"uint/0", m.division(Variant::fromUInt(7u), Variant::fromUInt(0u)), Variant()},
      {"min/-1", m.division(Variant::fromInt(std::numeric_limits<int>::min()), Variant::fromInt(-1)),
       Variant::fromInt(std::numeric_limits<int>::min())},
      {"string+string", m.addition(Variant::fromStdString("a"), Variant::fromStdString("b")), Variant()},
      {"empty+int", m.addition(Variant(), Variant::fromInt(1)), Variant()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.result.isEmpty(), c.expected.isEmpty());
    if (!c.expected.isEmpty()) {
      // The kind is checked on its own because isEqual also accepts equal numbers of different
      // kinds, such as int 2 and float 2, and would let a wrongly typed result through.
      EXPECT_EQ(c.result.type(), c.expected.type());
      EXPECT_TRUE(m.isEqual(c.result, c.expected)) << c.result.toString();
    }
  }
  Variant inf = m.division(Variant::fromFloat(1.0f), Variant::fromFloat(0.0f));
  EXPECT_TRUE(std::isinf(inf.get<float>())) << "float division follows IEEE";
  // The int zero is promoted to double first, so this is 0.0/0.0 and gives NaN, not the empty
  // result of an integer division by zero.
  Variant nan = m.division(Variant::fromDouble(0.0), Variant::fromInt(0));
  EXPECT_TRUE(std::isnan(nan.get<double>()));
}

TEST(Registries, Comparisons) {
  const Math& m = Math::singleton();
  EXPECT_TRUE(m.isEqual(Variant::fromInt(2), Variant::fromFloat(2.0f)));
  // Plain C++ would convert -1 to 4294967295 and call it greater than 0u. Math has to compare the
  // numeric values, here and in the next check.
  EXPECT_TRUE(m.isLess(Variant::fromInt(-1), Variant::fromUInt(0u)));
  EXPECT_TRUE(m.isGreater(Variant::fromUInt(4000000000u), Variant::fromInt(-1)));
  EXPECT_TRUE(m.isLessEqual(Variant::fromDouble(1.5), Variant::fromFloat(1.5f)));
  EXPECT_TRUE(m.isGreaterEqual(Variant::fromStdString("b"), Variant::fromStdString("a")));
  EXPECT_FALSE(m.isNotEqual(Variant::fromStdString("a"), Variant::fromStdString("a")));
  EXPECT_FALSE(m.isNotEqual(Variant(floats({1, 2})), Variant(floats({1, 2}))));
  EXPECT_TRUE(m.isNotEqual(Variant(floats({1, 2})), Variant(floats({1, 3}))));
  // The same Variant stands on both sides, so a shortcut that treats one object as equal to itself
  // would fail here: NaN differs even from itself.
  const Variant nan = Variant::fromFloat(std::numeric_limits<float>::quiet_NaN());
  EXPECT_TRUE(m.isNotEqual(nan, nan));

  // Kinds without a comparison always count as changed, so such values
  // (camera images, for one) always propagate.
  bool ok = true;
  // The flag tells "differs" from "cannot be compared": the answer is true in both cases, but here
  // ok is cleared.
  EXPECT_TRUE(m.isNotEqual(Variant(Opaque{1}), Variant(Opaque{1}), &ok));
  EXPECT_FALSE(ok);
  EXPECT_FALSE(m.isEqual(Variant(Opaque{1}), Variant(Opaque{1}), &ok));
  EXPECT_FALSE(m.isLess(Variant(Opaque{1}), Variant(Opaque{2}), &ok));
  EXPECT_FALSE(ok);
  // Comparison does not go through text conversion, although the Converter could turn "1" into the
  // int 1.
  EXPECT_TRUE(m.isNotEqual(Variant::fromStdString("1"), Variant::fromInt(1)));
  const Variant frame(tyk::core::image::Image(tyk::core::image::ImageInfo(4, 3, tyk::core::image::Gray)));
  EXPECT_TRUE(m.isNotEqual(frame, frame)) << "a camera frame always leaves its unit";
  EXPECT_FALSE(frame.toImage().isNull());
  // A value that is no image gives a null image and a cleared flag.
  EXPECT_TRUE(Variant::fromInt(1).toImage(&ok).isNull());
  EXPECT_FALSE(ok);
}

TEST(Registries, LoadReversesToString) {
  StringList names;
  // A space, quotes and a backslash inside the entries would split or garble a list joined without
  // quoting and escaping.
  names << "cam 0" << "with \"quote\"" << "back\\slash" << "";
  Vector<int> iv;
  iv << -1 << 0 << 2147483647;
  // The numbers sit at the edges where too few digits or a narrow parser would lose them: both
  // ends of int, the largest uint, the largest float and the smallest normal one, and 5e-324, the
  // smallest positive double. The smallest int is written as -2147483647 - 1 because the literal
  // 2147483648 does not fit an int.
  const Variant values[] = {
      Variant::fromBool(true),
      Variant::fromBool(false),
      Variant::fromInt(-2147483647 - 1),
      Variant::fromUInt(4294967295u),
      Variant::fromFloat(0.1f),
      Variant::fromFloat(1e6f),
      Variant::fromFloat(3.4028235e38f),
      Variant::fromFloat(1.17549435e-38f),
      Variant::fromFloat(-0.0f),
      Variant::fromFloat(std::numeric_limits<float>::infinity()),
      Variant::fromDouble(0.1),
      Variant::fromDouble(1.0 / 3.0),
      Variant::fromDouble(5e-324),
      Variant::fromStdString(""),
      Variant::fromStdString(" spaced text "),
      Variant(floats({0.1f, -2.5f, 1e-7f, 123456.79f})),
      Variant(floats({})),
      Variant(iv),
  };
  const Math& m = Math::singleton();
  for (const Variant& v : values) {
    // The friendly name is the key that load() needs to find the kind again, so a kind without one
    // ends the test here.
    const std::string kind = Converter::singleton().friendlyName(v.type());
    ASSERT_FALSE(kind.empty());
    bool ok = false;
    const std::string text = v.toString(&ok);
    ASSERT_TRUE(ok) << kind;
    Variant back = Serializer::singleton().load(text, kind, &ok);
    EXPECT_TRUE(ok) << kind << " \"" << text << "\"";
    // isEqual compares across number kinds, so the type needs a check of its own.
    EXPECT_EQ(back.type(), v.type()) << text;
    EXPECT_TRUE(m.isEqual(back, v)) << kind << " \"" << text << "\" read back as " << back.toString();
  }
  bool ok = false;
  Variant sl = Serializer::singleton().load(Variant(names).toString(), "stringlist", &ok);
  EXPECT_TRUE(ok);
  EXPECT_TRUE(sl.get<StringList>() == names);
}

TEST(Registries, LoadOfUnreadableTextFails) {
  struct Case {
    const char* text;
    const char* kind;
  };
  // Reading text is stricter than converting numbers: "1.5" is refused as an int, while the double
  // 2.5 would be cut to 2. "1 2" lacks its parentheses, "(1" is not closed, and 70000 is above
  // 32767, the largest int16.
  const Case cases[] = {{"abc", "float"}, {"", "float"},       {"1.5", "int"},    {"-1", "uint"},
                        {"maybe", "bool"}, {"1 2", "floatvector"}, {"(1", "intvector"}, {"3", "nosuchkind"},
                        {"70000", "int16"}};
  for (const Case& c : cases) {
    bool ok = true;
    Variant v;
    // Bad text has to be reported through the flag and an empty result; an exception would fail
    // the test.
    EXPECT_NO_THROW(v = Serializer::singleton().load(c.text, c.kind, &ok));
    EXPECT_FALSE(ok) << "\"" << c.text << "\" as " << c.kind;
    EXPECT_TRUE(v.isEmpty());
  }
}
