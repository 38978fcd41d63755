/*
 * Checks planar geometry functions against hand-computed values: angle normalisation, signed
 * angles and distances, projections, and the meeting points of lines and circles. Several tests
 * walk a table of cases and compare points through near(). Output points start at (9, 9), which no
 * case expects, so an output left unwritten shows up as a failure.
 */
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "tyk/math/Geometry2d.h"

using namespace tyk::math;
using namespace tyk::math::geometry2d;
typedef Vector<float, 2> V2;

namespace {

::testing::AssertionResult near(const V2& expected, const V2& actual, float tolerance = 1e-4f) {
  // The tolerance holds for x and y separately; a NaN component fails, since comparisons with NaN
  // are false.
  if (std::fabs(expected[0] - actual[0]) <= tolerance && std::fabs(expected[1] - actual[1]) <= tolerance)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "expected (" << expected[0] << " " << expected[1] << "), got ("
                                       << actual[0] << " " << actual[1] << ")";
}

TEST(Geometry2dTest, NormAngleKeepsSinglePrecisionResults) {
  // Expected values repeat the single-precision steps, because the order of rounding decides the
  // last bits: -0.1 goes up to about 6.183 and back, losing low digits. Both -PI and PI map to PI,
  // so the range is (-PI, PI].
  struct Case {
    float x, expected;
  } cases[] = {
      {7.0f, 7.0f - TWOPI},
      {-0.1f, (-0.1f + TWOPI) - TWOPI},
      {-7.0f, (-7.0f + TWOPI + TWOPI) - TWOPI},
      {4.0f, 4.0f - TWOPI},
      {PI, PI},
      {-PI, PI},
      {TWOPI, 0.0f},
      {0.0f, 0.0f},
      {20.0f, ((20.0f - TWOPI) - TWOPI) - TWOPI},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    EXPECT_EQ(c.expected, normAngle(c.x));
  }
  EXPECT_FLOAT_EQ(0.7168145f, normAngle(7.0f));
  EXPECT_FLOAT_EQ(-0.0999999f, normAngle(-0.1f));
  EXPECT_NE(-0.1f, normAngle(-0.1f));
  EXPECT_FLOAT_EQ(-0.7168145f, normAngle(-7.0f));
  EXPECT_FLOAT_EQ(-2.2831855f, normAngle(4.0f));
}

TEST(Geometry2dTest, NormAngleEndsForHugeAndNonFiniteAngles) {
  const float huge[] = {1e6f, -1e6f, 1e20f, -3e38f, std::numeric_limits<float>::max()};
  for (float x : huge) {
    SCOPED_TRACE(x);
    const float r = normAngle(x);
    EXPECT_GT(r, -PI);
    EXPECT_LE(r, PI);
    // The reference period is the float TWOPI, not the exact 2 pi: over the roughly 1.6e19 turns
    // in 1e20 the tiny difference would add up to an unrelated angle.
    EXPECT_NEAR(std::remainder(static_cast<double>(x), static_cast<double>(TWOPI)), r, 1e-3);
  }
  EXPECT_TRUE(std::isnan(normAngle(NAN)));
  EXPECT_TRUE(std::isnan(normAngle(INFINITY)));
  EXPECT_TRUE(std::isnan(normAngle(-INFINITY)));
}

TEST(Geometry2dTest, TurnDifferencesAreNotNormalisedAgain) {
  EXPECT_NEAR(-0.2f, leftTurnDiff(0.1f, -0.1f), 1e-6);
  EXPECT_NEAR(0.2f, rightTurnDiff(0.1f, -0.1f), 1e-6);
  // The short way here is +0.2, yet the plain difference is expected; a caller that needs (-PI,
  // PI] has to normalise it.
  EXPECT_NEAR(-2 * PI + 0.2f, leftTurnDiff(PI - 0.1f, -PI + 0.1f), 1e-5);
}

TEST(Geometry2dTest, DirectionAngles) {
  // An x difference of 0.00005 counts as straight down: the true angle misses -PI_2 by about
  // 1.7e-5, more than EXPECT_FLOAT_EQ accepts. Equal points give PI_2.
  struct Case {
    V2 p, q;
    float angle;
  } cases[] = {
      {V2(0, 0), V2(0.00005f, -3), -PI_2}, {V2(0, 0), V2(-1, 0), PI},         {V2(2, 3), V2(2, 3), PI_2},
      {V2(0, 0), V2(1, 1), PI / 4},        {V2(1, 1), V2(0, 0), -3 * PI / 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.q[0] << "," << c.q[1]);
    EXPECT_FLOAT_EQ(c.angle, diffAngle(c.p, c.q));
  }
  EXPECT_TRUE(near(V2(0, 1), orientedUnitVector(PI_2), 1e-6f));
}

TEST(Geometry2dTest, SignedAngleAtAVertex) {
  // The vertex comes last; counter-clockwise from the first point to the second is positive.
  EXPECT_FLOAT_EQ(PI_2, getAngle(V2(1, 0), V2(0, 1), V2(0, 0)));
  EXPECT_FLOAT_EQ(-PI_2, getAngle(V2(0, 1), V2(1, 0), V2(0, 0)));
  EXPECT_FLOAT_EQ(PI, getAngle(V2(1, 0), V2(-1, 0), V2(0, 0)));
}

TEST(Geometry2dTest, DistancesAndProjection) {
  EXPECT_FLOAT_EQ(5.0f, distance(V2(1, 1), V2(4, 5)));
  // Points left of the direction from the first line point to the second are positive. Equal line
  // points define no direction, hence NaN.
  EXPECT_FLOAT_EQ(2.0f, distanceFromLine(V2(0, 0), V2(10, 0), V2(3, 2)));
  EXPECT_FLOAT_EQ(-2.0f, distanceFromLine(V2(0, 0), V2(10, 0), V2(3, -2)));
  EXPECT_TRUE(std::isnan(distanceFromLine(V2(1, 1), V2(1, 1), V2(3, 2))));
  EXPECT_TRUE(near(V2(3, 0), projectPointOnLine(V2(0, 0), V2(5, 0), V2(3, 2))));
  EXPECT_TRUE(near(V2(1, 1), projectPointOnLine(V2(0, 0), V2(2, 2), V2(0, 2))));
}

TEST(Geometry2dTest, LineLineIntersection) {
  V2 out(9, 9);
  // Arguments are point, direction, point, direction: the x axis meets the vertical through (2,
  // -1) at (2, 0). Read as four points, the lines would meet at (1, 0).
  EXPECT_TRUE(linelineIntersection(V2(0, 0), V2(1, 0), V2(2, -1), V2(0, 1), &out));
  EXPECT_TRUE(near(V2(2, 0), out));
  out = V2(9, 9);
  EXPECT_TRUE(linelineIntersection(V2(2, -1), V2(0, 1), V2(0, 0), V2(1, 0), &out));
  EXPECT_TRUE(near(V2(2, 0), out));
  out = V2(9, 9);
  // Parallel directions return false and reset the output to (0, 0).
  EXPECT_FALSE(linelineIntersection(V2(0, 0), V2(1, 1), V2(0, 1), V2(2, 2), &out));
  EXPECT_EQ(V2(0, 0), out);
  EXPECT_TRUE(linelineIntersection(V2(0, 0), V2(1, 0), V2(2, -1), V2(0, 1)));
}

struct CircleCase {
  V2 p, d;
  int count;
  V2 first, second;
};

TEST(Geometry2dTest, StraightLineMeetsCircle) {
  // Hits are ordered along d, so reversing d swaps them. A tangent fills both outputs with its one
  // point, a miss with (0, 0). The direction (0, 2) shows that d need not have unit length.
  const CircleCase cases[] = {
      {V2(-10, 0), V2(1, 0), 2, V2(-5, 0), V2(5, 0)}, {V2(10, 0), V2(-1, 0), 2, V2(5, 0), V2(-5, 0)},
      {V2(-10, 5), V2(1, 0), 1, V2(0, 5), V2(0, 5)},  {V2(-10, 6), V2(1, 0), 0, V2(0, 0), V2(0, 0)},
      {V2(3, -10), V2(0, 2), 2, V2(3, -4), V2(3, 4)},
  };
  for (const CircleCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.p[0] << "," << c.p[1]);
    V2 first(9, 9), second(9, 9);
    EXPECT_EQ(c.count, straightLineCircleIntersection(c.p, c.d, V2(0, 0), 5, &first, &second));
    EXPECT_TRUE(near(c.first, first));
    EXPECT_TRUE(near(c.second, second));
  }
  V2 only(9, 9);
  EXPECT_EQ(2, straightLineCircleIntersection(V2(-10, 0), V2(1, 0), V2(0, 0), 5, nullptr, &only));
  EXPECT_TRUE(near(V2(5, 0), only));
  EXPECT_EQ(2, straightLineCircleIntersection(V2(-10, 0), V2(1, 0), V2(0, 0), 5));
}

