// The Path Driver block on the block test host: when it starts its controller, what reaches the
// controller, what it writes, and the coupling sets it refuses.
#include <cmath>
#include <set>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BlockHarness.h"
#include "NavigationBlockTest.h"
#include "PathDriver.h"
#include "tyk/math/Constants.h"

namespace {

using blocktest::BlockHarness;
using kavrik::units::navigation::PathDriver;
using navtest::Curve;
using navtest::curve;
using navtest::floats;
using navtest::path;
using tyk::core::variant::Variant;
using tyk::navigation::Path;
using tyk::navigation::Pose;

/// A driver with curves of the usual shape and couplings without ramps (gain 1 at once), at the
/// origin facing along x.
class PathDriverBlockTest : public ::testing::Test {
protected:
  void SetUp() override {
    block.set({{"v_dphi", Variant(curve({{0, 300}, {20, 300}, {60, 0}}))},
               {"omega_dphi", Variant(curve({{0, 0}, {1, 5}, {45, 90}}))},
               {"v_dn", Variant(curve({{0, 100}, {300, 300}}))},
               {"v_alpha", Variant(curve({{0, 100}, {180, 300}}))},
               {"v_d", Variant(curve({{0, 0}, {5, 0}, {5, 40}, {300, 300}}))},
               {"dp_alpha", Variant(curve({{0, 100}, {180, 200}}))},
               {"dp_dn", Variant(curve({{0, 50}, {300, 200}}))}});
    coupling("v", 0.0f, floats({0.0f, 1.0f}), 286.0f, 0.5f);
    coupling("omega", 0.0f, floats({0.0f, 1.0f}), 286.0f, 0.5f);
    block.set({{"actual_pose", Variant(Pose(0, 0, 0))},
               {"path", Variant(path({Pose(1000, 0), Pose(1000, 1000)}))},
               {"restart", Variant(false)}});
  }

  void coupling(const std::string& prefix, float raiseTime, const tyk::core::Vector<float>& range,
                float deltaPhi, float resetMin) {
    block.set({{prefix + "_cc_raisetime", Variant(raiseTime)},
               {prefix + "_cc_range", Variant(range)},
               {prefix + "_cc_delta_dphi", Variant(deltaPhi)},
               {prefix + "_cc_reset_min", Variant(resetMin)}});
  }

  tyk::core::Vector<float> values() { return block.state<tyk::core::Vector<float>>("values"); }
  Path completePath() { return block.state<Path>("completePath"); }
  bool completePathWritten() {
    for (const plugin_test::Call& call : block.host().callsOf("writeStateVariable")) {
      if (!call.arguments.empty() && call.arguments.front() == "completePath") {
        return true;
      }
    }
    return false;
  }

