/*
 * Pins down the small value types that the image code builds on: colours, points, sizes, regions,
 * lines, circles and the exception. The tests fix mainly what is easy to get wrong when changing
 * them, namely default colours, which fields take part in equality, and whether an operation keeps
 * or resets a colour. Points and lines start out red, whereas a plain Color and a circle's colour
 * start as the all-zero word.
 */
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "tyk/core/Circle.h"
#include "tyk/core/Color.h"
#include "tyk/core/Exception.h"
#include "tyk/core/Line.h"
#include "tyk/core/Point.h"
#include "tyk/core/PointF.h"
#include "tyk/core/Roi.h"
#include "tyk/core/Size.h"

using namespace tyk::core;

TEST(ColorTest, ChannelsComeFromTheirBits) {
  // The word is laid out as alpha, red, green, blue from the highest byte down, so 0x80FF4020
  // splits into 80, FF, 40 and 20.
  Color c(0x80FF4020u);
  EXPECT_EQ(0x80, c.a());
  EXPECT_EQ(0xFF, c.r());
  EXPECT_EQ(0x40, c.g());
  EXPECT_EQ(0x20, c.b());
  EXPECT_EQ(0u, Color().argb());
}

TEST(ColorTest, SettersReplaceOneChannel) {
  struct Case {
    void (Color::*set)(std::uint8_t);
    std::uint32_t expected;
  };
  // The value 0x11 occurs nowhere in the starting word, so each expected result shows exactly
  // which byte was replaced and that the other three were kept.
  const Case cases[] = {
      {&Color::setR, 0x80114020u},
      {&Color::setG, 0x80FF1120u},
      {&Color::setB, 0x80FF4011u},
  };
  for (const Case& c : cases) {
    Color color(0x80FF4020u);
    (color.*c.set)(0x11);
    EXPECT_EQ(c.expected, color.argb());
  }
}

TEST(ColorTest, ConstantsAreDistinctAndCompareByWord) {
  const Color constants[] = {Color::red, Color::green, Color::blue, Color::white, Color::null};
  for (std::size_t i = 0; i < 5; ++i) {
    for (std::size_t j = 0; j < 5; ++j) {
      // Both operators are checked for each pair, including a constant with itself, so == and !=
      // must stay exact opposites.
      EXPECT_EQ(i == j, constants[i] == constants[j]) << i << " " << j;
      EXPECT_EQ(i != j, constants[i] != constants[j]) << i << " " << j;
    }
  }
  EXPECT_EQ(0xFF, Color::red.r());
  EXPECT_EQ(0, Color::red.g());
  EXPECT_EQ(0xFF, Color::green.g());
  EXPECT_EQ(0xFF, Color::blue.b());
  EXPECT_EQ(0xFFFFFFFFu, Color::white.argb());
  EXPECT_EQ(Color(), Color::null);
}

TEST(PointTest, DefaultsAndEquality) {
  EXPECT_EQ(Color::red, Point().color());
  EXPECT_EQ(Color::red, Point(3, 4).color());
  Point blue(3, 4);
  blue.setColor(Color::blue);
  // Equality compares coordinates only. Code that cares about the colour has to compare it
  // separately.
  EXPECT_TRUE(blue == Point(3, 4));
  EXPECT_FALSE(blue != Point(3, 4));
  EXPECT_TRUE(Point(3, 4) != Point(4, 3));
}

TEST(PointTest, ArithmeticMakesRedPoints) {
  Point blue(7, -7);
  blue.setColor(Color::blue);

  // Integer division truncates toward zero, so 7 / 2 is 3 and -7 / 2 is -3, not -4. The result is
  // a new point and does not inherit the blue.
  const Point half = blue / 2;
  EXPECT_EQ(3, half.x());
  EXPECT_EQ(-3, half.y());
  EXPECT_EQ(Color::red, half.color());

  const Point zero = blue - blue;
  EXPECT_EQ(0, zero.x());
  EXPECT_EQ(0, zero.y());
  EXPECT_EQ(Color::red, zero.color());

  // Adding in place changes only the coordinates, so unlike the operators above it keeps the
  // point's own colour.
  blue += Point(1, 2);
  EXPECT_EQ(8, blue.x());
  EXPECT_EQ(-5, blue.y());
  EXPECT_EQ(Color::blue, blue.color());
}

