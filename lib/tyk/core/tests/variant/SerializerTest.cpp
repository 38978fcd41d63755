/*
 * Checks that text written by toString loads back through Serializer as the same kind and value,
 * that unreadable text gives an empty variant with the flag false, and that curves are read as
 * bracketed x y pairs. Scalars and number vectors are compared with Math::isEqual, because
 * variants made separately carry different stamps and == would tell them apart.
 */
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "TestValues.h"

#include "tyk/core/PointF.h"
#include "tyk/core/StringList.h"
#include "tyk/core/variant/Converter.h"
#include "tyk/core/variant/Math.h"
#include "tyk/core/variant/Serializer.h"

using tyk::core::StringList;
using tyk::core::Vector;
using tyk::core::variant::Converter;
using tyk::core::variant::Math;
using tyk::core::variant::Serializer;
using tyk::core::variant::Variant;

TEST(SerializerTest, LoadReversesToString) {
  StringList names;
  // A space, a quote, a backslash and an empty element: splitting the text at spaces alone would
  // not give these four back.
  names << "cam 0"
        << "with \"quote\""
        << "back\\slash"
        << "";
  Vector<int> iv;
  iv << -1 << 0 << 2147483647;
  // The numbers sit at the edges of their kinds: the lowest int, the largest and the smallest
  // normal float, the smallest subnormal double. 0.1 and 1.0 / 3.0 have no exact binary form, so
  // they depend on enough digits being written.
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
    const std::string kind = Converter::singleton().friendlyName(v.type());
    ASSERT_FALSE(kind.empty());
    bool ok = false;
    const std::string text = v.toString(&ok);
    ASSERT_TRUE(ok) << kind;
    Variant back = Serializer::singleton().load(text, kind, &ok);
    EXPECT_TRUE(ok) << kind << " \"" << text << "\"";
    EXPECT_EQ(back.type(), v.type()) << text;
    EXPECT_TRUE(m.isEqual(back, v)) << kind << " \"" << text << "\" read back as " << back.toString();
  }
  bool ok = false;
  Variant sl = Serializer::singleton().load(Variant(names).toString(), "stringlist", &ok);
  EXPECT_TRUE(ok);
  EXPECT_TRUE(sl.get<StringList>() == names);
}

TEST(SerializerTest, LoadOfUnreadableTextFails) {
  struct Case {
    const char* text;
    const char* kind;
  };
  // Text is read more strictly than numbers are converted: "1.5" is no int, though a float 2.75
  // converts to 2. "1 2" lacks its brackets, and 70000 is above the int16 limit of 32767.
  const Case cases[] = {{"abc", "float"},    {"", "float"},       {"1.5", "int"},
                        {"-1", "uint"},      {"maybe", "bool"},   {"1 2", "floatvector"},
                        {"(1", "intvector"}, {"3", "nosuchkind"}, {"70000", "int16"}};
  for (const Case& c : cases) {
    // Starts true, so a load that never touched the flag would be caught.
    bool ok = true;
    Variant v;
    EXPECT_NO_THROW(v = Serializer::singleton().load(c.text, c.kind, &ok));
    EXPECT_FALSE(ok) << "\"" << c.text << "\" as " << c.kind;
    EXPECT_TRUE(v.isEmpty());
  }
}

TEST(SerializerTest, CurvesReadAndWritePairsOfNumbers) {
  typedef Vector<tyk::core::PointF> Curve;
  struct Case {
    const char* text;
    bool ok;
    int points;
  };
  // Six numbers make the points (0, 300), (45, 100) and (90, 0); three leave the last x without a
  // y. Empty text is a valid empty curve.
  const Case cases[] = {
      {"(0 300 45 100 90 0)", true, 3},
      {"()", true, 0},
      {"", true, 0},
      {"(1 2 3)", false, 0},
      {"(a b)", false, 0},
      {"(0.5 -2)", true, 1},
  };
  for (const Case& c : cases) {
    bool ok = false;
    const Variant value = Serializer::singleton().load(c.text, "curve", &ok);
    EXPECT_EQ(ok, c.ok) << c.text;
    // After a failed load get returns a default Curve, hence 0 points in the failing rows.
    EXPECT_EQ(value.get<Curve>().size(), c.points) << c.text;
  }
  Curve curve;
  curve << tyk::core::PointF(0, 0) << tyk::core::PointF(0.5, 10) << tyk::core::PointF(20, -50.25);
  const std::string text = Variant(curve).toString();
  bool ok = false;
  EXPECT_EQ(Serializer::singleton().load(text, "curve", &ok).get<Curve>(), curve) << text;
  EXPECT_TRUE(ok);
}
