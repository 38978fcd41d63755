/*
 * Pins down the path driver's rules one by one, then runs it in closed loop. A test sets curves
 * and an actual pose, calls start() with a path, and then alternates clock advances, new poses and
 * update() calls while it reads back the target, bearing, gains and outputs. start() puts the
 * actual pose in front of the path, so waypoint indices count it as entry 0. The last suites let a
 * simulated robot follow the set-points and compare a restarted driver with a new one. Manual
 * clocks make the gains exactly predictable.
 */
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ManualClock.h"
#include "OmnidriveSimulation.h"
#include "SideBySide.h"
#include "tyk/core/Log.h"
#include "tyk/math/Constants.h"
#include "tyk/math/Math.h"
#include "tyk/navigation/PathDriver.h"

using tyk::core::PointF;
using tyk::math::deg2rad;
using tyk::math::PI_2;
using tyk::navigation::Path;
using tyk::navigation::PathDriver;
using tyk::navigation::Pose;
using tyk::navigation::test::ManualClock;
using tyk::navigation::test::OmnidriveSimulation;
using tyk::navigation::test::runSideBySide;
typedef tyk::core::Vector<PointF> Curve;
typedef tyk::math::Vector<float, 2> V2;

namespace {

const float PI = tyk::math::PI;

Path makePath(std::initializer_list<Pose> poses) { return Path(poses.begin(), poses.end()); }
Curve makeCurve(std::initializer_list<PointF> points) { return Curve(points.begin(), points.end()); }

class PathDriverTest : public ::testing::Test {
protected:
  // The order matters: members are initialised as declared, and the driver takes its time source
  // from the clock.
  ManualClock clock;
  PathDriver driver{clock.clock()};
};

// Queries before the first start() have no path to look into and must answer with neutral values.
TEST_F(PathDriverTest, StartsIdle) {
  EXPECT_EQ(200.0f, driver.dp());
  EXPECT_EQ(0, driver.nextWayPointIndex());
  EXPECT_FALSE(driver.isPositionReached());
  EXPECT_FALSE(driver.isLastSegment());
  EXPECT_TRUE(driver.actualTarget().isNull());
  EXPECT_EQ(0.0f, driver.alpha(0));
  EXPECT_EQ(0.0f, driver.dn());
  EXPECT_TRUE(driver.nextWayPoint().isNull());
}

TEST_F(PathDriverTest, EmptyCurvesGiveZeroOutputsAndTheSmallestLookAhead) {
  driver.setActualPose(Pose(0, 0, 0));
  driver.start(makePath({Pose(1000, 0)}));
  // By now the gains have risen to 1, so the zeros below come from the empty curves and not from a
  // gain of 0. The look-ahead stops at 1 instead of 0, which would put the target on the robot.
  clock.advanceMs(2000);
  driver.update();
  EXPECT_EQ(0.0f, driver.velocity());
  EXPECT_EQ(0.0f, driver.omega());
  EXPECT_EQ(1.0f, driver.dp());
}

TEST_F(PathDriverTest, AnEmptyPathLeavesOnlyTheStartPose) {
  driver.set_v_d_vector(makeCurve({{0, 100}}));
  driver.set_v_dphi_vector(makeCurve({{0, 100}}));
  driver.set_v_alpha_vector(makeCurve({{0, 100}}));
  driver.setActualPose(Pose(0, 0, 0));
  driver.start(makePath({Pose(1000, 0)}));
  clock.advanceMs(2000);
  driver.update();
  const float velocity = driver.velocity();
  ASSERT_GT(velocity, 0.0f);

  driver.start(Path());
  EXPECT_EQ(makePath({Pose(0, 0, 0)}), driver.completePath());
  // A lone start pose forms no segment, so this update finds no target and leaves the velocity as
  // the first path left it.
  driver.update();
  EXPECT_TRUE(driver.actualTarget().isNull());
  EXPECT_EQ(velocity, driver.velocity());
}

TEST_F(PathDriverTest, WithoutActualPoseThePathIsTakenAsItIs) {
  // Without an actual pose nothing is put in front, and the two equal poses stay: duplicates are
  // not dropped on this way in.
  const Path path = makePath({Pose(0, 0), Pose(0, 0), Pose(10, 0)});
  driver.start(path);
  EXPECT_EQ(path, driver.completePath());
  EXPECT_EQ(1, driver.nextWayPointIndex());
  driver.update();
  EXPECT_TRUE(driver.actualTarget().isNull());
}

TEST_F(PathDriverTest, APoseOnTheStartPoseIsDropped) {
  driver.setActualPose(Pose(0, 0, 0));
  // A pose 1e-7 away counts as the start pose itself. Keeping it would make a first segment with
  // practically no length.
  driver.start(makePath({Pose(1e-7f, 0), Pose(100, 0)}));
  EXPECT_EQ(makePath({Pose(0, 0, 0), Pose(100, 0)}), driver.completePath());
}

TEST_F(PathDriverTest, CornerAngles) {
  driver.setActualPose(Pose(0, 0));
  driver.start(makePath({Pose(100, 0), Pose(100, 100), Pose(0, 100), Pose(100, 100.00001f), Pose(200, 100)}));
  ASSERT_EQ(6, driver.completePath().size());
  // The angle lies between the segments that meet in a pose: pi means straight on, 0 a full
  // reversal. At index 3 the path comes from (100, 100) and goes back to almost the same point,
  // hence 0. The first and last pose have only one segment and count as straight.
  const float expected[] = {PI, PI / 2, PI / 2, 0, PI, PI};
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(expected[i], driver.alpha(i), 1e-3);
  }
  // Indices out of range are allowed: below 0 the first pose answers, past the end the result is
  // pi.
  EXPECT_EQ(driver.alpha(0), driver.alpha(-3));
  EXPECT_EQ(PI, driver.alpha(6));
  EXPECT_EQ(PI, driver.alpha(100));
}