TEST(Geometry2dTest, SegmentMeetsCircle) {
  // With segmentOnly, hits beyond a or b are dropped: from (-10, 0) to (0, 0) only (-5, 0) remains
  // and fills both outputs, while the unbounded line also finds (5, 0).
  struct Case {
    V2 a, b;
    bool segmentOnly;
    int count;
    V2 first, second;
  } cases[] = {
      {V2(-10, 0), V2(0, 0), true, 1, V2(-5, 0), V2(-5, 0)},
      {V2(-10, 0), V2(0, 0), false, 2, V2(-5, 0), V2(5, 0)},
      {V2(0, 0), V2(10, 0), true, 1, V2(5, 0), V2(5, 0)},
      {V2(-10, 0), V2(-6, 0), true, 0, V2(0, 0), V2(0, 0)},
      {V2(0, -10), V2(0, 10), true, 2, V2(0, -5), V2(0, 5)},
      {V2(0, 10), V2(0, -10), true, 2, V2(0, 5), V2(0, -5)},
      {V2(10, 3), V2(-10, 3), true, 2, V2(4, 3), V2(-4, 3)},
      {V2(-10, 9), V2(10, 9), true, 0, V2(0, 0), V2(0, 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.a[0] << "," << c.a[1] << " -> " << c.b[0] << "," << c.b[1]);
    V2 first(9, 9), second(9, 9);
    EXPECT_EQ(c.count, lineCircleIntersection(c.a, c.b, V2(0, 0), 5, c.segmentOnly, &first, &second));
    EXPECT_TRUE(near(c.first, first));
    EXPECT_TRUE(near(c.second, second));
  }
}

} // namespace
