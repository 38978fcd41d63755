// The Obstacle Avoidance block: the detour of the navigation library with its inputs limited.
#include <cmath>
#include <limits>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "Avoid.h"
#include "BlockHarness.h"
#include "NavigationBlockTest.h"
#include "tyk/math/Math.h"

namespace {

using blocktest::BlockHarness;
using kavrik::units::navigation::Avoid;
using navtest::path;
using tyk::core::variant::Variant;
using tyk::navigation::Path;
using tyk::navigation::Pose;

// Runs along x, so an obstacle at (500, 0) sits on its middle.
const Path straight = path({Pose(0, 0), Pose(1000, 0)});

// Runs one step of a fresh block and returns its detour. Path and pose come as variants so that a
// test can also pass values of the wrong kind.
Path detour(const Variant& pathValue, const Variant& pose, float radius, float dist) {
  BlockHarness block = BlockHarness::of<Avoid>();
  block.set({{"path", pathValue}, {"pose", pose}, {"radius", Variant(radius)}, {"dist", Variant(dist)}});
  block.step();
  return block.output<Path>("detour");
}

TEST(AvoidBlockTest, BendsThePathAroundTheObstacleWithTheStepInDegrees) {
  const Path result = detour(Variant(straight), Variant(Pose(500, 0)), 100.0f, 10.0f);
  // The block takes the step in degrees and the library in radians: 10 has to arrive as about
  // 0.175.
  EXPECT_EQ(tyk::navigation::avoidObstacle(straight, Pose(500, 0), 100.0f, tyk::math::deg2rad(10.0f)),
            result);
  // More poses than the two of the straight path show that it was bent.
  ASSERT_GT(result.size(), 2);
  for (int i = 0; i < result.size(); ++i) {
    // The 0.01 leaves room for float rounding of poses that lie on the circle itself.
    EXPECT_GE(tyk::navigation::distance(result.at(i), Pose(500, 0)), 100.0f - 1e-2f) << i;
  }
}

// An input pair and the pair the block has to compute with: a radius of 0.5 is used as 1, a radius
// of 3 stays 3.
struct Limited {
  const char* name;
  float radius;
  float dist;
  float usedRadius;
  float usedDist;
};

// Found by GoogleTest through argument-dependent lookup, so a failure shows the name instead of
// raw bytes.
void PrintTo(const Limited& value, std::ostream* out) { *out << value.name; }

class AvoidLimitTest : public ::testing::TestWithParam<Limited> {};

TEST_P(AvoidLimitTest, ComputesWithValuesBelowOneOrNotFiniteAsOne) {
  const Limited& c = GetParam();
  // A path close around the obstacle, so that even a radius of 1 bends it.
  const Path near = path({Pose(-5, 0.5f), Pose(5, 0.5f)});
  // The expected detour comes from the library with the limited values, so only the limiting is
  // tested here and not the geometry.
  EXPECT_EQ(tyk::navigation::avoidObstacle(near, Pose(0, 0), c.usedRadius, tyk::math::deg2rad(c.usedDist)),
            detour(Variant(near), Variant(Pose(0, 0)), c.radius, c.dist));
}

const float inf = std::numeric_limits<float>::infinity();

// Each row with a bad value keeps the other one valid, so a failure points to one input. BothOne
// lies on the limit itself, KeptAsTheyAre above it.
INSTANTIATE_TEST_SUITE_P(
    Inputs, AvoidLimitTest,
    ::testing::Values(Limited{"RadiusZero", 0, 10, 1, 10}, Limited{"RadiusNegative", -5, 10, 1, 10},
                      Limited{"RadiusHalf", 0.5f, 10, 1, 10}, Limited{"RadiusNaN", std::nanf(""), 10, 1, 10},
                      Limited{"RadiusInfinite", inf, 10, 1, 10}, Limited{"DistZero", 2, 0, 2, 1},
                      Limited{"DistNegative", 2, -30, 2, 1}, Limited{"DistNaN", 2, std::nanf(""), 2, 1},
                      Limited{"DistInfinite", 2, -inf, 2, 1}, Limited{"BothOne", 1, 1, 1, 1},
                      Limited{"KeptAsTheyAre", 3, 45, 3, 45}),
    [](const ::testing::TestParamInfo<Limited>& info) { return std::string(info.param.name); });

// A single pose is not turned into a path of one pose here; it counts as no path, just like an
// empty variant.
TEST(AvoidBlockTest, AValueOfAnotherKindOnPathIsAnEmptyPath) {
  EXPECT_EQ(Path(), detour(Variant(Pose(1, 2)), Variant(Pose(0, 0)), 100.0f, 10.0f));
  EXPECT_EQ(Path(), detour(Variant(), Variant(Pose(0, 0)), 100.0f, 10.0f));
}

TEST(AvoidBlockTest, APoseOfAnotherKindIsANullPoseAtTheOrigin) {
  EXPECT_EQ(tyk::navigation::avoidObstacle(straight, Pose(), 100.0f, tyk::math::deg2rad(10.0f)),
            detour(Variant(straight), Variant(3.0f), 100.0f, 10.0f));
}

// Nothing is compared: the test passes once all calls have returned.
TEST(AvoidBlockTest, NaNPosesAndLongPathsNeitherCrashNorHang) {
  Path longPath;
  for (int i = 0; i < 10000; ++i) {
    // Poses alternate between 0.5 below and 0.5 above the x axis, so the path changes direction at
    // each inner pose.
    longPath.append(Pose(static_cast<float>(i), (i % 2) ? 0.5f : -0.5f));
  }
  const Path cases[] = {path({Pose(NAN, 0), Pose(5, NAN), Pose(10, 0)}), longPath};
  for (const Path& p : cases) {
    detour(Variant(p), Variant(Pose(50, 0)), 20.0f, 1.0f);
    detour(Variant(p), Variant(Pose(NAN, NAN)), 20.0f, 1.0f);
  }
}

} // namespace