TEST_F(PathDriverTest, NearlyCollinearSegmentsGiveAFiniteCornerAngle) {
  driver.setActualPose(Pose(0, 0));
  // With coordinates this far apart in size, rounding can push a computed cosine just past 1,
  // where acos gives NaN. The angle must still come out finite and close to pi.
  driver.start(makePath({Pose(1e-3f, 1e-3f), Pose(1e6f, 1e6f), Pose(2e6f, 2e6f + 0.1f)}));
  for (int i = 0; i < driver.completePath().size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(std::isfinite(driver.alpha(i)));
    EXPECT_NEAR(PI, driver.alpha(i), 1e-3);
  }
}

TEST_F(PathDriverTest, NextWayPointFollowsTheIndex) {
  driver.set_dp_dn_vector(makeCurve({{0, 200}}));
  driver.setActualPose(Pose(0, 0, 0));
  driver.start(makePath({Pose(1000, 0), Pose(1000, 1000)}));
  EXPECT_EQ(Pose(1000, 0), driver.nextWayPoint());
  // The corner is 100 ahead and the look-ahead is 200, so the target passes the corner and the
  // index moves to the next pose.
  driver.setActualPose(Pose(900, 0, 0));
  driver.update();
  EXPECT_EQ(2, driver.nextWayPointIndex());
  EXPECT_EQ(Pose(1000, 1000), driver.nextWayPoint());
  // The target is already on the final stretch here, but the last segment is only reported once
  // the target has come to the end of the path.
  EXPECT_FALSE(driver.isLastSegment());
  // Again the look-ahead reaches 100 past the pose. With no further segment the target stops at
  // the path's end, and the index equals the size of the complete path.
  driver.setActualPose(Pose(1000, 900, 0));
  driver.update();
  EXPECT_EQ(3, driver.nextWayPointIndex());
  EXPECT_TRUE(driver.isLastSegment());
  EXPECT_TRUE(driver.nextWayPoint().isNull());
  EXPECT_EQ(Pose(1000, 1000), Pose(driver.actualTarget().position()));
}

TEST_F(PathDriverTest, CouplingGainRisesOverTheRiseTime) {
  PathDriver::CouplingParameters param;
  param.raiseTime = 1000;
  param.minValue = 0.2f;
  param.maxValue = 1;
  driver.setVelocityCouplingParameters(param);
  driver.setActualPose(Pose(0, 0, 0));
  driver.start(makePath({Pose(1000, 0)}));
  // Advances add up, so the gains are read at 0, 500, 1000 and 2500 ms. Halfway the gain is 0.2 +
  // 0.8 * 0.5 = 0.6, and after the rise time it stays at the maximum.
  const struct {
    double advanceMs;
    float gain;
  } steps[] = {{0, 0.2f}, {500, 0.6f}, {500, 1}, {1500, 1}};
  for (const auto& step : steps) {
    clock.advanceMs(step.advanceMs);
    EXPECT_FLOAT_EQ(step.gain, driver.cc_velocity());
  }
  EXPECT_EQ(1.0f, driver.cc_omega());

  // Without a rise time the gain is at its maximum from the start, and nothing is divided by 0.
  param.raiseTime = 0;
  driver.setVelocityCouplingParameters(param);
  driver.start(makePath({Pose(1000, 0)}));
  EXPECT_EQ(1.0f, driver.cc_velocity());
}

