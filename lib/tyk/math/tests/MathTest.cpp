/*
 * Pins down the scalar helpers, the polar conversions and the rotation, mostly at the values where
 * rounding, signs or tolerances decide the result.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "tyk/math/Math.h"

using namespace tyk::math;
typedef Vector<float, 2> V2;

namespace {

TEST(MathTest, ConstantsAreTheNearestFloats) {
  EXPECT_EQ(static_cast<float>(M_PI), PI);
  EXPECT_EQ(static_cast<float>(M_PI / 2), PI_2);
  EXPECT_EQ(static_cast<float>(2 * M_PI), TWOPI);
  EXPECT_EQ(static_cast<float>(M_SQRT2), SQRT2);
  EXPECT_EQ(static_cast<float>(M_SQRT1_2), SQRT1_2);
  EXPECT_EQ(static_cast<float>(M_E), E);
  EXPECT_EQ(std::ldexp(1.0f, -23), RealEpsilon);
}

TEST(MathTest, RoundsHalfAwayFromZero) {
  // 1e10 has no fractional part and must come back unchanged, although it does not fit a 32-bit
  // int. -0.49999997 becomes -0.0, which compares equal to 0.
  struct Case {
    float x, rounded;
  } cases[] = {{2.5f, 3},        {-2.5f, -3},       {2.4999f, 2}, {-2.4999f, -2}, {-0.5f, -1},
               {0.49999997f, 0}, {-0.49999997f, 0}, {7.0f, 7},    {1e10f, 1e10f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    // Qualified because <cmath> usually declares a global round too, which the using directive
    // would leave as a second candidate.
    EXPECT_EQ(c.rounded, tyk::math::round(c.x));
  }
}

TEST(MathTest, TolerantComparisons) {
  const float eps = RealEpsilon;
  // The three tests can all be false for one pair: 1 and 1 + eps differ by exactly eps, and every
  // bound is strict; 1e-9 and -1e-9 lie within eps but on opposite sides of zero. The eps / 2 case
  // sits at 0.5 because at 1.0 that step would be rounded away.
  struct Case {
    float a, b;
    bool less, greater, equal;
  } cases[] = {
      {0.0f, -0.0f, false, false, true},          {1e-9f, -1e-9f, false, false, false},
      {0.5f, 0.5f + eps / 2, false, false, true}, {1.0f, 1.0f + eps, false, false, false},
      {1.0f, 1.0f, false, false, true},           {1.0f + 2 * eps, 1.0f, false, true, false},
      {1.0f, 1.0f + 2 * eps, true, false, false}, {NAN, NAN, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.a << " vs " << c.b);
    EXPECT_EQ(c.less, realLess(c.a, c.b));
    EXPECT_EQ(c.greater, realGreater(c.a, c.b));
    EXPECT_EQ(c.equal, realEqual(c.a, c.b));
  }
}

TEST(MathTest, DegreesAndRadians) {
  EXPECT_FLOAT_EQ(PI, deg2rad(180.0f));
  EXPECT_FLOAT_EQ(180.0f, rad2deg(PI));
  EXPECT_FLOAT_EQ(PI_2, deg2rad(90.0f));
  EXPECT_FLOAT_EQ(-45.0f, rad2deg(-PI / 4));
}

TEST(MathTest, PolarForm) {
  struct Case {
    V2 v;
    float angle, length;
  } cases[] = {
      {V2(0, -2), -PI_2, 2}, {V2(-1, 0), PI, 1}, {V2(3, 4), std::atan2(4.0f, 3.0f), 5}, {V2(0, 0), 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.v[0] << "," << c.v[1]);
    float angle = -99, length = -99;
    vector2DToPolar(c.v, &angle, &length);
    EXPECT_FLOAT_EQ(c.angle, angle);
    EXPECT_FLOAT_EQ(c.length, length);
    EXPECT_EQ(V2(std::cos(c.angle) * c.length, std::sin(c.angle) * c.length),
              polarToVector2D(c.angle, c.length));
  }
  const V2 v = polarToVector2D(PI_2, 2);
  // The float cosine of PI_2 is about -4e-8, not 0, so this needs an absolute tolerance;
  // EXPECT_FLOAT_EQ scales with the value and would fail near zero.
  EXPECT_NEAR(0.0f, v[0], 1e-6);
  EXPECT_FLOAT_EQ(2.0f, v[1]);
}

TEST(MathTest, RotatesCounterClockwise) {
  const V2 r = rotate(V2(1, 0), PI_2);
  EXPECT_NEAR(0.0f, r[0], 1e-6);
  EXPECT_FLOAT_EQ(1.0f, r[1]);
  // Rotating a world difference by minus the heading gives it in the robot's frame.
  const V2 local = rotate(V2(0, 10), -PI_2);
  EXPECT_FLOAT_EQ(10.0f, local[0]);
  EXPECT_NEAR(0.0f, local[1], 1e-5);
}

} // namespace