  BlockHarness block = BlockHarness::of<PathDriver>();
};

TEST_F(PathDriverBlockTest, TheFirstStepAfterStartStartsTheControllerWhateverRestartSays) {
  block.start();
  block.step();
  EXPECT_TRUE(completePathWritten());
  EXPECT_EQ(path({Pose(0, 0, 0), Pose(1000, 0), Pose(1000, 1000)}), completePath());
  EXPECT_FALSE(block.state<Pose>("actual_target").isNull());
  EXPECT_GT(block.output<float>("velocity"), 0.0f);

  // Later steps with "restart" false keep the controller on its path.
  block.step();
  EXPECT_FALSE(completePathWritten());

  // A new start() starts it again at the next step, even with "restart" false.
  block.start();
  block.step();
  EXPECT_TRUE(completePathWritten());
}

TEST_F(PathDriverBlockTest, ANewPathCountsOnlyWithRestart) {
  block.start();
  block.step();
  block.set("path", Variant(path({Pose(0, 500)})));
  block.step();
  EXPECT_FALSE(completePathWritten());
  EXPECT_EQ(Pose(1000, 0), block.output<Pose>("next_waypoint"));

  block.set("restart", Variant(true));
  block.step();
  EXPECT_TRUE(completePathWritten());
  EXPECT_EQ(path({Pose(0, 0, 0), Pose(0, 500)}), completePath());
  EXPECT_EQ(Pose(0, 500), block.output<Pose>("next_waypoint"));
}

TEST_F(PathDriverBlockTest, RestartHeldTrueRestartsEveryStepSoTheGainsStayAtTheRampStart) {
  coupling("v", 100000.0f, floats({0.25f, 1.0f}), 286.0f, 0.5f);
  coupling("omega", 100000.0f, floats({0.125f, 1.0f}), 286.0f, 0.5f);
  block.set("restart", Variant(true));
  block.start();
  for (int i = 0; i < 5; ++i) {
    block.step();
    EXPECT_TRUE(completePathWritten()) << "step " << i;
    const tyk::core::Vector<float> v = values();
    ASSERT_EQ(10, v.size());
    EXPECT_NEAR(0.25f, v.at(8), 1e-3) << "step " << i;
    EXPECT_NEAR(0.125f, v.at(9), 1e-3) << "step " << i;
  }
}

TEST_F(PathDriverBlockTest, ACurveReachesTheControllerOnlyWithANewStamp) {
  block.start();
  block.step();
  const float before = block.output<float>("velocity");
  ASSERT_GT(before, 0.0f);

  // The same value (same stamp) written again is not handed over: the controller keeps the curve
  // it was given, whatever the value holds now. A curve that drops to 0 everywhere, handed over
  // with a fresh stamp, stops the robot.
  const Variant stop(curve({{0, 0}}));
  block.set("v_dphi", stop);
  block.step();
  EXPECT_EQ(0.0f, block.output<float>("velocity"));
  block.set("v_dphi", Variant(curve({{0, 300}})));
  block.step();
  EXPECT_GT(block.output<float>("velocity"), 0.0f);

  // After start() every curve is handed over again at the first step, so a value whose stamp the
  // block saw before counts once more.
  const Variant fast(curve({{0, 123}}));
  block.set("v_dphi", fast);
  block.set("v_dn", Variant(curve({{0, 1000}})));
  block.set("v_alpha", Variant(curve({{0, 1000}})));
  block.set("v_d", Variant(curve({{0, 1000}})));
  block.step();
  EXPECT_FLOAT_EQ(123.0f, block.output<float>("velocity"));
  block.start();
  block.step();
  EXPECT_FLOAT_EQ(123.0f, block.output<float>("velocity"));
}

TEST_F(PathDriverBlockTest, ValuesHoldTenElementsInTheirUnits) {
  block.set("actual_pose", Variant(Pose(0, 100, 0)));
  block.start();
  block.step();
  const tyk::core::Vector<float> v = values();
  ASSERT_EQ(10, v.size());
  EXPECT_EQ(block.output<float>("velocity"), v.at(0));
  EXPECT_EQ(block.output<float>("omega"), v.at(1));
  // The target lies ahead and to the right: |dphi| in degrees, between 0 and 90.
  EXPECT_GT(v.at(2), 1.0f);
  EXPECT_LT(v.at(2), 90.0f);
  // The corner at (1000, 0): the angle between the way back to (0, 100) and the way on to
  // (1000, 1000), in degrees.
  const double corner = std::acos(100.0 * 1000.0 / (std::hypot(1000.0, 100.0) * 1000.0)) * 180.0 / M_PI;
  EXPECT_NEAR(corner, v.at(3), 1e-3);
  EXPECT_GT(v.at(5), 1900.0f);
  EXPECT_GE(v.at(6), 1.0f);
  EXPECT_EQ(0.0f, v.at(7));
  EXPECT_EQ(1.0f, v.at(8));
  EXPECT_EQ(1.0f, v.at(9));
  EXPECT_LT(block.output<float>("omega"), 0.0f) << "a target on the right turns clockwise";
}

TEST_F(PathDriverBlockTest, ANullActualPoseDrivesNothingAndKeepsTheSetPoints) {
  block.start();
  block.step();
  const float velocity = block.output<float>("velocity");
  const float omega = block.output<float>("omega");
  block.set("actual_pose", Variant(Pose()));
  block.set("restart", Variant(true));
  block.step();
  EXPECT_EQ(path({Pose(1000, 0), Pose(1000, 1000)}), completePath()) << "no start pose in front";
  EXPECT_TRUE(block.state<Pose>("actual_target").isNull());
  EXPECT_EQ(velocity, block.output<float>("velocity"));
  EXPECT_EQ(omega, block.output<float>("omega"));
  EXPECT_FALSE(block.output<bool>("position_reached"));
}

TEST_F(PathDriverBlockTest, PathsOfFewerThanTwoPosesGiveNoSegment) {
  struct Case {
    const char* name;
    Variant path;
  };
  const Case cases[] = {{"empty path", Variant(Path())},
                        {"the actual pose only", Variant(path({Pose(0, 0)}))},
                        {"a value of another kind", Variant(3.5f)},
                        {"nothing written", Variant()}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BlockHarness fresh = BlockHarness::of<PathDriver>();
    fresh.set(
        {{"actual_pose", Variant(Pose(0, 0, 0))}, {"path", c.path}, {"v_d", Variant(curve({{0, 100}}))}});
    fresh.start();
    fresh.step();
    EXPECT_LE(fresh.state<Path>("completePath").size(), 1);
    EXPECT_TRUE(fresh.state<Pose>("actual_target").isNull());
    EXPECT_FALSE(fresh.output<bool>("position_reached"));
    EXPECT_EQ(0.0f, fresh.output<float>("velocity"));
    EXPECT_EQ(0.0f, fresh.output<float>("omega"));
    EXPECT_EQ(10, fresh.state<tyk::core::Vector<float>>("values").size());
  }
}

TEST_F(PathDriverBlockTest, NextWaypointIsTheLastPoseOnTheLastSegmentThenNull) {
  block.set("path", Variant(path({Pose(300, 0)})));
  block.start();
  block.step();
  EXPECT_EQ(Pose(300, 0), block.output<Pose>("next_waypoint"));
  // At the end: the look-ahead target sits on the last pose, "v_d" gives 0 there.
  block.set("actual_pose", Variant(Pose(299, 0, 0)));
  block.step();
  EXPECT_TRUE(block.output<bool>("position_reached"));
  EXPECT_EQ(1.0f, values().at(7));
  EXPECT_EQ(0.0f, block.output<float>("omega"));
  EXPECT_TRUE(block.output<Pose>("next_waypoint").isNull());
  // It stays so until the next start, even when the robot moves away.
  block.set("actual_pose", Variant(Pose(0, 0, 0)));
  block.step();
  EXPECT_TRUE(block.output<bool>("position_reached"));
}

TEST_F(PathDriverBlockTest, OutputsAndStatesWrittenEveryStep) {
  block.start();
  for (int i = 0; i < 3; ++i) {
    block.step();
    const std::vector<std::string> written = block.written();
    EXPECT_EQ((std::vector<std::string>{"velocity", "omega", "position_reached", "next_waypoint"}), written);
    EXPECT_TRUE(block.host().namesOf("writeStateVariable").count("actual_target"));
    EXPECT_TRUE(block.host().namesOf("writeStateVariable").count("values"));
  }
}

// Coupling sets that break a rule are not handed over: the last valid set stays (the controller's
// defaults at first), with one warning per run and set.
struct BadCoupling {
  const char* name;
  float raiseTime;
  std::vector<float> range;
  float deltaPhi;
  float resetMin;
};

void PrintTo(const BadCoupling& value, std::ostream* out) { *out << value.name; }

class PathDriverBadCouplingTest : public PathDriverBlockTest,
                                  public ::testing::WithParamInterface<BadCoupling> {};

TEST_P(PathDriverBadCouplingTest, IsNotHandedOverAndWarnsOncePerRun) {
  const BadCoupling& bad = GetParam();
  navtest::Warnings warnings;
  block.start();
  block.step();
  ASSERT_EQ(1.0f, values().at(8));

  // Valid sets with a gain rising slowly from 0.5, then a broken velocity set.
  coupling("v", 1e9f, floats({0.5f, 1.0f}), 286.0f, 0.5f);
  coupling("omega", 1e9f, floats({0.5f, 1.0f}), 286.0f, 0.5f);
  block.set("restart", Variant(true));
  block.step();
  EXPECT_NEAR(0.5f, values().at(8), 1e-3);
  tyk::core::Vector<float> range;
  for (float r : bad.range) {
    range.append(r);
  }
  coupling("v", bad.raiseTime, range, bad.deltaPhi, bad.resetMin);
  for (int i = 0; i < 3; ++i) {
    block.step();
    EXPECT_NEAR(0.5f, values().at(8), 1e-3) << "the last valid set stays";
    EXPECT_NEAR(0.5f, values().at(9), 1e-3);
  }
  EXPECT_EQ(1, warnings.count("Path Driver: the velocity coupling"));
  EXPECT_EQ(0, warnings.count("angular velocity coupling"));
  // The angular velocity set broken as well: its own warning.
  coupling("omega", bad.raiseTime, range, bad.deltaPhi, bad.resetMin);
  block.step();
  block.step();
  EXPECT_EQ(1, warnings.count("angular velocity coupling"));
  // A new run warns again.
  block.start();
  block.step();
  EXPECT_EQ(2, warnings.count("Path Driver: the velocity coupling"));
  EXPECT_EQ(2, warnings.count("angular velocity coupling"));

  // A fresh block with a broken set from the start keeps the controller's defaults (1000 ms ramp
  // from 0 to 1: the gain starts near 0).
  BlockHarness fresh = BlockHarness::of<PathDriver>();
  fresh.set({{"actual_pose", Variant(Pose(0, 0, 0))}, {"path", Variant(path({Pose(1000, 0)}))}});
  fresh.set({{"v_cc_raisetime", Variant(bad.raiseTime)},
             {"v_cc_range", Variant(range)},
             {"v_cc_delta_dphi", Variant(bad.deltaPhi)},
             {"v_cc_reset_min", Variant(bad.resetMin)}});
  fresh.start();
  fresh.step();
  EXPECT_LT(fresh.state<tyk::core::Vector<float>>("values").at(8), 0.5f);
}

const float NaN = std::nanf("");

INSTANTIATE_TEST_SUITE_P(Rules, PathDriverBadCouplingTest,
                         ::testing::Values(BadCoupling{"NegativeMin", 0, {-0.1f, 1.0f}, 10, 0.5f},
                                           BadCoupling{"MaxAboveOne", 0, {0.0f, 1.5f}, 10, 0.5f},
                                           BadCoupling{"MinAboveMax", 0, {0.8f, 0.2f}, 10, 0.5f},
                                           BadCoupling{"NegativeDeltaPhi", 0, {0.0f, 1.0f}, -1, 0.5f},
                                           BadCoupling{"NegativeResetMin", 0, {0.0f, 1.0f}, 10, -0.5f},
                                           BadCoupling{"ResetMinAboveOne", 0, {0.0f, 1.0f}, 10, 1.5f},
                                           BadCoupling{"RangeOfOneElement", 0, {0.0f}, 10, 0.5f},
                                           BadCoupling{"EmptyRange", 0, {}, 10, 0.5f},
                                           BadCoupling{"NaNRaiseTime", NaN, {0.0f, 1.0f}, 10, 0.5f},
                                           BadCoupling{"NaNMin", 0, {NaN, 1.0f}, 10, 0.5f},
                                           BadCoupling{"NaNDeltaPhi", 0, {0.0f, 1.0f}, NaN, 0.5f}),
                         [](const ::testing::TestParamInfo<BadCoupling>& info) {
                           return std::string(info.param.name);
                         });

TEST(PathDriverCouplingRules, AcceptTheLimitsThemselves) {
  tyk::navigation::PathDriver::CouplingParameters p;
  EXPECT_TRUE(PathDriver::isValid(p));
  p.minValue = 1.0f;
  p.maxValue = 1.0f;
  p.reset_deltaphi = 0.0f;
  p.reset_minValue = 1.0f;
  p.raiseTime = -5.0f;
  EXPECT_TRUE(PathDriver::isValid(p));
  p.reset_minValue = 0.0f;
  p.raiseTime = INFINITY;
  EXPECT_TRUE(PathDriver::isValid(p));
}

TEST_F(PathDriverBlockTest, BadCurvesAndPosesNeitherCrashNorHang) {
  Curve huge;
  for (int i = 0; i < 100000; ++i) {
    huge.append(tyk::core::PointF(i * 0.01, i % 7));
  }
  const Curve cases[] = {curve({{NAN, 1}, {2, NAN}}), curve({{5, 1}, {1, 2}, {3, 4}}),
                         curve({{1, 1}, {1, 2}, {1, 3}}), huge};
  for (const Curve& c : cases) {
    for (const char* name : PathDriver::curveInputs) {
      block.set(name, Variant(c));
    }
    block.set("actual_pose", Variant(Pose(NAN, 0, NAN)));
    block.set("path", Variant(path({Pose(NAN, NAN), Pose(1, 2), Pose(INFINITY, 0)})));
    block.set("restart", Variant(true));
    block.start();
    for (int i = 0; i < 3; ++i) {
      block.step();
      EXPECT_EQ(10, values().size());
      const float reached = values().at(7);
      EXPECT_TRUE(reached == 0.0f || reached == 1.0f);
    }
    block.set("actual_pose", Variant(Pose(0, 0, 0)));
    block.step();
    EXPECT_EQ(10, values().size());
  }
}

} // namespace