TEST_F(PathDriverTest, BrokenCouplingParametersAreRefusedWithAWarning) {
  std::vector<std::string> lines;
  tyk::core::Log::singleton().setReceiver([&lines](const std::string& line) { lines.push_back(line); });
  PathDriver::CouplingParameters good;
  // With no rise time the gain shows the maximum at once, so 0.75 marks this set: a broken set
  // that was accepted would show another gain right away.
  good.raiseTime = 0;
  good.maxValue = 0.75f;
  driver.setVelocityCouplingParameters(good);
  driver.setAngularVelocityCouplingParameters(good);
  ASSERT_TRUE(lines.empty());

  // Each row names the rule its warning must quote. A NaN minimum fails the comparison with 0 and
  // is reported by that rule alone, and a NaN rise time needs a rule of its own.
  struct Case {
    const char* rule;
    float minValue, maxValue, reset_deltaphi, reset_minValue;
    float raiseTime;
  } cases[] = {
      {"param.minValue >= 0.0f", -0.1f, 1, 5, 0.5f, 0},
      {"param.maxValue <= 1.0f", 0, 1.1f, 5, 0.5f, 0},
      {"param.minValue <= param.maxValue", 0.8f, 0.7f, 5, 0.5f, 0},
      {"param.reset_deltaphi >= 0.0f", 0, 1, -1, 0.5f, 0},
      {"param.reset_minValue >= 0.0f", 0, 1, 5, -0.5f, 0},
      {"param.reset_minValue <= 1.0f", 0, 1, 5, 1.5f, 0},
      {"param.minValue >= 0.0f", NAN, 1, 5, 0.5f, 0},
      {"!std::isnan(param.raiseTime)", 0, 1, 5, 0.5f, NAN},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rule);
    PathDriver::CouplingParameters bad;
    bad.raiseTime = c.raiseTime;
    bad.minValue = c.minValue;
    bad.maxValue = c.maxValue;
    bad.reset_deltaphi = c.reset_deltaphi;
    bad.reset_minValue = c.reset_minValue;
    lines.clear();
    driver.setVelocityCouplingParameters(bad);
    driver.setAngularVelocityCouplingParameters(bad);
    EXPECT_EQ(0.75f, driver.cc_velocity());
    EXPECT_EQ(0.75f, driver.cc_omega());
    // One line from each setter: a refused set warns once, even if it breaks more than one rule.
    ASSERT_EQ(2u, lines.size());
    EXPECT_NE(std::string::npos, lines[0].find("Warning")) << lines[0];
    EXPECT_NE(std::string::npos, lines[0].find(c.rule)) << lines[0];
  }
  // The receiver refers to the local lines, so the shared log has to let go of it before they are
  // destroyed.
  tyk::core::Log::singleton().setReceiver(tyk::core::Log::Receiver());
}

// The robot at the origin heading along a straight path to (1000, 0), with a fixed look-ahead of 200.
class StraightPathRun : public PathDriverTest {
protected:
  void SetUp() override {
    driver.set_dp_alpha_vector(makeCurve({{0, 200}}));
    driver.set_dp_dn_vector(makeCurve({{0, 200}}));
    driver.setActualPose(Pose(0, 0, 0));
    driver.start(makePath({Pose(1000, 0)}));
  }
};

TEST_F(StraightPathRun, StartPreparesTheFirstSegment) {
  EXPECT_EQ(makePath({Pose(0, 0, 0), Pose(1000, 0)}), driver.completePath());
  EXPECT_EQ(PI, driver.alpha(0));
  EXPECT_EQ(PI, driver.alpha(1));
  EXPECT_EQ(1, driver.nextWayPointIndex());
  EXPECT_EQ(200.0f, driver.dp());
  EXPECT_FALSE(driver.isLastSegment());
}

