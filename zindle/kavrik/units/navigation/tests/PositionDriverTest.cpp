// The Position Driver block on the block test host: movement starts, flags, working points and the
// movement numbers it does not know.
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "BlockHarness.h"
#include "NavigationBlockTest.h"
#include "PositionDriver.h"

namespace {

using blocktest::BlockHarness;
using kavrik::units::navigation::PositionDriver;
using navtest::curve;
using tyk::core::PointF;
using tyk::core::variant::Variant;

/// The controller's own curves, ramps off, robot at the origin facing along x.
class PositionDriverBlockTest : public ::testing::Test {
protected:
  // gtest runs this before each test, so a test sets just the inputs in which it differs. Two
  // curve points with the same x make a jump: the velocity curve is 0 up to a distance of 2 and
  // starts again at 40, the turning curve does the same at 0.5 degrees.
  void SetUp() override {
    block.set({{"restart", Variant(false)},
               {"movement", Variant(1)},
               {"vramp", Variant(0.0f)},
               {"omegaramp", Variant(0.0f)},
               {"vpoints", Variant(curve({{0, 0}, {2, 0}, {2, 40}, {30, 50}, {100, 300}}))},
               {"omegapoints", Variant(curve({{0, 0}, {0.5, 0}, {0.5, 10}, {20, 50}}))}});
    target(500, 0, 90);
    actual(0, 0, 0);
  }
  void target(double x, double y, double phi) {
    block.set({{"xset", Variant(x)}, {"yset", Variant(y)}, {"phiset", Variant(phi)}});
  }
  void actual(double x, double y, double phi) {
    block.set({{"xactual", Variant(x)}, {"yactual", Variant(y)}, {"phiactual", Variant(phi)}});
  }
  // Looks at the recorded host calls rather than at the value, because a state variable that was
  // not written still holds its old value.
  bool wroteState(const std::string& name) {
    return block.host().namesOf("writeStateVariable").count(name) > 0;
  }

