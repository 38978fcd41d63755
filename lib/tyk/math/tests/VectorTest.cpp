/*
 * Covers the 2-D vector from construction and arithmetic to its text form. EXPECT_EQ on two
 * vectors uses their tolerant operator==, so tests that need exact results compare single
 * components.
 */
#include <cmath>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "tyk/math/Vector.h"
#include "tyk/math/VectorDebug.h"

using tyk::math::Vector;
typedef Vector<float, 2> V2;

namespace {

const float Eps = tyk::math::RealEpsilon;

TEST(VectorTest, ConstructsAndIndexes) {
  const V2 zero;
  EXPECT_EQ(0.0f, zero[0]);
  EXPECT_EQ(0.0f, zero(1));
  V2 v(1.5f, -2.0f);
  v[0] = 3.0f;
  v(1) = 4.0f;
  EXPECT_EQ(3.0f, v(0));
  EXPECT_EQ(4.0f, v[1]);
  V2 copy(v);
  v[0] = 7.0f;
  EXPECT_EQ(3.0f, copy[0]);
}

TEST(VectorTest, EqualityHasAnAbsoluteToleranceOfEpsilon) {
  // The bound is inclusive: 1 and 1 + Eps are equal here, while realEqual rejects that pair. Signs
  // do not matter either, so (-Eps, Eps) equals zero. A NaN component makes a vector unequal even
  // to itself.
  struct Case {
    V2 a, b;
    bool equal;
  } cases[] = {
      {V2(1, 2), V2(1 + Eps, 2), true},      {V2(1, 2), V2(1 + 2 * Eps, 2), false},
      {V2(1, 2), V2(1, 2 + 2 * Eps), false}, {V2(0, 0), V2(-Eps, Eps), true},
      {V2(NAN, 0), V2(NAN, 0), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.a[0] << "," << c.a[1] << " vs " << c.b[0] << "," << c.b[1]);
    EXPECT_EQ(c.equal, c.a == c.b);
    EXPECT_EQ(!c.equal, c.a != c.b);
  }
}

TEST(VectorTest, ArithmeticIsComponentWise) {
  const V2 a(1, 2), b(3, 5);
  EXPECT_EQ(V2(4, 7), a + b);
  EXPECT_EQ(V2(-2, -3), a - b);
  EXPECT_EQ(V2(2, 4), a * 2.0f);
  EXPECT_EQ(V2(2, 4), 2.0f * a);
  V2 v = a;
  v += b;
  EXPECT_EQ(V2(4, 7), v);
  v -= b;
  EXPECT_EQ(a, v);
  v += 1.0f;
  EXPECT_EQ(V2(2, 3), v);
  v -= 1.0f;
  v *= 3.0f;
  EXPECT_EQ(V2(3, 6), v);
  v /= 3.0f;
  EXPECT_EQ(a, v);
  // Division has no zero guard; 1 / 0 follows floating-point rules and gives infinity.
  v /= 0.0f;
  EXPECT_FALSE(std::isfinite(v[0]));
  EXPECT_EQ(13.0f, dot(a, b));
  EXPECT_EQ(25.0f, sqrNorm2(V2(3, 4)));
  EXPECT_EQ(5.0f, norm2(V2(3, 4)));
}

TEST(VectorTest, NormalizeAndCross) {
  EXPECT_EQ(V2(0.6f, 0.8f), normalize(V2(3, 4)));
  const V2 n = normalize(V2(0, 0));
  EXPECT_TRUE(std::isnan(n[0]) && std::isnan(n[1]));
  EXPECT_EQ(1.0f, cross(V2(1, 0), V2(0, 1)));
  EXPECT_EQ(-1.0f, cross(V2(0, 1), V2(1, 0)));
}

// Each call uses a fresh stream, so the roundTrip mark cannot carry over to a later call.
std::string written(const V2& v, bool roundTrip = false) {
  std::ostringstream os;
  if (roundTrip)
    os << tyk::math::roundTrip;
  os << v;
  return os.str();
}

TEST(VectorTest, WritesTheStreamForm) {
  // 0.00000005 is below Eps and becomes "0"; Eps itself is not below the bound and is written out.
  // The default six digits shorten 1234567 to 1.23457e+06.
  struct Case {
    V2 v;
    const char* text;
  } cases[] = {
      {V2(0.00000005f, -3), "(0 -3)"},
      {V2(1.5f, 2), "(1.5 2)"},
      {V2(-Eps, Eps), "(-1.19209e-07 1.19209e-07)"},
      {V2(1234567.0f, 0.1f), "(1.23457e+06 0.1)"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.text, written(c.v));
}

TEST(VectorTest, RoundTripMarkedStreamsWriteTheShortestExactForm) {
  EXPECT_EQ("(1234567 0.1)", written(V2(1234567.0f, 0.1f), true));
  EXPECT_EQ("(0 -3)", written(V2(0.00000005f, -3), true));
  const V2 v(0.123456789f, -98765.4321f);
  std::istringstream is(written(v, true));
  V2 back;
  is >> back;
  // Compared by component, since the vector comparison would accept a small loss of digits.
  EXPECT_EQ(v[0], back[0]);
  EXPECT_EQ(v[1], back[1]);
}

TEST(VectorTest, ReadsTheStreamForm) {
  // "(1" succeeds: reading 1 reaches the end, so the second component is set to 0 without another
  // read. "(" fails because the first component is attempted with nothing left. Without a
  // parenthesis v keeps (9, 9).
  struct Case {
    const char* text;
    bool fails;
    V2 expected;
  } cases[] = {
      {"(1.5 2)", false, V2(1.5f, 2)}, {"  ( -1   2.5 )", false, V2(-1, 2.5f)},
      {"[1 2]", true, V2(9, 9)},       {"", true, V2(9, 9)},
      {"(1", false, V2(1, 0)},         {"(", true, V2(0, 0)},
      {"(x 2)", true, V2(0, 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::istringstream is(c.text);
    V2 v(9, 9);
    is >> v;
    EXPECT_EQ(c.fails, is.fail());
    EXPECT_EQ(c.expected, v);
  }
}

TEST(VectorTest, DebugPrinterWritesTheStreamText) {
  QString text;
  // The temporary QDebug writes to text by the end of the statement. It puts a space after each
  // item, hence trimmed().
  QDebug(&text) << V2(0.00000005f, -3) << 1;
  EXPECT_EQ("(0 -3) 1", text.trimmed().toStdString());
}

} // namespace