TEST_F(StraightPathRun, FirstUpdatePutsTheTargetAheadOnTheSegment) {
  driver.update();
  EXPECT_EQ(Pose(200, 0, 0), driver.actualTarget());
  EXPECT_EQ(0.0f, driver.dphi());
  // The two distances start from different points: d runs from the robot to the end, 1000 - 0, and
  // dn from the target to the next pose, 1000 - 200.
  EXPECT_FLOAT_EQ(1000.0f, driver.d());
  EXPECT_FLOAT_EQ(800.0f, driver.dn());
}

TEST_F(StraightPathRun, TheTargetNeverMovesBack) {
  driver.update();
  // The circle of radius 200 around the robot now cuts the path at x = 173.2, the root of 200² -
  // 100². That lies behind the old target at 200, so the target stays.
  driver.setActualPose(Pose(0, 100, 0));
  driver.update();
  EXPECT_EQ(Pose(200, 0), Pose(driver.actualTarget().position()));
  EXPECT_NEAR(std::atan2(-100.0, 200.0), driver.dphi(), 1e-5);
  EXPECT_NEAR(-0.4636, driver.dphi(), 1e-4);
}

TEST_F(StraightPathRun, TheTargetMovesOnWithTheRobot) {
  driver.update();
  // The circle cuts the path at 300 + 193.65, the root of 200² - 50² being 193.65. This is ahead
  // of 200, so the target moves.
  driver.setActualPose(Pose(300, 50, 0));
  driver.update();
  EXPECT_NEAR(493.65f, driver.actualTarget().x(), 0.01);
  EXPECT_EQ(0.0f, driver.actualTarget().y());
}

TEST_F(StraightPathRun, TheTargetStaysWhenTheCircleMissesTheSegmentLine) {
  driver.update();
  // The robot is 500 off the line with a look-ahead of 200, so there is no intersection to take.
  driver.setActualPose(Pose(100, 500, 0));
  driver.update();
  EXPECT_EQ(Pose(200, 0), Pose(driver.actualTarget().position()));
}

TEST_F(StraightPathRun, TheTargetOnTheRobotGetsNoOrientationAndDphiZero) {
  driver.update();
  // The robot stands on the end of the path and so on its target. No direction leads there: the
  // orientation becomes NaN, while the bearing is set to 0 so that no NaN reaches the turn curve.
  driver.setActualPose(Pose(1000, 0, 1));
  driver.update();
  ASSERT_TRUE(driver.isLastSegment());
  EXPECT_EQ(Pose(1000, 0), Pose(driver.actualTarget().position()));
  EXPECT_TRUE(std::isnan(driver.actualTarget().orientation()));
  EXPECT_EQ(0.0f, driver.dphi());
}

TEST_F(StraightPathRun, HugeAndNonFiniteHeadingsEndEachCycle) {
  driver.set_v_dphi_vector(makeCurve({{0, 300}, {90, 0}}));
  driver.set_omega_dphi_vector(makeCurve({{0, 0}, {90, 90}}));
  driver.set_v_d_vector(makeCurve({{0, 300}}));
  driver.set_v_alpha_vector(makeCurve({{0, 300}}));
  // Taking full turns off 1e30 one at a time would not change the float at all, so a loop of that
  // kind would not end. The update has to return for each of these, and the target's position must
  // not depend on the heading.
  const float headings[] = {1e30f, -3e38f, 1e6f, INFINITY, -INFINITY, NAN};
  for (float heading : headings) {
    SCOPED_TRACE(heading);
    driver.setActualPose(Pose(100, 0, heading));
    driver.update();
    EXPECT_EQ(Pose(300, 0), Pose(driver.actualTarget().position()));
    if (std::isfinite(heading)) {
      EXPECT_GE(driver.dphi(), -PI);
      EXPECT_LE(driver.dphi(), PI);
    }
  }
}

TEST_F(StraightPathRun, TheRunEndsOnlyOnTheLastSegmentWhenTheDistanceCurveGivesZero) {
  driver.set_v_d_vector(makeCurve({{0, 0}, {5, 0}, {5, 100}}));
  driver.update();
  // The look-ahead passes the end, so the last segment is active, and the 3 mm to go lie in the
  // part of the curve that gives 0. Both together end the run.
  driver.setActualPose(Pose(997, 0, 0));
  driver.update();
  EXPECT_TRUE(driver.isLastSegment());
  EXPECT_FLOAT_EQ(3.0f, driver.d());
  EXPECT_TRUE(driver.isPositionReached());
  EXPECT_EQ(0.0f, driver.omega());
  // Once the run has ended, updates do nothing until the next start: the robot is 1000 away again,
  // yet d keeps its 3.
  driver.setActualPose(Pose(0, 0, 0));
  driver.update();
  EXPECT_TRUE(driver.isPositionReached());
  EXPECT_FLOAT_EQ(3.0f, driver.d());
}

