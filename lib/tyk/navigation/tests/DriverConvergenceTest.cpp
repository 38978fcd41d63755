/*
 * Runs both drivers in closed loop with a simulated omnidirectional robot and checks that they
 * arrive. Each cycle advances the manual clock, hands the robot's pose to the driver, updates it
 * and lets the robot follow the new set-points for the same 10 ms, so ramps and motion share one
 * time base. The tables supply the starts, targets and paths. A cap of 20000 cycles, 200 simulated
 * seconds, turns a driver that does not arrive into a failure instead of a hang.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "ManualClock.h"
#include "OmnidriveSimulation.h"
#include "tyk/core/Utils.h"
#include "tyk/math/Math.h"
#include "tyk/navigation/PathDriver.h"
#include "tyk/navigation/PositionDriver.h"

using tyk::core::PointF;
using tyk::math::deg2rad;
using tyk::math::PI;
using tyk::math::PI_2;
using tyk::math::rad2deg;
using tyk::navigation::Path;
using tyk::navigation::PathDriver;
using tyk::navigation::Pose;
using tyk::navigation::PositionDriver;
using tyk::navigation::test::ManualClock;
using tyk::navigation::test::OmnidriveSimulation;
typedef tyk::core::Vector<PointF> Curve;
typedef tyk::math::Vector<float, 2> V2;

namespace {

const float CycleMs = 10.0f;

Curve makeCurve(std::initializer_list<PointF> points) { return Curve(points.begin(), points.end()); }
Path makePath(std::initializer_list<Pose> poses) { return Path(poses.begin(), poses.end()); }

float angleBetween(float a, float b) {
  // Mapping the difference makes angles on both sides of the pi seam count as close: 3.1 and -3.1
  // differ by 6.2, which maps to about -0.083.
  return std::fabs(static_cast<float>(tyk::core::mapToMinusPItoPI(a - b)));
}

struct PositionRun {
  PositionDriver::Movement movement;
  Pose start;
  Pose target;
};

class PositionDriverConvergence : public ::testing::TestWithParam<PositionRun> {};

TEST_P(PositionDriverConvergence, ReachesTheTargetPose) {
  const PositionRun& run = GetParam();
  ManualClock clock;
  PositionDriver driver(clock.clock());
  OmnidriveSimulation robot(run.start);
  driver.setTarget(run.target);
  driver.setActualPose(robot.pose());
  driver.start(run.movement);
  int cycle = 0;
  for (; cycle < 20000 && !(driver.isPositionReached() && driver.isOrientationReached()); ++cycle) {
    // Time has to pass before the update: at 0 ms the ramps are 0 and the robot would stand still.
    // The first cycle runs at 10 / 500 = 0.02 of full speed.
    clock.advanceMs(CycleMs);
    driver.setActualPose(robot.pose());
    driver.update();
    if (run.movement == PositionDriver::FaceDriveTurn) {
      // An exact comparison works because the driver assigns 0 to the sideways part and then only
      // scales it.
      ASSERT_EQ(0.0f, driver.velocity()[1]) << "cycle " << cycle;
    }
    if (run.movement == PositionDriver::DriveThenTurn && !driver.isPositionReached()) {
      ASSERT_EQ(0.0f, driver.omega()) << "cycle " << cycle;
    }
    robot.step(driver.velocity(), driver.omega(), CycleMs);
  }
  ASSERT_TRUE(driver.isPositionReached() && driver.isOrientationReached()) << "after " << cycle << " cycles";
  // The default curves drop to 0 at 2 mm and 0.5 degrees, so these bounds leave a little room for
  // rounding.
  EXPECT_LT(tyk::navigation::distance(robot.pose(), run.target), 2.5f);
  EXPECT_LT(rad2deg(angleBetween(robot.pose().orientation(), run.target.orientation())), 0.6f);
}

// The rows include targets beside and behind the robot, one only 10 mm away, and a turn from 3 to
// -2 rad whose short way crosses the pi seam.
INSTANTIATE_TEST_SUITE_P(
    TabledStarts, PositionDriverConvergence,
    ::testing::Values(PositionRun{PositionDriver::DriveThenTurn, Pose(0, 0, 0), Pose(1000, 500, PI_2)},
                      PositionRun{PositionDriver::DriveThenTurn, Pose(300, -200, 3), Pose(-400, 100, -2)},
                      PositionRun{PositionDriver::DriveAndTurn, Pose(0, 0, 0), Pose(1000, 0, PI_2)},
                      PositionRun{PositionDriver::DriveAndTurn, Pose(500, 500, -1), Pose(-300, 200, 2.5f)},
                      PositionRun{PositionDriver::FaceDriveTurn, Pose(0, 0, 0), Pose(0, 1000, 0)},
                      PositionRun{PositionDriver::FaceDriveTurn, Pose(0, 0, 0), Pose(-800, -300, PI)},
                      PositionRun{PositionDriver::FaceDriveTurn, Pose(100, 100, 2), Pose(100, 90, -1)},
                      PositionRun{PositionDriver::DriveFacingThenTurn, Pose(0, 0, 0), Pose(0, 1000, 0)},
                      PositionRun{PositionDriver::DriveFacingThenTurn, Pose(0, 0, PI), Pose(700, -700, 1)}));

struct PathRun {
  Pose start;
  Path path;
};

class PathDriverConvergence : public ::testing::TestWithParam<PathRun> {
protected:
  void SetUp() override {
    driver.set_v_dphi_vector(makeCurve({{0, 300}, {20, 300}, {60, 0}}));
    driver.set_omega_dphi_vector(makeCurve({{0, 0}, {1, 5}, {45, 90}}));
    driver.set_v_dn_vector(makeCurve({{0, 100}, {300, 300}}));
    driver.set_v_alpha_vector(makeCurve({{0, 100}, {180, 300}}));
    // The exact 0 up to 5 mm is what ends a run on the last segment; a curve that stays above 0
    // would let the loop run into its cap.
    driver.set_v_d_vector(makeCurve({{0, 0}, {5, 0}, {5, 40}, {300, 300}}));
    driver.set_dp_alpha_vector(makeCurve({{0, 100}, {180, 200}}));
    driver.set_dp_dn_vector(makeCurve({{0, 50}, {300, 200}}));
  }

  // Declared ahead of the driver, because members are initialised in this order and the driver's
  // initialiser uses the clock.
  ManualClock clock;
  PathDriver driver{clock.clock()};
};

TEST_P(PathDriverConvergence, FollowsThePathToItsEnd) {
  const PathRun& run = GetParam();
  OmnidriveSimulation robot(run.start);
  driver.setActualPose(robot.pose());
  driver.start(run.path);
  // Reads the last pose, so a row's path needs at least one.
  const Pose end = run.path.at(run.path.size() - 1);
  int cycle = 0;
  for (; cycle < 20000 && !driver.isPositionReached(); ++cycle) {
    clock.advanceMs(CycleMs);
    driver.setActualPose(robot.pose());
    driver.update();
    ASSERT_TRUE(std::isfinite(driver.velocity()) && std::isfinite(driver.omega())) << "cycle " << cycle;
    // The bearing and the turn it commands share their sign: a target to the left turns left.
    if (std::fabs(driver.dphi()) > deg2rad(2)) {
      ASSERT_EQ(driver.dphi() > 0, driver.omega() > 0) << "cycle " << cycle;
    }
    // The path driver commands one forward speed, so the sideways part is 0.
    robot.step(V2(driver.velocity(), 0), driver.omega(), CycleMs);
  }
  ASSERT_TRUE(driver.isPositionReached())
      << "after " << cycle << " cycles at (" << robot.pose().x() << ", " << robot.pose().y() << ")";
  EXPECT_LT(tyk::navigation::distance(robot.pose(), end), 6.0f);
  // The complete path has the start pose in front, and the index ends one past its last entry: a
  // path of one pose ends with size 2 and index 2.
  EXPECT_EQ(driver.completePath().size(), driver.nextWayPointIndex());
  EXPECT_TRUE(driver.isLastSegment());
}

// The square and the last row end where they began, so being close to the end must not stop the
// run before the last segment.
INSTANTIATE_TEST_SUITE_P(
    TabledStarts, PathDriverConvergence,
    ::testing::Values(PathRun{Pose(0, 0, 0), makePath({Pose(1000, 0)})},
                      PathRun{Pose(0, 0, PI), makePath({Pose(1000, 0)})},
                      PathRun{Pose(0, 0, -PI_2), makePath({Pose(0, 500), Pose(-500, 500)})},
                      PathRun{Pose(0, 0, 0),
                              makePath({Pose(1000, 0), Pose(1000, 1000), Pose(0, 1000), Pose(0, 0)})},
                      PathRun{Pose(-200, 300, 1), makePath({Pose(0, 0), Pose(800, -400), Pose(1600, 0)})},
                      PathRun{Pose(0, 0, 0), makePath({Pose(500, 0), Pose(0, 0)})}));

} // namespace