  BlockHarness block = BlockHarness::of<PositionDriver>();
};

TEST_F(PositionDriverBlockTest, ShowCrossFlagsAreTrueFromStartToStop) {
  block.start();
  EXPECT_TRUE(block.state<bool>("vshowCross"));
  EXPECT_TRUE(block.state<bool>("omegashowCross"));
  block.step();
  EXPECT_TRUE(block.state<bool>("vshowCross"));
  block.stop();
  EXPECT_FALSE(block.state<bool>("vshowCross"));
  EXPECT_FALSE(block.state<bool>("omegashowCross"));
}

TEST_F(PositionDriverBlockTest, ActiveMovementIsWrittenOnlyWhenTheMovementStarts) {
  block.set("movement", Variant(2));
  block.start();
  EXPECT_EQ(2, block.state<int>("active_movement"));
  // A new movement number during a run has no effect by itself: the state variable stays at 2
  // until a step sees restart as true.
  block.set("movement", Variant(3));
  block.step();
  EXPECT_FALSE(wroteState("active_movement"));
  EXPECT_EQ(2, block.state<int>("active_movement"));
  block.set("restart", Variant(true));
  block.step();
  EXPECT_TRUE(wroteState("active_movement"));
  EXPECT_EQ(3, block.state<int>("active_movement"));
}

TEST_F(PositionDriverBlockTest, ATargetAtTheActualPositionGivesNoVelocity) {
  // A velocity curve that is not 0 at distance 0 changes nothing: there is no direction to go.
  block.set("vpoints", Variant(curve({{0, 100}, {100, 300}})));
  target(120, -40, 0);
  actual(120, -40, 0);
  block.start();
  block.step();
  EXPECT_EQ(0.0f, block.output<float>("vx"));
  EXPECT_EQ(0.0f, block.output<float>("vy"));
  // The working point is (0, 0) and not the (0, 100) that the curve alone would give at distance
  // 0.
  const PointF cross = block.state<PointF>("vcrossPoint");
  EXPECT_EQ(0.0, cross.x());
  EXPECT_EQ(0.0, cross.y());
}

TEST_F(PositionDriverBlockTest, WorkingPointsAndOutputsFollowTheController) {
  block.start();
  block.step();
  const float vx = block.output<float>("vx");
  const float vy = block.output<float>("vy");
  EXPECT_GT(vx, 0.0f);
  // The target lies straight ahead on the x axis, so the whole velocity is in vx.
  EXPECT_NEAR(0.0f, vy, 1e-3);
  const PointF v = block.state<PointF>("vcrossPoint");
  // The working point's x is the distance still to go, even though 500 is far beyond the curve's
  // last point at 100; its y is the length of the velocity vector.
  EXPECT_NEAR(500.0, v.x(), 1e-3);
  EXPECT_NEAR(std::hypot(vx, vy), v.y(), 1e-3);
  // Movement 1 turns at the same time: 90 degrees to go, counter-clockwise.
  EXPECT_GT(block.output<float>("omega"), 0.0f);
  const PointF w = block.state<PointF>("omegacrossPoint");
  EXPECT_NEAR(90.0, w.x(), 1e-3);
  EXPECT_NEAR(block.output<float>("omega"), w.y(), 1e-3);
}

TEST_F(PositionDriverBlockTest, OmegaCrossPointIsAbsoluteBothWaysRound) {
  PointF points[2];
  float omegas[2];
  const double phis[2] = {60, -60};
  for (int i = 0; i < 2; ++i) {
    // A fresh block for each direction, so that no ramp or flag of the first turn can reach the
    // second. The fixture's own block is not used here.
    BlockHarness b = BlockHarness::of<PositionDriver>();
    b.set({{"movement", Variant(1)},
           {"omegapoints", Variant(curve({{0, 0}, {0.5, 0}, {0.5, 10}, {20, 50}}))},
           {"xset", Variant(0.0)},
           {"phiset", Variant(phis[i])}});
    b.start();
    b.step();
    points[i] = b.state<PointF>("omegacrossPoint");
    omegas[i] = b.output<float>("omega");
  }
  EXPECT_GT(omegas[0], 0.0f);
  EXPECT_LT(omegas[1], 0.0f);
  // The outputs have opposite signs, but both working points sit at +60 with a positive speed, as
  // the curve is defined for angles from 0 up.
  EXPECT_NEAR(points[0].x(), points[1].x(), 1e-4);
  EXPECT_NEAR(points[0].y(), points[1].y(), 1e-4);
  EXPECT_NEAR(60.0, points[0].x(), 1e-3);
}

TEST_F(PositionDriverBlockTest, EmptyCurvesReportReachedAtOnce) {
  // The second input is a plain number where a curve is expected, and it counts as an empty curve.
  // The target is still 500 and 90 degrees away, yet all three flags are set.
  block.set({{"vpoints", Variant(navtest::Curve())}, {"omegapoints", Variant(3.0f)}});
  block.start();
  block.step();
  EXPECT_EQ(0.0f, block.output<float>("vx"));
  EXPECT_EQ(0.0f, block.output<float>("omega"));
  EXPECT_TRUE(block.output<bool>("position_reached"));
  EXPECT_TRUE(block.output<bool>("orientation_reached"));
  EXPECT_TRUE(block.output<bool>("pose_reached"));
}

TEST_F(PositionDriverBlockTest, PoseReachedIsBothFlagsAndTheyStayUntilTheNextStart) {
  // The position is reached at once (2 mm away), the orientation not (90 degrees to turn).
  target(1, 1, 90);
  // hypot(1, 1) is about 1.41, inside the part of the velocity curve that is 0, while 90 degrees
  // is far outside the 0.5 of the turning curve.
  block.start();
  block.step();
  EXPECT_TRUE(block.output<bool>("position_reached"));
  EXPECT_FALSE(block.output<bool>("orientation_reached"));
  EXPECT_FALSE(block.output<bool>("pose_reached"));
  // Moved away from the target: still reached.
  actual(-300, 0, 0);
  block.step();
  EXPECT_TRUE(block.output<bool>("position_reached"));
  // A restart clears it.
  block.set("restart", Variant(true));
  block.step();
  // The robot is now about 301 from the target, so the restarted movement does not set the flag
  // again in the same step.
  EXPECT_FALSE(block.output<bool>("position_reached"));
}

TEST_F(PositionDriverBlockTest, RestartHeldKeepsTheRampsAtTheirStart) {
  block.set({{"vramp", Variant(1e9f)}, {"omegaramp", Variant(1e9f)}, {"restart", Variant(true)}});
  block.start();
  // With restart held, each step begins the movement anew, so the ramps get no time to rise
  // although the target is far away.
  for (int i = 0; i < 5; ++i) {
    block.step();
    EXPECT_NEAR(0.0f, block.output<float>("vx"), 1e-3) << i;
    EXPECT_NEAR(0.0f, block.output<float>("omega"), 1e-3) << i;
  }
}

// A movement outside 0 to 3 starts movement 0 (which clears last run's flags and ramps), with one
// warning per run.
class PositionDriverUnknownMovementTest : public PositionDriverBlockTest,
                                          public ::testing::WithParamInterface<int> {};

TEST_P(PositionDriverUnknownMovementTest, StartsMovementZeroWithOneWarningPerRun) {
  // Declared before the first start, so that it sees the warnings of both runs.
  navtest::Warnings warnings;
  // A first run that reaches its position, with movement 3.
  block.set("movement", Variant(3));
  target(1, 0, 0);
  block.start();
  block.step();
  // An assertion, because the later check that the flag was cleared would prove nothing if it had
  // not been set here.
  ASSERT_TRUE(block.output<bool>("position_reached"));
  EXPECT_EQ(3, block.state<int>("active_movement"));

  block.set("movement", Variant(GetParam()));
  target(500, 0, 0);
  block.start();
  EXPECT_EQ(0, block.state<int>("active_movement"));
  block.step();
  EXPECT_FALSE(block.output<bool>("position_reached")) << "the flags of the last run are cleared";
  // Restart is held for two steps, so the movement starts again twice within this run, yet the
  // count of warnings stays at 1. The next start() begins a new run and brings the second warning.
  block.set("restart", Variant(true));
  block.step();
  block.step();
  EXPECT_EQ(0, block.state<int>("active_movement"));
  EXPECT_EQ(1, warnings.count("Position Driver: the movement"));
  block.start();
  EXPECT_EQ(2, warnings.count("Position Driver: the movement"));
}

// The values just outside 0 to 3 on either side, a distant one, and the smallest int.
INSTANTIATE_TEST_SUITE_P(Movements, PositionDriverUnknownMovementTest,
                         ::testing::Values(-1, 4, 1000, INT32_MIN),
                         [](const ::testing::TestParamInfo<int>& info) {
                           // Test names may not contain a minus sign. The widening cast comes
                           // before the negation because -INT32_MIN does not fit an int; that case
                           // is named Minus2147483648.
                           return info.param < 0
                                      ? "Minus" + std::to_string(-static_cast<long long>(info.param))
                                      : std::to_string(info.param);
                         });

TEST_F(PositionDriverBlockTest, BadNumbersNeitherCrashNorHang) {
  navtest::Curve huge;
  for (int i = 0; i < 100000; ++i) {
    huge.append(PointF(i * 0.01, i % 5));
  }
  // In turn: NaN coordinates, x values out of order, two points at the same x and nothing else,
  // and 100000 points.
  const navtest::Curve curves[] = {curve({{NAN, 1}, {2, NAN}}), curve({{5, 1}, {1, 2}, {3, 4}}),
                                   curve({{1, 1}, {1, 2}}), huge};
  for (const navtest::Curve& c : curves) {
    block.set({{"vpoints", Variant(c)}, {"omegapoints", Variant(c)}, {"vramp", Variant(NAN)}});
    target(NAN, INFINITY, NAN);
    actual(1e30, -1e30, INFINITY);
    block.start();
    block.step();
    block.step();
    // Such input has no meaningful expected velocity, so the test checks the one relation that
    // must hold for any numbers: pose_reached is both other flags together.
    EXPECT_EQ(block.output<bool>("pose_reached"),
              block.output<bool>("position_reached") && block.output<bool>("orientation_reached"));
  }
}

} // namespace
