/*
 * Checks the sleep helper against the steady clock and the two angle mappings against tables, very
 * large inputs and non-finite inputs. Exact results are compared within a tolerance; for huge
 * angles only the range is checked.
 */
#include <chrono>
#include <cmath>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "tyk/core/Timer.h"
#include "tyk/core/Utils.h"

using namespace tyk::core;

TEST(UtilsTest, MsleepSleepsAtLeastTheGivenTime) {
  const auto before = std::chrono::steady_clock::now();
  msleep(5);
  EXPECT_GE(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(5));
  msleep(0);
}

TEST(UtilsTest, AnglesAreBroughtIntoOneTurn) {
  const double pi = M_PI;
  struct Case {
    double angle;
    double expected;
  };
  // One full turn is taken off or added where needed: pi + 0.25 lies past the upper end, and minus
  // 2 * pi it becomes -pi + 0.25.
  const Case radians[] = {
      {0.0, 0.0},
      {1.0, 1.0},
      {-1.0, -1.0},
      {2 * pi + 0.5, 0.5},
      {-2 * pi - 0.5, -0.5},
      {pi + 0.25, -pi + 0.25},
      {-pi - 0.25, pi - 0.25},
      {40 * pi + 1, 1},
  };
  for (const Case& c : radians) {
    EXPECT_NEAR(c.expected, mapToMinusPItoPI(c.angle), 1e-12) << c.angle;
  }
  // -3600.25 is ten full turns and -0.25 more; 180 is already in range and keeps its sign.
  const Case degrees[] = {
      {0.0, 0.0},    {190.0, -170.0},   {-190.0, 170.0}, {720.0, 0.0},
      {359.5, -0.5}, {-3600.25, -0.25}, {180.0, 180.0},
  };
  for (const Case& c : degrees) {
    EXPECT_NEAR(c.expected, mapToMinus180to180Degrees(c.angle), 1e-9) << c.angle;
  }
  // Near 1e300 adjacent doubles lie much further apart than a turn, so no particular angle can be
  // expected, only one inside the closed range.
  for (double huge :
       {pi, -pi, 3 * pi, 1e300, -1e300, 1e17, 123456789.123, std::numeric_limits<double>::max()}) {
    const double r = mapToMinusPItoPI(huge);
    EXPECT_TRUE(r >= -pi && r <= pi) << huge << " gave " << r;
    const double d = mapToMinus180to180Degrees(huge);
    EXPECT_TRUE(d >= -180.0 && d <= 180.0) << huge << " gave " << d;
  }
  const double inf = std::numeric_limits<double>::infinity();
  for (double bad : {std::numeric_limits<double>::quiet_NaN(), inf, -inf}) {
    EXPECT_TRUE(std::isnan(mapToMinusPItoPI(bad))) << bad;
    EXPECT_TRUE(std::isnan(mapToMinus180to180Degrees(bad))) << bad;
  }
}
