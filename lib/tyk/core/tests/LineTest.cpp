
/*
 * Checks that a line keeps its start point's colour while having its own default red, and that a
 * circle likewise separates its colour from its centre's.
 */
#include <gtest/gtest.h>

#include "tyk/core/Circle.h"
#include "tyk/core/Color.h"
#include "tyk/core/Line.h"
#include "tyk/core/Point.h"

using namespace tyk::core;

TEST(LineAndCircleTest, ColoursAndGeometry) {
  Point start(1, 2);
  start.setColor(Color::blue);
  const Line line(start, Point(3, 4));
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
  // Pi times 2 squared is 12.566371 as a float; the comparison is exact.
  EXPECT_EQ(12.566371f, circle.area());
  EXPECT_EQ(0.0f, Circle(start, 0.0f).area());
  EXPECT_EQ(Color(), circle.color());
  EXPECT_EQ(Color::blue, circle.center().color());
  circle.setColor(Color::white);
  EXPECT_EQ(Color::white, circle.color());
}
