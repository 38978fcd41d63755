// The two driver blocks closing the loop with a simulated omnidirectional robot: the block's
// set-points move the robot, the robot's pose goes back into the block at the next step.
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "BlockHarness.h"
#include "NavigationBlockTest.h"
#include "OmnidriveSimulation.h"
#include "PathDriver.h"
#include "PositionDriver.h"
#include "tyk/math/Math.h"

namespace {

using blocktest::BlockHarness;
using navtest::curve;
using navtest::floats;
using navtest::path;
using tyk::core::variant::Variant;
using tyk::navigation::Path;
using tyk::navigation::Pose;
using tyk::navigation::test::OmnidriveSimulation;
typedef tyk::math::Vector<float, 2> V2;

const float CycleMs = 10.0f;
// With 10 ms per cycle this gives the robot 200 simulated seconds before a run counts as failed.
const int MaxCycles = 20000;

TEST(PathDriverClosedLoopTest, FollowsAnLShapedPathToItsEnd) {
  BlockHarness block = BlockHarness::of<kavrik::units::navigation::PathDriver>();
  // In v_d two points share the distance 5, which makes a jump: the speed is 0 below 5 and starts
  // at 40 beyond it. The robot therefore stops a little before the end, and the final distance
  // check allows 6.
  block.set({{"v_dphi", Variant(curve({{0, 300}, {20, 300}, {60, 0}}))},
             {"omega_dphi", Variant(curve({{0, 0}, {1, 5}, {45, 90}}))},
             {"v_dn", Variant(curve({{0, 100}, {300, 300}}))},
             {"v_alpha", Variant(curve({{0, 100}, {180, 300}}))},
             {"v_d", Variant(curve({{0, 0}, {5, 0}, {5, 40}, {300, 300}}))},
             {"dp_alpha", Variant(curve({{0, 100}, {180, 200}}))},
             {"dp_dn", Variant(curve({{0, 50}, {300, 200}}))}});
  // No coupling ramps: the run does not depend on how fast the test runs.
  for (const char* prefix : {"v", "omega"}) {
    const std::string p(prefix);
    block.set({{p + "_cc_raisetime", Variant(0.0f)},
               {p + "_cc_range", Variant(floats({0.0f, 1.0f}))},
               {p + "_cc_delta_dphi", Variant(286.0f)},
               {p + "_cc_reset_min", Variant(0.5f)}});
  }
  // The driver puts the robot's pose in front of the path, so from (0, 0) this gives two legs of
  // 1000, first along x and then along y.
  const Path lShape = path({Pose(1000, 0), Pose(1000, 1000)});
  // The first step after start() takes over the path even though restart is false.
  block.set({{"path", Variant(lShape)}, {"restart", Variant(false)}});

  OmnidriveSimulation robot(Pose(0, 0, 0));
  block.start();
  int cycle = 0;
  bool turnedLeft = false;
  for (; cycle < MaxCycles; ++cycle) {
    block.set("actual_pose", Variant(robot.pose()));
    block.step();
    // Leaving before the robot moves keeps the final checks on the pose for which the block
    // reported arrival.
    if (block.output<bool>("position_reached")) {
      break;
    }
    const float velocity = block.output<float>("velocity");
    const float omega = block.output<float>("omega");
    // Stops at the first set-point that is not finite, before it spoils the robot's pose and hides
    // the cycle it came from.
    ASSERT_TRUE(std::isfinite(velocity) && std::isfinite(omega)) << cycle;
    const float before = robot.pose().orientation();
    // This driver gives a forward speed only, so the sideways part is 0.
    robot.step(V2(velocity, 0.0f), omega, CycleMs);
    if (omega > 1.0f) {
      // Positive omega turns the robot counter-clockwise.
      ASSERT_GT(robot.pose().orientation(), before) << cycle;
      turnedLeft = true;
    }
  }
  // The loop also ends when the cycles run out, so arrival is asserted before the final pose is
  // judged.
  ASSERT_TRUE(block.output<bool>("position_reached"))
      << "after " << cycle << " cycles at (" << robot.pose().x() << ", " << robot.pose().y() << ")";
  EXPECT_TRUE(turnedLeft) << "the corner of the L turns left";
  EXPECT_LT(tyk::navigation::distance(robot.pose(), Pose(1000, 1000)), 6.0f);
  // Element 7 of the values repeats position_reached as a number.
  EXPECT_EQ(1.0f, block.state<tyk::core::Vector<float>>("values").at(7));
  EXPECT_EQ(0.0f, block.output<float>("omega"));
  EXPECT_TRUE(block.output<Pose>("next_waypoint").isNull());
}

class PositionDriverClosedLoopTest : public ::testing::TestWithParam<int> {};

TEST_P(PositionDriverClosedLoopTest, ReachesTheTargetPose) {
  BlockHarness block = BlockHarness::of<kavrik::units::navigation::PositionDriver>();
  const double x = 600;
  const double y = 300;
  const double phi = 135;
  // Both curves jump as well: the speed is 0 below a distance of 2 and the turning rate is 0 below
  // 0.5 degrees. The robot may stop that far from the target, which fits the limits of 3 and 1
  // degree at the end.
  block.set({{"restart", Variant(false)},
             {"movement", Variant(GetParam())},
             {"vramp", Variant(0.0f)},
             {"omegaramp", Variant(0.0f)},
             {"vpoints", Variant(curve({{0, 0}, {2, 0}, {2, 40}, {30, 50}, {100, 300}}))},
             {"omegapoints", Variant(curve({{0, 0}, {0.5, 0}, {0.5, 10}, {20, 50}}))},
             {"xset", Variant(x)},
             {"yset", Variant(y)},
             {"phiset", Variant(phi)}});
  OmnidriveSimulation robot(Pose(0, 0, 0));
  block.start();
  // The state is written by start() itself, so it can be checked before the first step.
  EXPECT_EQ(GetParam(), block.state<int>("active_movement"));
  int cycle = 0;
  for (; cycle < MaxCycles; ++cycle) {
    const Pose p = robot.pose();
    // The block takes plain numbers with the angle in degrees, while the robot's pose holds
    // radians: pi/2 goes in as 90.
    block.set({{"xactual", Variant(static_cast<double>(p.x()))},
               {"yactual", Variant(static_cast<double>(p.y()))},
               {"phiactual", Variant(static_cast<double>(tyk::math::rad2deg(p.orientation())))}});
    block.step();
    // Needs position and orientation in the same step; either flag alone does not end the run.
    if (block.output<bool>("pose_reached")) {
      break;
    }
    const float vx = block.output<float>("vx");
    const float vy = block.output<float>("vy");
    const float omega = block.output<float>("omega");
    ASSERT_TRUE(std::isfinite(vx) && std::isfinite(vy) && std::isfinite(omega)) << cycle;
    const float before = robot.pose().orientation();
    // Unlike the path driver, this block also sets a sideways speed, so the robot can drive
    // without facing its target.
    robot.step(V2(vx, vy), omega, CycleMs);
    if (omega > 0.0f) {
      ASSERT_GT(robot.pose().orientation(), before)
          << "positive omega turns counter-clockwise, cycle " << cycle;
    }
  }
  ASSERT_TRUE(block.output<bool>("pose_reached"))
      << "after " << cycle << " cycles at (" << robot.pose().x() << ", " << robot.pose().y() << ", "
      << tyk::math::rad2deg(robot.pose().orientation()) << ")";
  EXPECT_TRUE(block.output<bool>("position_reached"));
  EXPECT_TRUE(block.output<bool>("orientation_reached"));
  EXPECT_LT(tyk::navigation::distance(robot.pose(), Pose(x, y)), 3.0f);
  // Brings the difference into -180 to 180 degrees, so whole turns do not count: a robot at -225
  // is 360 away from 135 and gets an error of 0.
  const float error =
      std::remainder(tyk::math::rad2deg(robot.pose().orientation()) - static_cast<float>(phi), 360.0f);
  EXPECT_LT(std::fabs(error), 1.0f);
}

// Indexed by the movement number to name the test cases, so the order has to follow 0 to 3 and a
// further movement needs a further name.
const char* const movementNames[] = {"DriveThenTurn", "DriveAndTurn", "FaceDriveTurn", "DriveFacingThenTurn"};

INSTANTIATE_TEST_SUITE_P(Movements, PositionDriverClosedLoopTest, ::testing::Values(0, 1, 2, 3),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return std::string(movementNames[info.param]);
                         });

} // namespace
