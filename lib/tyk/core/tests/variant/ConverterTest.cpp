/*
 * Checks conversions between the kinds a Variant can hold, both those known to the core and one
 * added from outside. A table drives Converter with values, target names and expected text, and
 * registerStandIn() then adds a kind that is followed through Converter, Serializer and Math. The
 * last test sends vectors of bool and unsigned int to text and back. The registries are shared by
 * the process, so the added kind stays registered for later tests.
 */
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "TestValues.h"

#include "tyk/core/variant/Converter.h"
#include "tyk/core/variant/Math.h"
#include "tyk/core/variant/Serializer.h"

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

// Left unregistered, so converting it to another kind has to fail while converting it to its own
// kind has to work.
struct Opaque {
  int value = 0;
};

// Safe to call repeatedly from one thread: the static flag lets only the first call register
// anything.
void registerStandIn() {
  static bool done = false;
  if (done) {
    return;
  }
  done = true;
  Converter& c = Converter::singleton();
  c.registerFriendlyName("standin", typeid(StandIn));
  // The arguments are target, then source. Swapping them would file this function under text to
  // StandIn, and its get<StandIn>() would be applied to a string.
  c.registerConvertFunction(typeid(std::string), typeid(StandIn), [](const Variant& v) {
    return Variant::fromStdString("S" + std::to_string(v.get<StandIn>().value));
  });
  c.registerConvertFunction(typeid(StandIn), typeid(std::string), [](const Variant& v) {
    const std::string s = v.toString();
    // Text must be an S followed by something, so "S9" gives 9, and a text without the S gives an
    // empty Variant, which callers see as a failed conversion.
    if (s.size() < 2 || s[0] != 'S') {
      return Variant(); // text that holds no stand-in
    }
    return Variant(StandIn{std::stoi(s.substr(1))});
  });
  // Addition is the one arithmetic operation registered for this kind: 2 and 3 give a StandIn of
  // 5.
  Math::singleton().registerBinaryOperator<StandIn>(Math::Addition, [](const Variant& a, const Variant& b) {
    return Variant(StandIn{a.get<StandIn>().value + b.get<StandIn>().value});
  });
  Math::singleton().registerCompare<StandIn>(Math::Equal, [](const Variant& a, const Variant& b) {
    return a.get<StandIn>().value == b.get<StandIn>().value;
  });
}

} // namespace

TEST(ConverterTest, CoreFriendlyNamesAreKnown) {
  for (const char* name : {"bool", "int", "uint", "float", "double", "string", "floatvector", "intvector"}) {
    EXPECT_TRUE(Converter::singleton().isKnown(name)) << name;
  }
  EXPECT_FALSE(Converter::singleton().isKnown("nosuchkind"));
  EXPECT_EQ(Converter::singleton().friendlyName(typeid(float)), "float");
  EXPECT_EQ(&Converter::singleton(), &Converter::singleton());
}

TEST(ConverterTest, Conversions) {
  const Converter& c = Converter::singleton();
  const Variant values[] = {Variant::fromInt(-3),     Variant::fromUInt(3),     Variant::fromBool(true),
                            Variant::fromFloat(0.1f), Variant::fromDouble(2.5), Variant::fromStdString("s"),
                            Variant(floats({1, 2})),  Variant(Opaque{1})};
  for (const Variant& v : values) {
    // Begins false, so success has to be written by convert() itself.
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
  // Narrowing is allowed when only a fraction is lost: -2.5 gives -2, and (1.5) as an int vector
  // gives (1). It fails when the number cannot be represented, as with NaN or 1e20 as int, or -1
  // as uint. One bad element spoils a whole vector, so "(1 x)" gives nothing and not (1).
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
    // Set to the opposite of what is expected, so a flag left untouched fails the check.
    bool ok = !k.ok;
    Variant r = c.convert(k.from, std::string(k.to), &ok);
    EXPECT_EQ(ok, k.ok) << k.from.toString() << " -> " << k.to;
    EXPECT_EQ(r.isEmpty(), !k.ok) << k.to;
    if (k.ok) {
      EXPECT_EQ(r.toString(), k.text) << k.to;
    }
  }
  // No flag is passed here, so failure is visible only as an empty vector.
  EXPECT_EQ(c.convert<Vector<float>>(Variant()).size(), 0);
  EXPECT_EQ(c.convert<float>(Variant::fromInt(2)), 2.0f);
}

TEST(ConverterTest, StandInKindThroughTheRegistries) {
  // The friendly name "standin" must be registered before load() can find the kind by it.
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
  Variant bad = Serializer::singleton().load("nine", "standin", &ok);
  EXPECT_FALSE(ok) << "a registered conversion that gives nothing is a failure";
  EXPECT_TRUE(bad.isEmpty());

  const Math& m = Math::singleton();
  EXPECT_EQ(m.addition(Variant(StandIn{2}), Variant(StandIn{3})).get<StandIn>().value, 5);
  // This rests on the Equal function alone, since no NotEqual is registered for the kind.
  EXPECT_FALSE(m.isNotEqual(Variant(StandIn{2}), Variant(StandIn{2})));
  EXPECT_TRUE(m.isNotEqual(Variant(StandIn{2}), Variant(StandIn{3})));
  EXPECT_TRUE(m.isEqual(Variant(StandIn{2}), Variant(StandIn{2})));
}

// Settings kept as truth or unsigned vectors in a project file go out as text and come back.
TEST(ConverterTest, TruthAndUnsignedVectorsRoundTripThroughText) {
  const Converter& c = Converter::singleton();
  EXPECT_TRUE(c.isKnown("boolvector"));
  // Only elements 0 and 2 are set; the expected text also requires that the sized constructor
  // leaves element 1 false.
  Vector<bool> flags(3u);
  flags[0] = true;
  flags[2] = true;
  bool ok = false;
  EXPECT_EQ(Variant(flags).toString(&ok), "(1 0 1)");
  EXPECT_TRUE(ok);
  // get() returns the vector out of a temporary Variant, so the result is kept as a Vector of its
  // own and stays valid after this statement.
  const Vector<bool> back =
      c.convert(Variant::fromStdString("(1 0 1)"), "boolvector", &ok).get<Vector<bool>>();
  EXPECT_TRUE(ok);
  // Stops before the indexing below could run past a shorter vector.
  ASSERT_EQ(back.size(), 3);
  EXPECT_TRUE(back[0]);
  EXPECT_FALSE(back[1]);
  EXPECT_TRUE(back[2]);
  EXPECT_EQ(c.convert(Variant::fromStdString(""), "boolvector", &ok).get<Vector<bool>>().size(), 0);
  // The returned value is dropped because only the flag matters here; it was set by earlier calls,
  // and this one has to clear it.
  c.convert(Variant::fromStdString("(1 x)"), "boolvector", &ok);
  EXPECT_FALSE(ok);

  Vector<unsigned int> colors(2u);
  // In decimal this is 4294901760, above 2147483647, so a parser that went through int would
  // refuse it or change it.
  colors[0] = 0xFFFF0000u;
  colors[1] = 7u;
  EXPECT_EQ(Variant(colors).toString(&ok), "(4294901760 7)");
  EXPECT_TRUE(ok);
  const Vector<unsigned int> read =
      c.convert(Variant::fromStdString("(4294901760 7)"), "uintvector", &ok).get<Vector<unsigned int>>();
  EXPECT_TRUE(ok) << "a colour above the int range reads back";
  ASSERT_EQ(read.size(), 2);
  EXPECT_EQ(read[0], 0xFFFF0000u);
}
