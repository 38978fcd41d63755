/*
 * Checks the free functions on Path and its stream form against tables of worked results. The
 * first tests cover length, cleanUp and the round trip through text. The rest hand avoidObstacle a
 * path, a circle and an angular step in radians, and compare the poses that come back. They share
 * a circle of radius 100 around the origin unless a test sets its own, and expectPositions checks
 * the count before it compares points one by one.
 */
#include <cmath>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tyk/core/TextForms.h"
#include "tyk/math/Constants.h"
#include "tyk/navigation/Path.h"

using tyk::navigation::avoidObstacle;
using tyk::navigation::Path;
using tyk::navigation::Pose;

namespace {

Path makePath(std::initializer_list<Pose> poses) { return Path(poses.begin(), poses.end()); }

// The two segments measure 5 (a 3-4-5 triangle) and 6, so the whole path gives 11 and a start at
// index 1 gives 6. A start at or past the last pose gives 0, and a negative start counts as 0.
TEST(PathTest, Length) {
  const Path path = makePath({Pose(0, 0), Pose(3, 4), Pose(3, 10)});
  struct Case {
    Path path;
    int start;
    float length;
  } cases[] = {
      {path, 0, 11}, {path, 1, 6}, {path, 2, 0}, {path, 5, 0}, {path, -1, 11}, {Path(), 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.path.size() << " poses from " << c.start);
    EXPECT_FLOAT_EQ(c.length, tyk::navigation::length(c.path, c.start));
  }
}

TEST(PathTest, CleanUpComparesWithTheLastPoseKept) {
  // (3, 0) is dropped, being 3 from (0, 0). (6, 0) is also 3 from its neighbour but 6 from the
  // last pose kept, so it stays. The null pose goes, and (6, 1) lies 1 from (6, 0).
  const Path cleaned =
      tyk::navigation::cleanUp(makePath({Pose(0, 0), Pose(3, 0), Pose(6, 0), Pose(), Pose(6, 1)}), 5);
  EXPECT_EQ(makePath({Pose(0, 0), Pose(6, 0)}), cleaned);
  // A null pose survives when it is the only one, but gives way to a real pose further on, as the
  // next line shows.
  EXPECT_EQ(makePath({Pose()}), tyk::navigation::cleanUp(makePath({Pose()}), 5));
  EXPECT_EQ(makePath({Pose(1, 1)}), tyk::navigation::cleanUp(makePath({Pose(), Pose(1, 1), Pose()}), 5));
  EXPECT_EQ(Path(), tyk::navigation::cleanUp(Path(), 5));
}

TEST(PathTest, StreamForm) {
  // The space before the last number marks a valid orientation: "(0 0) 0" has one, "(100 0)0" has
  // none. Reading must bring that difference back.
  const Path path = makePath({Pose(0, 0, 0), Pose(100, 0)});
  std::ostringstream os;
  os << path;
  EXPECT_EQ("(((0 0) 0) ((100 0)0))", os.str());

  std::istringstream is(os.str());
  Path back;
  is >> back;
  EXPECT_FALSE(is.fail());
  ASSERT_EQ(2, back.size());
  EXPECT_EQ(path, back);
  EXPECT_FALSE(back.at(1).hasValidOrientation());
}

// avoidObstacle

struct Point {
  float x, y;
};

// Compares positions to 0.1 mm, the precision the expected points are given in.
void expectPositions(const std::vector<Point>& expected, const Path& actual) {
  // A fatal check here leaves the helper before the loop can index past the end of the shorter
  // list. The expected points are rounded to one decimal, so they may be off by 0.05; 0.06 leaves
  // a little room for float error.
  ASSERT_EQ(static_cast<int>(expected.size()), actual.size());
  for (int i = 0; i < actual.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(expected[i].x, actual.at(i).x(), 0.06);
    EXPECT_NEAR(expected[i].y, actual.at(i).y(), 0.06);
  }
}

const Pose Obstacle(0, 0);
const float Radius = 100.0f;

// At y = 10 the circle is entered at x = -sqrt(100² - 10²) = -99.5. From there to the exit the arc
// spans 2.94 rad; a step of 0.5 needs 5.88, rounded up to 6 equal parts, hence five points between
// entry and exit. A step of 4 exceeds the arc, and then entry and exit are left out as well. A
// first pose inside the circle stays and is followed by its pushed copy, whereas a last pose
// inside is replaced: (0, -20) becomes (0, -100).
TEST(ObstacleAvoidanceTest, ArcsAroundTheObstacle) {
  struct Case {
    const char* name;
    Path path;
    float step;
    std::vector<Point> expected;
  } cases[] = {
      {"passes outside", makePath({Pose(-1000, 200), Pose(1000, 200)}), 0.5f, {{-1000, 200}, {1000, 200}}},
      {"crosses near the centre",
       makePath({Pose(-1000, 10), Pose(1000, 10)}),
       0.5f,
       {{-1000, 10},
        {-99.5f, 10},
        {-83.1f, 55.7f},
        {-47.1f, 88.2f},
        {0, 100},
        {47.1f, 88.2f},
        {83.1f, 55.7f},
        {99.5f, 10},
        {1000, 10}}},
      {"repeats its end poses",
       makePath({Pose(-1000, 10), Pose(-1000, 10), Pose(1000, 10), Pose(1000, 10)}),
       0.5f,
       {{-1000, 10},
        {-1000, 10},
        {-99.5f, 10},
        {-83.1f, 55.7f},
        {-47.1f, 88.2f},
        {0, 100},
        {47.1f, 88.2f},
        {83.1f, 55.7f},
        {99.5f, 10},
        {1000, 10},
        {1000, 10}}},
      {"step wider than the arc",
       makePath({Pose(-1000, 10), Pose(1000, 10)}),
       4.0f,
       {{-1000, 10}, {1000, 10}}},
      {"drops an inner pose",
       makePath({Pose(-1000, 0), Pose(0, 50), Pose(1000, 0)}),
       0.5f,
       {{-1000, 0},
        {-89.0f, 45.5f},
        {-61.2f, 79.1f},
        {-21.8f, 97.6f},
        {21.8f, 97.6f},
        {61.2f, 79.1f},
        {89.0f, 45.5f},
        {1000, 0}}},
      {"starts at the centre", makePath({Pose(0, 0), Pose(1000, 0)}), 0.5f, {{0, 0}, {100, 0}, {1000, 0}}},
      {"ends inside",
       makePath({Pose(-1000, 0), Pose(0, -20)}),
       0.5f,
       {{-1000, 0}, {-98.4f, -18.0f}, {-79.9f, -60.1f}, {-44.7f, -89.5f}, {0, -100}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    expectPositions(c.expected, avoidObstacle(c.path, Obstacle, Radius, c.step));
  }
}

TEST(ObstacleAvoidanceTest, PosesExactlyOnTheCircleStayAsTheyAre) {
  // Every pose lies on the circle or outside it, and no segment enters it.
  const std::vector<std::vector<Point>> paths = {
      {{100, 0}, {1000, 0}}, {{1000, 0}, {100, 0}, {1000, 500}}, {{0, -1000}, {0, -100}, {500, -1000}},
      {{1000, 0}, {100, 0}}};
  for (const std::vector<Point>& points : paths) {
    SCOPED_TRACE(testing::Message() << "through (" << points[1].x << ", " << points[1].y << ")");
    Path path;
    for (const Point& point : points) {
      path.append(Pose(point.x, point.y));
    }
    expectPositions(points, avoidObstacle(path, Obstacle, Radius, 0.5f));
  }
}

// The result is the start, the entry point, two arc points and the pushed end. Only the first and
// last stem from poses of the path, so only they have an orientation.
TEST(ObstacleAvoidanceTest, ArcPointsCarryNoOrientationAndPushedPosesKeepTheirs) {
  const Path result = avoidObstacle(makePath({Pose(-1000, 0, 1), Pose(0, -20, 2)}), Obstacle, Radius, 0.5f);
  ASSERT_EQ(5, result.size());
  EXPECT_EQ(Pose(-1000, 0, 1), result.at(0));
  for (int i = 1; i < 4; ++i)
    EXPECT_FALSE(result.at(i).hasValidOrientation());
  EXPECT_TRUE(result.at(4).hasValidOrientation());
  EXPECT_EQ(2.0f, result.at(4).orientation());
}

TEST(ObstacleAvoidanceTest, ShortPathsComeBackUnchanged) {
  // (1, 1) lies well inside the circle, yet a single pose forms no segment to lead around it and
  // is not pushed.
  const Path inside = makePath({Pose(1, 1)});
  EXPECT_EQ(inside, avoidObstacle(inside, Obstacle, Radius, 0.5f));
  EXPECT_EQ(Path(), avoidObstacle(Path(), Obstacle, Radius, 0.5f));
}

TEST(ObstacleAvoidanceTest, RefusedArgumentsGiveThePathUnchanged) {
  // The middle pose sits at the centre, so any accepted arguments that insert an arc would alter
  // this path. A step of 1e-9 would ask for about 3e9 points on an arc of nearly pi.
  const Path path = makePath({Pose(-1000, 10), Pose(0, 0), Pose(1000, 10)});
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    float radius, step;
  } cases[] = {{Radius, 0.0f}, {Radius, -0.5f}, {Radius, NAN}, {Radius, 1e-9f},
               {0.0f, 0.5f},   {-100.0f, 0.5f}, {NAN, 0.5f},   {inf, 0.5f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "radius " << c.radius << ", step " << c.step);
    EXPECT_EQ(path, avoidObstacle(path, Obstacle, c.radius, c.step));
  }
}

TEST(ObstacleAvoidanceTest, AnInfiniteStepInsertsNoArc) {
  const Path path = makePath({Pose(-1000, 10), Pose(1000, 10)});
  EXPECT_EQ(path, avoidObstacle(path, Obstacle, Radius, std::numeric_limits<float>::infinity()));
}

TEST(ObstacleAvoidanceTest, APoseAtTheCentreOfAFarObstacleIsPushedWithoutHanging) {
  // At 1e9 adding 1 mm to x is lost in rounding; the pose still leaves towards +x.
  const Pose far(1e9f, 0);
  const Path result = avoidObstacle(makePath({far, Pose(1e9f, 5000)}), far, Radius, 0.5f);
  ASSERT_GE(result.size(), 3);
  EXPECT_EQ(far, result.at(0));
  EXPECT_FLOAT_EQ(1e9f + 100.0f, result.at(1).x());
  EXPECT_FLOAT_EQ(0.0f, result.at(1).y());
}

TEST(ObstacleAvoidanceTest, NonFinitePathsEndWithoutHanging) {
  const Path path = makePath({Pose(NAN, 0), Pose(0, 0), Pose(INFINITY, 10)});
  const Path result = avoidObstacle(path, Obstacle, Radius, 0.5f);
  // NaN never compares equal, so the poses are not compared; returning at all is the main point.
  EXPECT_GE(result.size(), 2);
}

} // namespace