TEST_F(StraightPathRun, ADistanceCurveWithoutZeroNeverEndsTheRun) {
  // This curve still gives 10 at distance 0, so even standing on the end does not finish the run.
  driver.set_v_d_vector(makeCurve({{0, 10}, {100, 100}}));
  driver.update();
  driver.setActualPose(Pose(1000, 0, 0));
  for (int i = 0; i < 3; ++i)
    driver.update();
  EXPECT_TRUE(driver.isLastSegment());
  EXPECT_FALSE(driver.isPositionReached());
}

TEST_F(StraightPathRun, AZeroOffTheLastSegmentDoesNotEndTheRun) {
  // The curve gives 0 at the first update already, but the target is still short of the path's
  // end.
  driver.set_v_d_vector(makeCurve({{0, 0}, {5000, 0}}));
  driver.update();
  EXPECT_FALSE(driver.isLastSegment());
  EXPECT_FALSE(driver.isPositionReached());
}

TEST_F(StraightPathRun, OutputsAreSmoothedByTheRisingGain) {
  driver.set_v_dphi_vector(makeCurve({{0, 300}}));
  driver.set_v_d_vector(makeCurve({{0, 300}}));
  driver.set_v_alpha_vector(makeCurve({{0, 300}}));
  driver.set_omega_dphi_vector(makeCurve({{0, 0}, {90, 90}}));
  driver.setActualPose(Pose(0, 0, -0.5f));
  driver.update();
  EXPECT_EQ(0.0f, driver.velocity());
  EXPECT_EQ(0.0f, driver.omega());
  // Each update moves the output by gain times the difference to the raw value. At 500 ms the gain
  // is 0.5, so the velocity goes from 0 to 150. The turn curve returns its input, so 0.5 rad, or
  // 28.6479 degrees, gives half of that. At 1000 ms the gain is 1 and the raw value is taken over.
  clock.advanceMs(500);
  driver.update();
  EXPECT_FLOAT_EQ(150.0f, driver.velocity());
  EXPECT_NEAR(0.5 * 28.6479, driver.omega(), 1e-3);
  clock.advanceMs(500);
  driver.update();
  EXPECT_FLOAT_EQ(300.0f, driver.velocity());
}

TEST_F(StraightPathRun, ASharpBearingChangeRestartsOnlyItsOwnGain) {
  PathDriver::CouplingParameters sensitive;
  sensitive.reset_deltaphi = 0.1f;
  sensitive.reset_minValue = 0.5f;
  driver.setAngularVelocityCouplingParameters(sensitive);
  driver.setActualPose(Pose(0, 0, 0));
  driver.start(makePath({Pose(1000, 0)}));
  clock.advanceMs(1000);
  driver.update();
  ASSERT_EQ(1.0f, driver.cc_omega());
  // Turning on the spot makes the bearing jump from 0 to -1 rad. That is past the small
  // reset_deltaphi of the angular set, whose gain starts again at 0; the velocity set has kept its
  // defaults and its gain.
  driver.setActualPose(Pose(0, 0, 1.0f));
  driver.update();
  EXPECT_EQ(0.0f, driver.cc_omega());
  EXPECT_EQ(1.0f, driver.cc_velocity());
}