TEST(PointTest, Norm2) {
  // This is the length itself, not its square: sqrt(9 + 16) = 5.
  EXPECT_EQ(5.0f, Point(3, 4).norm2());
  EXPECT_EQ(0.0f, Point().norm2());
  EXPECT_FLOAT_EQ(std::sqrt(2.0f), Point(-1, 1).norm2());
}

TEST(PointFTest, Equality) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // Coordinates compare as doubles do: the two zeros are equal and a NaN is unequal even to
  // itself. A bytewise comparison would get both wrong.
  EXPECT_TRUE(PointF(0.0, 0.0) == PointF(-0.0, 0.0));
  EXPECT_FALSE(PointF(0.0, 0.0) != PointF(-0.0, 0.0));
  const PointF withNan(nan, 1.0);
  EXPECT_FALSE(withNan == withNan);
  EXPECT_TRUE(withNan != withNan);
  EXPECT_TRUE(PointF(1.0, 2.0) != PointF(1.0, 2.5));
  EXPECT_EQ(0.0, PointF().x());
}

TEST(SizeAndRoiTest, Emptiness) {
  // One zero dimension is enough to make a size empty.
  EXPECT_TRUE(Size(0, 5).isEmpty());
  EXPECT_TRUE(Size(5, 0).isEmpty());
  EXPECT_FALSE(Size(1, 1).isEmpty());
  EXPECT_TRUE(Size(2, 3) == Size(2, 3));
  EXPECT_TRUE(Size(2, 3) != Size(3, 2));

  Roi roi;
  EXPECT_TRUE(roi.isEmpty());
  EXPECT_EQ(Color::red, roi.offset().color());
  Point offset(2, 3);
  offset.setColor(Color::green);
  // The offset is stored with its colour, which equality would not reveal, so the colour is read
  // back below.
  roi.setOffset(offset);
  roi.setSize(Size(4, 5));
  EXPECT_FALSE(roi.isEmpty());
  EXPECT_EQ(2, roi.offset().x());
  EXPECT_EQ(Color::green, roi.offset().color());
  EXPECT_EQ(Size(4, 5), roi.size());
}

TEST(LineAndCircleTest, ColoursAndGeometry) {
  Point start(1, 2);
  start.setColor(Color::blue);
  const Line line(start, Point(3, 4));
  // The start point keeps its own blue while the line has a separate colour that defaults to red.
  EXPECT_EQ(Color::blue, line.start().color());
  EXPECT_EQ(Color::red, line.color());
  EXPECT_EQ(1, line.x0());
  EXPECT_EQ(2, line.y0());
  EXPECT_EQ(3, line.x1());
  EXPECT_EQ(4, line.y1());
  const Line fromInts(5, 6, 7, 8);
  EXPECT_EQ(Color::red, fromInts.start().color());
  EXPECT_EQ(8, fromInts.y1());

  Circle circle(start, 2.0f);
  // The area is pi * 2 * 2, compared exactly, so a change in how the float is rounded can fail
  // this line.
  EXPECT_EQ(12.566371f, circle.area());
  EXPECT_EQ(0.0f, Circle(start, 0.0f).area());
  EXPECT_EQ(Color(), circle.color());
  EXPECT_EQ(Color::blue, circle.center().color());
  circle.setColor(Color::white);
  EXPECT_EQ(Color::white, circle.color());
}

TEST(ExceptionTest, WhatAndGetMessageGiveTheMessage) {
  try {
    throw Exception("the disk is full");
  } catch (const std::exception& e) {
    EXPECT_STREQ("the disk is full", e.what());
    // Catching by base reference keeps the full type. This check stops the test if it is some
    // other type, because the reference cast on the next line would then throw.
    ASSERT_NE(nullptr, dynamic_cast<const Exception*>(&e));
    EXPECT_EQ("the disk is full", dynamic_cast<const Exception&>(e).getMessage());
  }
}
