// The fleet blocks alone, each bound to a device test host that plays the fleet server device.
#include <functional>
#include <vector>

#include <QByteArray>
#include <gtest/gtest.h>

#include "FactoryCommands.h"
#include "FactoryState.h"
#include "RobotBlock.h"

namespace kavrik {
namespace units {
namespace factory {
namespace {

using rovalotest::RobotBlock;
using tyk::core::variant::Variant;

// Gives an empty list when the variant does not convert to an integer vector, so a test can tell
// "nothing sent" from a sent command by emptiness alone.
std::vector<int> ints(const Variant& value) {
  bool ok = false;
  const tyk::core::Vector<int> v = value.get<tyk::core::Vector<int>>(&ok);
  std::vector<int> out;
  for (int i = 0; ok && i < v.size(); ++i) {
    out.push_back(v.constData()[i]);
  }
  return out;
}

/// A step with the trigger at `on`; the device output is cleared first, as the device's read does.
void pulse(RobotBlock& block, const char* output, bool on, const char* trigger = "Start") {
  // The plain 0 is no command vector, so any numbers found after the step were written by that
  // very step and are not left over from an earlier one.
  block.device().set(devicetest::HostStub::Output, output, Variant(0));
  block.set(trigger, Variant(on)).step();
}

// Walks the flag through a full cycle: the first edge sends, the second only lowers Started, the
// third sends again.
TEST(GotoPositionTest, RisingEdgesSendThenClearThenSendAgain) {
  RobotBlock go = RobotBlock::of<GotoPosition>();
  go.set("RovaloID", Variant(1)).set("PositionID", Variant(4)).start();
  pulse(go, "gotoposition", true);
  EXPECT_EQ(ints(go.deviceOutput("gotoposition")), (std::vector<int>{1, 4}));
  EXPECT_TRUE(go.output<bool>("Started"));
  // Held: nothing more.
  for (int i = 0; i < 5; ++i) {
    pulse(go, "gotoposition", true);
    EXPECT_TRUE(ints(go.deviceOutput("gotoposition")).empty());
    EXPECT_TRUE(go.output<bool>("Started"));
  }
  // The low step is needed to rearm the block; without it the next high step would be no edge.
  pulse(go, "gotoposition", false);
  pulse(go, "gotoposition", true);
  EXPECT_TRUE(ints(go.deviceOutput("gotoposition")).empty()) << "the second edge only clears Started";
  EXPECT_FALSE(go.output<bool>("Started"));
  pulse(go, "gotoposition", false);
  pulse(go, "gotoposition", true);
  EXPECT_EQ(ints(go.deviceOutput("gotoposition")), (std::vector<int>{1, 4}));
  EXPECT_TRUE(go.output<bool>("Started"));
  // A start forgets the flags.
  go.start();
  pulse(go, "gotoposition", true);
  EXPECT_EQ(ints(go.deviceOutput("gotoposition")), (std::vector<int>{1, 4}));
}

// The robot is valid, so it is the position alone that blocks the command, and Started must stay
// low with it.
TEST(GotoPositionTest, APositionOfZeroSendsNothing) {
  RobotBlock go = RobotBlock::of<GotoPosition>();
  go.set("RovaloID", Variant(1)).set("PositionID", Variant(0)).start();
  pulse(go, "gotoposition", true);
  EXPECT_TRUE(ints(go.deviceOutput("gotoposition")).empty());
  EXPECT_FALSE(go.output<bool>("Started"));
}

// Holds a function that builds the block instead of a block, because each case needs two fresh
// ones: one for robot 2 and one for robot 0.
struct StartedCase {
  const char* name;
  std::function<RobotBlock()> make;
  const char* output;
  std::vector<int> expected;
};

TEST(StartedCommandTest, EachWritesItsVectorForRobotTwo) {
  const StartedCase cases[] = {
      {"DockTo", [] { return RobotBlock::of<DockTo>(); }, "qvsdocking", {2, 1, 5, 3}},
      {"Undock", [] { return RobotBlock::of<Undock>(); }, "qvsdocking", {2, 0, 0, 0}},
      {"GripperClose", [] { return RobotBlock::of<GripperClose>(); }, "robotgripper", {2, 1}},
      {"GripperOpen", [] { return RobotBlock::of<GripperOpen>(); }, "robotgripper", {2, 0}},
      {"BatteryChargerDocking",
       [] { return RobotBlock::of<BatteryChargerDocking>(); },
       "batterychargerdocking",
       {2, 1}},
      {"BatteryChargerUndocking",
       [] { return RobotBlock::of<BatteryChargerUndocking>(); },
       "batterychargerdocking",
       {2, 0}},
  };
  for (const StartedCase& c : cases) {
    SCOPED_TRACE(c.name);
    RobotBlock block = c.make();
    // Only DockTo reads the station and belt. Their values differ, so the expected 2, 1, 5, 3
    // would expose a swap of the two.
    block.set("RovaloID", Variant(2)).set("StationID", Variant(5)).set("BeltID", Variant(3)).start();
    // A low step first shows that Started is written as false without any edge, and the next call
    // then makes a real one.
    pulse(block, c.output, false);
    EXPECT_FALSE(block.output<bool>("Started"));
    pulse(block, c.output, true);
    EXPECT_EQ(ints(block.deviceOutput(c.output)), c.expected);
    EXPECT_TRUE(block.output<bool>("Started"));
    // Robot 0: no command, no flag.
    RobotBlock none = c.make();
    none.set("RovaloID", Variant(0)).start();
    pulse(none, c.output, true);
    EXPECT_TRUE(ints(none.deviceOutput(c.output)).empty());
    EXPECT_FALSE(none.output<bool>("Started"));
  }
}

// These blocks send a plain integer, so the 0 that pulse() puts in the output reads back as 0 when
// nothing was sent.
TEST(RobotCommandTest, AbortAndClearSendTheRobotOnARisingEdge) {
  RobotBlock abort = RobotBlock::of<AbortJob>();
  abort.set("RovaloID", Variant(3)).start();
  pulse(abort, "abortjob", true, "AbortJob");
  EXPECT_EQ(abort.deviceOutput("abortjob").get<int>(), 3);
  // The trigger is held, so there is no new edge and the cleared 0 remains.
  pulse(abort, "abortjob", true, "AbortJob");
  EXPECT_EQ(abort.deviceOutput("abortjob").get<int>(), 0);
  // The block has written no output variable, even after sending: unlike the started commands it
  // has no flag to report.
  EXPECT_TRUE(abort.written().empty());
  RobotBlock clear = RobotBlock::of<ClearError>();
  // A negative robot number is refused just like 0, but the edge is still used up.
  clear.set("RovaloID", Variant(-1)).start();
  pulse(clear, "clearerror", true, "ClearError");
  EXPECT_EQ(clear.deviceOutput("clearerror").get<int>(), 0);
  clear.set("RovaloID", Variant(4));
  // The trigger must fall before the corrected robot number 4 can be sent by a new edge.
  pulse(clear, "clearerror", false, "ClearError");
  pulse(clear, "clearerror", true, "ClearError");
  EXPECT_EQ(clear.deviceOutput("clearerror").get<int>(), 4);
}

// One report body, the robot asked for, and the three outputs expected from it; all three false
// means no known state was found.
struct StateCase {
  const char* name;
  const char* body;
  int robot;
  bool idle, busy, error;
};

TEST(FactoryStateTest, MatchesTheRobotOnlyAsADecimalStringFirstMatchInAnyCase) {
  // The unquoted 2 must not match robot 2, and the first of two entries for robot 2 wins, giving
  // error and not idle. In "wrong kinds" the list is a single object, which reads as an empty
  // array.
  const StateCase cases[] = {
      {"busy upper case", R"({"robotstates":[{"robot":"1","state":"idle"},{"robot":"2","state":"BUSY"}]})", 2,
       false, true, false},
      {"robot as number", R"({"robotstates":[{"robot":2,"state":"busy"}]})", 2, false, false, false},
      {"first match counts",
       R"({"robotstates":[{"robot":"2","state":"Error"},{"robot":"2","state":"idle"}]})", 2, false, false,
       true},
      {"unknown state", R"({"robotstates":[{"robot":"2","state":"charging"}]})", 2, false, false, false},
      {"no such robot", R"({"robotstates":[{"robot":"1","state":"idle"}]})", 2, false, false, false},
      {"empty body", "", 1, false, false, false},
      {"not json", "idle", 1, false, false, false},
      {"wrong kinds", R"({"robotstates":{"robot":"1","state":"idle"}})", 1, false, false, false},
      {"idle", R"({"robotstates":[{"robot":"7","state":"idle"}]})", 7, true, false, false},
  };
  for (const StateCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh block per case, so that no output value can carry over from the case before.
    RobotBlock state = RobotBlock::of<FactoryState>();
    state.input("robotstate", Variant(QByteArray(c.body))).set("RovaloID", Variant(c.robot)).start().step();
    EXPECT_EQ(state.output<bool>("idle"), c.idle);
    EXPECT_EQ(state.output<bool>("busy"), c.busy);
    EXPECT_EQ(state.output<bool>("error"), c.error);
  }
}

// Both step() methods return before their first write when there is no device, so the outputs are
// left untouched and are not set to false.
TEST(FactoryBlocksTest, WithoutADeviceNothingIsWritten) {
  RobotBlock go = RobotBlock::of<GotoPosition>({}, nullptr, false);
  // Robot, position and Start would all allow a command here, so the missing device is the only
  // thing that holds it back.
  go.set("RovaloID", Variant(1)).set("PositionID", Variant(1)).set("Start", Variant(true)).start().step();
  EXPECT_TRUE(go.written().empty());
  RobotBlock state = RobotBlock::of<FactoryState>({}, nullptr, false);
  state.start().step();
  EXPECT_TRUE(state.written().empty());
}

} // namespace
} // namespace factory
} // namespace units
} // namespace kavrik