// The robot at the origin heading along x; the path's one pose says where the target appears.
TEST_F(PathDriverTest, TargetOrientationIsTheDirectionToTheTargetInZeroToTwoPi) {
  struct Case {
    const char* where;
    Pose goal;
    float orientation;
    float dphi;
  };
  // The same direction is given in two ranges: the target's orientation from 0 up to a full turn,
  // and the bearing between -pi and pi. A target on the right therefore has 3 pi / 2 and -pi / 2.
  const Case cases[] = {
      {"ahead", Pose(1000, 0), 0, 0},
      {"left", Pose(0, 1000), PI / 2, PI / 2},
      {"right", Pose(0, -1000), 3 * PI / 2, -PI / 2},
      {"behind", Pose(-1000, 0), PI, PI},
      {"behind left", Pose(-1000, 1000), 3 * PI / 4, 3 * PI / 4},
      {"behind right", Pose(-1000, -1000), 5 * PI / 4, -3 * PI / 4},
      {"ahead right", Pose(1000, -1000), 7 * PI / 4, -PI / 4},
      {"a hair right", Pose(1e9f, -1), 2 * PI, 0},
  };
  driver.set_dp_alpha_vector(makeCurve({{0, 200}}));
  driver.set_dp_dn_vector(makeCurve({{0, 200}}));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    driver.setActualPose(Pose(0, 0, 0));
    driver.start(makePath({c.goal}));
    driver.update();
    const Pose target = driver.actualTarget();
    ASSERT_TRUE(target.hasValidOrientation());
    EXPECT_GE(target.orientation(), 0.0f);
    EXPECT_LT(target.orientation(), 2 * PI);
    // An entry of 2 pi marks the rounding case. There the direction is about -1e-9, and adding a
    // full turn in float gives 2 pi itself, outside the half-open range. The driver has to answer
    // with a value just below.
    if (c.orientation < 2 * PI) {
      EXPECT_NEAR(c.orientation, target.orientation(), 1e-5);
    } else {
      EXPECT_GT(target.orientation(), 2 * PI - 1e-5f) << "just below a full turn";
    }
    EXPECT_NEAR(c.dphi, driver.dphi(), 1e-5);
  }
}

// Each output is smoothed by its own gain: velocity and angular velocity sets that differ in every
// field give each output its own curve over time.
TEST_F(StraightPathRun, EachOutputIsSmoothedByItsOwnCouplingSet) {
  PathDriver::CouplingParameters velocitySet;
  velocitySet.raiseTime = 1000;
  velocitySet.minValue = 0.2f;
  velocitySet.maxValue = 1.0f;
  // Large enough that no gain restarts during the test, as the robot does not move and the bearing
  // stays the same.
  velocitySet.reset_deltaphi = 10;
  PathDriver::CouplingParameters omegaSet;
  omegaSet.raiseTime = 400;
  omegaSet.minValue = 0.5f;
  omegaSet.maxValue = 0.8f;
  omegaSet.reset_deltaphi = 10;
  driver.setVelocityCouplingParameters(velocitySet);
  driver.setAngularVelocityCouplingParameters(omegaSet);
  driver.set_v_dphi_vector(makeCurve({{0, 300}}));
  driver.set_v_d_vector(makeCurve({{0, 300}}));
  driver.set_v_alpha_vector(makeCurve({{0, 300}}));
  driver.set_omega_dphi_vector(makeCurve({{0, 0}, {90, 90}}));
  driver.setActualPose(Pose(0, 0, -0.5f));

  const double rawVelocity = 300;
  const double rawOmega = 0.5 * 180 / M_PI; // the target 0.5 rad to the left
  // The expected gain, computed apart from the driver. At 200 ms the velocity set gives 0.2 + 0.8
  // * 0.2 = 0.36 and the angular set 0.5 + 0.3 * 0.5 = 0.65, so mixed-up sets would show.
  const auto gain = [](const PathDriver::CouplingParameters& p, double ms) {
    return p.minValue + (p.maxValue - p.minValue) * std::min(ms / p.raiseTime, 1.0);
  };
  double velocity = 0;
  double omega = 0;
  double elapsed = 0;
  for (const int stepMs : {0, 200, 200, 600, 500}) {
    clock.advanceMs(stepMs);
    elapsed += stepMs;
    SCOPED_TRACE(elapsed);
    driver.update();
    EXPECT_NEAR(gain(velocitySet, elapsed), driver.cc_velocity(), 1e-6);
    EXPECT_NEAR(gain(omegaSet, elapsed), driver.cc_omega(), 1e-6);
    // Repeats the smoothing beside the driver: the first update gives 0.2 * 300 = 60, the second
    // 60 + 0.36 * 240 = 146.4. The model carries its own state, so it needs exactly one step for
    // each update.
    velocity += gain(velocitySet, elapsed) * (rawVelocity - velocity);
    omega += gain(omegaSet, elapsed) * (rawOmega - omega);
    EXPECT_NEAR(velocity, driver.velocity(), 1e-3);
    EXPECT_NEAR(omega, driver.omega(), 1e-3);
  }
}

// Closed loop with a simulated omnidirectional robot along tabled paths.
const float CycleMs = 10.0f;

struct PathRun {
  Pose start;
  Path path;
};

