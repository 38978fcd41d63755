// The Constant Pose block passes its stored value on untouched; the Position View block does
// nothing at all.
#include <gtest/gtest.h>

#include "BlockHarness.h"
#include "Constant.h"
#include "PositionView.h"
#include "tyk/math/Constants.h"
#include "tyk/navigation/Path.h"
#include "tyk/navigation/Pose.h"

namespace {

using blocktest::BlockHarness;
using kavrik::units::navigation::Constant;
using kavrik::units::navigation::PositionView;
using tyk::core::variant::Variant;
using tyk::navigation::Pose;

TEST(ConstantPoseTest, PassesValueWithItsStamp) {
  BlockHarness block = BlockHarness::of<Constant>();
  const Variant value(Pose(100, 200, tyk::math::PI_2));
  block.set("value", value);
  block.step();
  const Variant out = block.output("pose");
  // Equal ids show that the value itself was passed on; a new variant made from the same pose
  // would have an id of its own.
  EXPECT_EQ(value.id(), out.id());
  EXPECT_EQ(Pose(100, 200, tyk::math::PI_2), out.get<Pose>());
}

// The output is called pose, yet a path has to leave it as a path.
TEST(ConstantPoseTest, PassesAnyValueWithoutConversion) {
  BlockHarness block = BlockHarness::of<Constant>();
  block.set("value", Variant(tyk::navigation::Path()));
  block.step();
  EXPECT_TRUE(block.output("pose").type() == typeid(tyk::navigation::Path));
  // The empty value has to replace the path of the step before, which must not linger on the
  // output.
  block.set("value", Variant());
  block.step();
  EXPECT_TRUE(block.output("pose").isEmpty());
}

TEST(PositionViewTest, ReadsAndWritesNothing) {
  BlockHarness block = BlockHarness::of<PositionView>();
  std::vector<plugin_test::Call> calls;
  // Attached before start(), so the calls of start, step and stop are all recorded.
  block.host().journal = &calls;
  block.start();
  block.step();
  block.stop();
  for (const plugin_test::Call& call : calls) {
    // Searching for a part of the name catches reads and writes alike, such as readInput or
    // writeStateVariable.
    EXPECT_EQ(std::string::npos, call.operation.find("Input")) << call.operation;
    EXPECT_EQ(std::string::npos, call.operation.find("Output")) << call.operation;
    EXPECT_EQ(std::string::npos, call.operation.find("State")) << call.operation;
  }
  // With nothing to compute, the block must not ask for a step in every cycle.
  EXPECT_EQ(plugin::simulation::STEP_ON_CHANGE, block.unit()->behavior());
}

} // namespace
