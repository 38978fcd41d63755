// The Pose Composer and Pose Decomposer blocks.
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "BlockHarness.h"
#include "NavigationBlockTest.h"
#include "blk_navigation_pose_composer_sim/Composer.h"
#include "blk_navigation_pose_decomposer_sim/Decomposer.h"
#include "tyk/math/Constants.h"
#include "tyk/navigation/Navigation.h"

namespace {

using blocktest::BlockHarness;
using kavrik::units::navigation::pose::Composer;
using kavrik::units::navigation::pose::Decomposer;
using navtest::path;
using tyk::core::variant::Variant;
using tyk::navigation::Path;
using tyk::navigation::Pose;

// One row of the table below: three switches and the pose they must lead to. The x, y and phi
// inputs are the same for all rows, so rows differ by their switches alone.
struct Composed {
  const char* name;
  bool poseValid;
  bool orientationValid;
  bool radians;
  Pose expected;
};

// gtest finds this by argument-dependent lookup and prints the row's name in a failure message
// instead of the struct's bytes.
void PrintTo(const Composed& value, std::ostream* out) { *out << value.name; }

class PoseComposerTest : public ::testing::TestWithParam<Composed> {};

TEST_P(PoseComposerTest, BuildsThePoseTheSwitchesAskFor) {
  const Composed& c = GetParam();
  BlockHarness block = BlockHarness::of<Composer>();
  block.set({{"pose_valid", Variant(c.poseValid)},
             {"orientation_valid", Variant(c.orientationValid)},
             {"orientation_radians", Variant(c.radians)},
             {"x", Variant(100.0f)},
             {"y", Variant(-20.0f)},
             {"phi", Variant(90.0f)}});
  block.step();
  const Pose pose = block.output<Pose>("pose");
  EXPECT_EQ(c.expected, pose);
  // The null and orientation flags are compared on their own, so the test does not rest on what
  // Pose's == takes into account.
  EXPECT_EQ(c.expected.isNull(), pose.isNull());
  EXPECT_EQ(c.expected.hasValidOrientation(), pose.hasValidOrientation());
}

// phi is 90 throughout: as degrees it becomes PI_2, as radians it stays 90. The Invalid row keeps
// orientation_valid true to show that a false pose_valid is enough to give the null pose.
INSTANTIATE_TEST_SUITE_P(
    Switches, PoseComposerTest,
    ::testing::Values(Composed{"Invalid", false, true, false, Pose()},
                      Composed{"NoOrientation", true, false, false, Pose(100, -20)},
                      Composed{"Degrees", true, true, false, Pose(100, -20, tyk::math::PI_2)},
                      Composed{"Radians", true, true, true, Pose(100, -20, 90.0f)}),
    [](const ::testing::TestParamInfo<Composed>& info) { return std::string(info.param.name); });

class PoseDecomposerTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() { tyk::navigation::init(); }

  // Sets both inputs and runs one step. The block is kept between calls within a test, so a second
  // call must replace the outputs of the first.
  void decompose(const Variant& pose, bool radians) {
    block.set({{"pose", pose}, {"orientation_radians", Variant(radians)}});
    block.step();
  }

  BlockHarness block = BlockHarness::of<Decomposer>();
};

TEST_F(PoseDecomposerTest, WritesAllFiveOutputsInTheSelectedUnit) {
  decompose(Variant(Pose(3, 4, tyk::math::PI_2)), false);
  EXPECT_EQ((std::vector<std::string>{"x", "y", "phi", "pose_valid", "orientation_valid"}), block.written());
  EXPECT_EQ(3.0f, block.output<float>("x"));
  EXPECT_EQ(4.0f, block.output<float>("y"));
  // Conversion to degrees rounds, hence the tolerant comparison; the radian value below passes
  // through unchanged and is compared exactly.
  EXPECT_FLOAT_EQ(90.0f, block.output<float>("phi"));
  EXPECT_TRUE(block.output<bool>("pose_valid"));
  EXPECT_TRUE(block.output<bool>("orientation_valid"));
  decompose(Variant(Pose(3, 4, tyk::math::PI_2)), true);
  EXPECT_EQ(tyk::math::PI_2, block.output<float>("phi"));
}

TEST_F(PoseDecomposerTest, ANullPoseGivesZerosAndFalseFlags) {
  for (const Variant& value : {Variant(Pose()), Variant(), Variant(Path()), Variant(std::string("none"))}) {
    decompose(value, false);
    // All five outputs are written in each round, so the zeros are real writes and not outputs
    // left alone.
    EXPECT_EQ(5u, block.written().size());
    EXPECT_EQ(0.0f, block.output<float>("x"));
    EXPECT_EQ(0.0f, block.output<float>("y"));
    EXPECT_EQ(0.0f, block.output<float>("phi"));
    EXPECT_FALSE(block.output<bool>("pose_valid"));
    EXPECT_FALSE(block.output<bool>("orientation_valid"));
  }
}

TEST_F(PoseDecomposerTest, ConvertsPathsTextsAndFloats) {
  // A path gives its first pose, here (5, 6), which has no orientation.
  decompose(Variant(path({Pose(5, 6), Pose(7, 8)})), false);
  EXPECT_EQ(5.0f, block.output<float>("x"));
  EXPECT_TRUE(block.output<bool>("pose_valid"));
  EXPECT_FALSE(block.output<bool>("orientation_valid"));
  // Text is parsed as a pose; with radians selected its angle 1 comes out as 1.
  decompose(Variant(std::string("((10 20) 1)")), true);
  EXPECT_EQ(10.0f, block.output<float>("x"));
  EXPECT_EQ(20.0f, block.output<float>("y"));
  EXPECT_EQ(1.0f, block.output<float>("phi"));
  // A lone number becomes x, with y at 0.
  decompose(Variant(42.5f), false);
  EXPECT_EQ(42.5f, block.output<float>("x"));
  EXPECT_EQ(0.0f, block.output<float>("y"));
}

} // namespace