// Curves that slow the robot in sharp bearings, near corners and before the end, where the last
// 5 mm give 0 and end the run.
void setDrivingCurves(PathDriver& driver) {
  // Full speed up to 20 degrees off the bearing, then falling to 0 at 60: at 40 degrees this curve
  // gives 150.
  driver.set_v_dphi_vector(makeCurve({{0, 300}, {20, 300}, {60, 0}}));
  // Steep over the first degree, where 1 degree already asks for 5 deg/s, so that small errors are
  // still corrected.
  driver.set_omega_dphi_vector(makeCurve({{0, 0}, {1, 5}, {45, 90}}));
  driver.set_v_dn_vector(makeCurve({{0, 100}, {300, 300}}));
  driver.set_v_alpha_vector(makeCurve({{0, 100}, {180, 300}}));
  driver.set_v_d_vector(makeCurve({{0, 0}, {5, 0}, {5, 40}, {300, 300}}));
  driver.set_dp_alpha_vector(makeCurve({{0, 100}, {180, 200}}));
  driver.set_dp_dn_vector(makeCurve({{0, 50}, {300, 200}}));
}

class PathDriverConvergence : public ::testing::TestWithParam<PathRun> {
protected:
  void SetUp() override { setDrivingCurves(driver); }

  ManualClock clock;
  PathDriver driver{clock.clock()};
};

TEST_P(PathDriverConvergence, FollowsThePathToItsEnd) {
  const PathRun& run = GetParam();
  OmnidriveSimulation robot(run.start);
  driver.setActualPose(robot.pose());
  driver.start(run.path);
  const Pose end = run.path.at(run.path.size() - 1);
  int cycle = 0;
  for (; cycle < 20000 && !driver.isPositionReached(); ++cycle) {
    clock.advanceMs(CycleMs);
    driver.setActualPose(robot.pose());
    driver.update();
    ASSERT_TRUE(std::isfinite(driver.velocity()) && std::isfinite(driver.omega())) << "cycle " << cycle;
    // The bearing and the turn it commands share their sign: a target to the left turns left.
    if (std::fabs(driver.dphi()) > deg2rad(2)) {
      // The smoothed output can trail the bearing when it passes through 0, so the signs are
      // compared only beyond 2 degrees.
      ASSERT_EQ(driver.dphi() > 0, driver.omega() > 0) << "cycle " << cycle;
    }
    robot.step(V2(driver.velocity(), 0), driver.omega(), CycleMs);
  }
  ASSERT_TRUE(driver.isPositionReached())
      << "after " << cycle << " cycles at (" << robot.pose().x() << ", " << robot.pose().y() << ")";
  // The distance curve gives 0 from 5 mm on, so the robot stops just inside that radius.
  EXPECT_LT(tyk::navigation::distance(robot.pose(), end), 6.0f);
  EXPECT_EQ(driver.completePath().size(), driver.nextWayPointIndex());
  EXPECT_TRUE(driver.isLastSegment());
}

// The last argument builds the test names Run0, Run1 and so on from the row index; a path has no
// short text of its own to name a row.
INSTANTIATE_TEST_SUITE_P(
    TabledStarts, PathDriverConvergence,
    ::testing::Values(PathRun{Pose(0, 0, 0), makePath({Pose(1000, 0)})},
                      PathRun{Pose(0, 0, PI), makePath({Pose(1000, 0)})},
                      PathRun{Pose(0, 0, -PI_2), makePath({Pose(0, 500), Pose(-500, 500)})},
                      PathRun{Pose(0, 0, 0),
                              makePath({Pose(1000, 0), Pose(1000, 1000), Pose(0, 1000), Pose(0, 0)})},
                      PathRun{Pose(-200, 300, 1), makePath({Pose(0, 0), Pose(800, -400), Pose(1600, 0)})},
                      PathRun{Pose(0, 0, 0), makePath({Pose(500, 0), Pose(0, 0)})}),
    [](const ::testing::TestParamInfo<PathRun>& info) { return "Run" + std::to_string(info.index); });

struct RestartCase {
  const char* name;
  /// Cycles of the first path before the second starts; 0: until the first path's end.
  int firstCycles;
};
// GoogleTest finds this by argument-dependent lookup and shows the name in its messages; without
// it the parameter would be printed as raw bytes.
void PrintTo(const RestartCase& c, std::ostream* out) { *out << c.name; }

class PathDriverRestart : public ::testing::TestWithParam<RestartCase> {};

