/*
 * Checks integer points, which carry a colour, and floating-point points. Equality of Point looks
 * at the coordinates alone, and arithmetic that makes a new point gives it the default red, while
 * += keeps the colour of the point it changes.
 */
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "tyk/core/Color.h"
#include "tyk/core/Point.h"
#include "tyk/core/PointF.h"

using namespace tyk::core;

TEST(PointTest, DefaultsAndEquality) {
  EXPECT_EQ(Color::red, Point().color());
  EXPECT_EQ(Color::red, Point(3, 4).color());
  Point blue(3, 4);
  blue.setColor(Color::blue);
  EXPECT_TRUE(blue == Point(3, 4));
  EXPECT_FALSE(blue != Point(3, 4));
  EXPECT_TRUE(Point(3, 4) != Point(4, 3));
}

TEST(PointTest, ArithmeticMakesRedPoints) {
  Point blue(7, -7);
  blue.setColor(Color::blue);

  // Integer division truncates towards zero, so -7 / 2 is -3 and not -4.
  const Point half = blue / 2;
  EXPECT_EQ(3, half.x());
  EXPECT_EQ(-3, half.y());
  EXPECT_EQ(Color::red, half.color());

  const Point zero = blue - blue;
  EXPECT_EQ(0, zero.x());
  EXPECT_EQ(0, zero.y());
  EXPECT_EQ(Color::red, zero.color());

  blue += Point(1, 2);
  EXPECT_EQ(8, blue.x());
  EXPECT_EQ(-5, blue.y());
  EXPECT_EQ(Color::blue, blue.color());
}

TEST(PointTest, Norm2) {
  EXPECT_EQ(5.0f, Point(3, 4).norm2());
  EXPECT_EQ(0.0f, Point().norm2());
  EXPECT_FLOAT_EQ(std::sqrt(2.0f), Point(-1, 1).norm2());
}

TEST(PointFTest, Equality) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // Comparison follows IEEE rules: both zeros are equal, and a point with a NaN coordinate differs
  // even from itself.
  EXPECT_TRUE(PointF(0.0, 0.0) == PointF(-0.0, 0.0));
  EXPECT_FALSE(PointF(0.0, 0.0) != PointF(-0.0, 0.0));
  const PointF withNan(nan, 1.0);
  EXPECT_FALSE(withNan == withNan);
  EXPECT_TRUE(withNan != withNan);
  EXPECT_TRUE(PointF(1.0, 2.0) != PointF(1.0, 2.5));
  EXPECT_EQ(0.0, PointF().x());
}