// A driver keeps nothing of its previous path: a second path, started once the first ended or
// while the robot still drives it at speed, gives the set-points a new driver gives on the same
// path from the same pose, the speed easing in from standing.
TEST_P(PathDriverRestart, TheSecondPathStartsAsOnANewDriver) {
  ManualClock clock;
  PathDriver driver(clock.clock());
  setDrivingCurves(driver);
  OmnidriveSimulation robot(Pose(0, 0, 0));
  driver.setActualPose(robot.pose());
  driver.start(makePath({Pose(1000, 0), Pose(1000, 600)}));
  // The loop also stops at the path's end, so 20000 is only a cap. With 300 cycles the second path
  // begins after 3 simulated seconds.
  const int cycles = GetParam().firstCycles > 0 ? GetParam().firstCycles : 20000;
  for (int cycle = 0; cycle < cycles && !driver.isPositionReached(); ++cycle) {
    clock.advanceMs(CycleMs);
    driver.setActualPose(robot.pose());
    driver.update();
    robot.step(V2(driver.velocity(), 0), driver.omega(), CycleMs);
  }
  if (GetParam().firstCycles > 0) {
    ASSERT_FALSE(driver.isPositionReached());
    // Guards the case itself: with a robot almost at rest, a speed left over from the first path
    // would be hard to notice.
    ASSERT_GE(driver.velocity(), 100.0f) << "the robot drives at speed when the second path starts";
  } else {
    ASSERT_TRUE(driver.isPositionReached());
  }

  // The second path turns back towards the start; a new driver beside it sees the same poses.
  const Pose from = robot.pose();
  const Path second = makePath({Pose(500, 300), Pose(0, 0)});
  // The new driver gets its own clock, which has run for a different time than the old one. Equal
  // outputs then show that the gains depend on the time since start() and not on the clock's
  // reading.
  ManualClock newClock;
  PathDriver fresh(newClock.clock());
  setDrivingCurves(fresh);
  fresh.setActualPose(from);
  fresh.start(second);
  // The pose goes in before start(), which puts it in front of the path; the other way round the
  // two complete paths could differ.
  driver.setActualPose(from);
  driver.start(second);
  EXPECT_FALSE(driver.isPositionReached());
  EXPECT_FALSE(driver.isLastSegment());
  EXPECT_EQ(fresh.completePath(), driver.completePath());
  EXPECT_EQ(fresh.nextWayPointIndex(), driver.nextWayPointIndex());
  // The first callback supplies the old driver's set-points, with its speed as a forward-only
  // vector; the second compares the two drivers in the given cycle.
  runSideBySide(
      driver, clock, fresh, newClock, from, 150, CycleMs,
      [&] { return std::make_pair(V2(driver.velocity(), 0), driver.omega()); },
      [&](int cycle) {
        SCOPED_TRACE(cycle);
        if (cycle == 0) {
          // The gains start at 0 with the path.
          EXPECT_EQ(0.0f, driver.velocity()) << "the speed eases in from standing";
          EXPECT_EQ(0.0f, driver.omega());
        }
        // A failed ASSERT returns only from this callback, not from the test, so the comparisons
        // of a later cycle can still report.
        ASSERT_FLOAT_EQ(fresh.velocity(), driver.velocity());
        ASSERT_FLOAT_EQ(fresh.omega(), driver.omega());
        ASSERT_FLOAT_EQ(fresh.cc_velocity(), driver.cc_velocity());
        ASSERT_FLOAT_EQ(fresh.cc_omega(), driver.cc_omega());
        ASSERT_EQ(fresh.actualTarget(), driver.actualTarget());
        ASSERT_EQ(fresh.nextWayPointIndex(), driver.nextWayPointIndex());
        ASSERT_EQ(fresh.isLastSegment(), driver.isLastSegment());
      });
  // Makes sure the comparison was not between two drivers standing still.
  EXPECT_GT(driver.velocity(), 100.0f) << "the second path is under way";
}

// One row lets the first path finish, the other breaks it off after 300 cycles. The names become
// part of the test names, so they may contain only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(PathDriver, PathDriverRestart,
                         ::testing::Values(RestartCase{"AfterTheFirstEnded", 0},
                                           RestartCase{"WhileTheFirstIsDriven", 300}),
                         [](const ::testing::TestParamInfo<RestartCase>& info) {
                           return std::string(info.param.name);
                         });

} // namespace
