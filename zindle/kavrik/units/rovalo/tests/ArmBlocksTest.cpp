// The servo arm blocks: axis count, one axis's readings and limits, one axis's set-points, and the
// selection and checking of a stored arm position.
#include <climits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AxesCount.h"
#include "AxisReader.h"
#include "AxisWriter.h"
#include "PositionSelector.h"
#include "RobotBlock.h"
#include "tyk/core/Vector.h"
#include "tyk/rovalo/api2/GrapplerReadings.h"

namespace {

using namespace kavrik::units::rovalo;
using rovalotest::HostStub;
using rovalotest::RobotBlock;
using tyk::core::variant::Variant;
using tyk::rovalo::api2::GrapplerReadings;
using tyk::rovalo::api2::QtGrapplerReadings;

/// Readings of `servos` axes at the angles, with cw and ccw limits of -100 and 100.
Variant readings(int servos, int sequence, const std::vector<float>& angles = {}) {
  // Axis i gets speed 2i and error i, so axis 3 reads 6 and 3; angles not given are 0. The servo
  // count is stored as passed, which lets tests claim 1000 or -3 servos while the arrays keep
  // their fixed size.
  GrapplerReadings r;
  r.numServos = servos;
  r.sequenceNumber = sequence;
  for (int i = 0; i < GrapplerReadings::maxNumServos; ++i) {
    r.angles[i] = i < static_cast<int>(angles.size()) ? angles[i] : 0.0f;
    r.speeds[i] = 2.0f * i;
    r.errors[i] = i;
    r.cwAxesLimits[i] = -100.0f;
    r.ccwAxesLimits[i] = 100.0f;
  }
  return Variant(QtGrapplerReadings(r));
}

// In the stored positions used below, the angle of axis i stands at element 2i, so two axes take
// four elements.
tyk::core::Vector<float> position(const std::vector<float>& values) {
  tyk::core::Vector<float> v;
  v.resize(static_cast<int>(values.size()), 0.0f);
  for (std::size_t i = 0; i < values.size(); ++i) {
    v[static_cast<int>(i)] = values[i];
  }
  return v;
}

TEST(AxesCountTest, TheCountOnChange) {
  RobotBlock count = RobotBlock::of<AxesCount>();
  count.input("num_axes_found", Variant(6u)).start().step();
  EXPECT_EQ(6, count.output<int>("num_axes"));
  // written() lists only what the latest step wrote, so an empty list shows that the unchanged
  // count was not written again.
  count.step();
  EXPECT_TRUE(count.written().empty());
}

TEST(AxisReaderTest, AnAxisBeyondTheServosEndsTheStepBeforeTheLimits) {
  // Three servos are axes 0 to 2, so address 3 is the first one beyond them.
  RobotBlock reader = RobotBlock::of<AxisReader>({{"address", Variant(3u)}});
  reader.input("manipulator_readings", readings(3, 1)).input("manipulator_limits", readings(3, 1));
  reader.start().step();
  EXPECT_TRUE(reader.written().empty());
  reader.step();
  EXPECT_TRUE(reader.written().empty()) << "axis 3 is absent from the limits too";

  // Only the readings grow to four servos here. The limits still hold three, so the step writes
  // the three readings and no limit.
  reader.input("manipulator_readings", readings(4, 2, {0, 0, 0, 12.5f})).step();
  EXPECT_EQ((std::vector<std::string>{"currentPosition", "currentSpeed", "error"}), reader.written());
  EXPECT_EQ(12.5f, reader.output<float>("currentPosition"));
  EXPECT_EQ(6.0f, reader.output<float>("currentSpeed"));
  EXPECT_EQ(3, reader.output<int>("error"));
  // New limits on their own write just the two limit outputs; the readings are unchanged and stay
  // unwritten.
  reader.input("manipulator_limits", readings(4, 2)).step();
  EXPECT_EQ((std::vector<std::string>{"cwLimit", "ccwLimit"}), reader.written());
  EXPECT_EQ(-100.0f, reader.output<float>("cwLimit"));
}

TEST(AxisReaderTest, ServoCountsAboveSixteenAndOtherKindsReadNothingOutside) {
  // Axis 15 is still read although 1000 servos are claimed, while 16 yields nothing. 4000000000
  // does not fit a signed 32-bit int, so it would turn negative if narrowed to one.
  for (unsigned int axis : {15u, 16u, 4000000000u}) {
    RobotBlock reader = RobotBlock::of<AxisReader>({{"address", Variant(axis)}});
    reader.input("manipulator_readings", readings(1000, 5)).input("manipulator_limits", readings(-3, 5));
    reader.start().step();
    // The three outputs for axis 15 come from the readings alone, because a servo count of -3
    // leaves no axis with limits.
    EXPECT_EQ(axis == 15u ? 3u : 0u, reader.written().size()) << axis;
    reader.step();
    EXPECT_TRUE(reader.written().empty());
    reader.input("manipulator_readings", Variant(7)).step();
    EXPECT_TRUE(reader.written().empty()) << "another kind reads as cleared readings";
  }
}

TEST(AxisWriterTest, NegativeSetPointsBecomeZeroAndStopHaltsTheAxis) {
  RobotBlock writer = RobotBlock::of<AxisWriter>({{"address", Variant(2)}});
  // Each set-point is limited on its own: -10 becomes 0 while the speed of 30 passes, and the next
  // step has it the other way round.
  writer.set("position_set_point", Variant(-10.0f)).set("speed_set_point", Variant(30.0f)).step();
  EXPECT_EQ(0.0f, writer.deviceOutput("axis2_setpos").get<float>());
  EXPECT_EQ(30.0f, writer.deviceOutput("axis2_setspeed").get<float>());
  writer.set("position_set_point", Variant(45.0f)).set("speed_set_point", Variant(-1)).step();
  EXPECT_EQ(45.0f, writer.deviceOutput("axis2_setpos").get<float>());
  EXPECT_EQ(0.0f, writer.deviceOutput("axis2_setspeed").get<float>());
  writer.set("speed_set_point", Variant(30.0f)).step().stop();
  // The type is checked besides the value, since stop writes an int 0 where the steps above give
  // floats.
  bool isInt = false;
  EXPECT_EQ(0, writer.deviceOutput("axis2_setspeed").get<int>(&isInt));
  EXPECT_TRUE(isInt);
}

/// A selector on a device with three stored positions, the third named "home".
RobotBlock selector(HostStub* device = nullptr) {
  // Two axes are found and every tolerance is 0.5, so each stored position is just long enough
  // with four elements. Only "reach" breaks a limit, with -150 on axis 0. Tests that need another
  // device value overwrite it before start.
  RobotBlock block = RobotBlock::of<PositionSelector>({}, device);
  HostStub& d = block.device();
  d.set(HostStub::Config, "num_pos", Variant(3));
  d.set(HostStub::Config, "pos0_name", Variant(std::string("park")));
  d.set(HostStub::Config, "pos1_name", Variant(std::string("reach")));
  d.set(HostStub::Config, "pos2_name", Variant(std::string("home")));
  d.set(HostStub::Config, "pos0", Variant(position({10.0f, 5.0f, 20.0f, 5.0f})));
  d.set(HostStub::Config, "pos1", Variant(position({-150.0f, 5.0f, 20.0f, 5.0f})));
  d.set(HostStub::Config, "pos2", Variant(position({0.0f, 5.0f, 0.0f, 5.0f})));
  d.set(HostStub::Input, "num_axes_found", Variant(2u));
  d.set(HostStub::Input, "manipulator_limits", readings(2, 1));
  for (int i = 0; i < 9; ++i) {
    block.set("axis" + std::to_string(i) + "_delta", Variant(0.5f));
  }
  // Inputs hold one value each until set anew, as in a run.
  block.set("name", Variant(std::string())).set("index", Variant(0));
  return block;
}

TEST(PositionSelectorTest, TheNameComesBeforeTheIndex) {
  RobotBlock block = selector();
  // Index 7 is beyond the three stored positions, so the 2 can only come from the name "home".
  block.set("name", Variant(std::string("home"))).set("index", Variant(7)).start().step();
  EXPECT_EQ(2, block.deviceOutput("select_pos").get<int>());
  EXPECT_EQ(false, block.output<bool>("limits_breached"));
  // An unknown name selects nothing, and the index of 7 does not step in for it.
  block.set("name", Variant(std::string("nowhere"))).step();
  EXPECT_EQ(-1, block.deviceOutput("select_pos").get<int>());
  // Only an empty name lets the index count. It runs from 1 while the device counts from 0, so
  // index 2 sends 1.
  block.set("name", Variant(std::string())).set("index", Variant(2)).step();
  EXPECT_EQ(1, block.deviceOutput("select_pos").get<int>());
  EXPECT_EQ(true, block.output<bool>("limits_breached")) << "-150 lies beyond the cw limit of -100";
  block.step();
  // The three writes are 2, -1 and 1; the fourth step adds none.
  EXPECT_EQ(3, block.device().writes(HostStub::Output, "select_pos")) << "an unchanged selection is not sent";
}

TEST(PositionSelectorTest, ReachedWithinTheTolerancesAtEachNewReading) {
  RobotBlock block = selector();
  block.set("index", Variant(1)).start().step();
  EXPECT_EQ(0, block.deviceOutput("select_pos").get<int>());
  struct Case {
    float angle;
    bool reached;
  };
  int sequence = 1;
  // The target for axis 0 is 10 with a tolerance of 0.5: 10.4 and 9.6 are 0.4 away and count as
  // reached, 10.6 and 9.4 are 0.6 away and do not. Axis 1 stays exactly on its 20, so axis 0 alone
  // decides. The sequence number rises each time to make every reading a new one.
  for (const Case& c : {Case{10.4f, true}, Case{10.6f, false}, Case{9.6f, true}, Case{9.4f, false}}) {
    block.input("manipulator_readings", readings(2, ++sequence, {c.angle, 20.0f})).step();
    EXPECT_EQ(c.reached, block.output<bool>("position_reached")) << c.angle;
  }
  block.step();
  EXPECT_TRUE(block.written().empty()) << "no new reading";
}

TEST(PositionSelectorTest, NothingSelectedCountsAsReached) {
  RobotBlock block = selector();
  // An empty name and index 0 together mean no selection, which the device receives as -1.
  block.set("index", Variant(0)).start().step();
  EXPECT_EQ(-1, block.deviceOutput("select_pos").get<int>());
  EXPECT_EQ(false, block.output<bool>("limits_breached"));
  // Angles of 99 and -99 match none of the stored positions, so the true comes from there being
  // nothing to compare with.
  block.input("manipulator_readings", readings(2, 5, {99.0f, -99.0f})).step();
  EXPECT_EQ(true, block.output<bool>("position_reached"));
}

// A stored position too short for the axes found, or more than nine axes, cannot be checked: it
// is not reported reached.
TEST(PositionSelectorTest, APositionThatCannotBeCheckedIsNotReached) {
  RobotBlock shortPosition = selector();
  // Three elements are one short of the four needed for two axes. Both angles, 10 and 20, are
  // present and match the reading below, so only the length can make the result false.
  shortPosition.device().set(HostStub::Config, "pos0", Variant(position({10.0f, 5.0f, 20.0f})));
  shortPosition.set("index", Variant(1)).start().step();
  shortPosition.input("manipulator_readings", readings(2, 2, {10.0f, 20.0f})).step();
  EXPECT_EQ(false, shortPosition.output<bool>("position_reached"));

  RobotBlock manyAxes = selector();
  // Ten axes exceed the nine that have a tolerance input. The position has the full 20 elements
  // and all angles are 0 like the reading, which leaves the axis count as the only reason for
  // false.
  manyAxes.device().set(HostStub::Input, "num_axes_found", Variant(10u));
  std::vector<float> twenty(20, 0.0f);
  manyAxes.device().set(HostStub::Config, "pos0", Variant(position(twenty)));
  manyAxes.set("index", Variant(1)).start().step();
  manyAxes.input("manipulator_readings", readings(10, 2)).step();
  EXPECT_EQ(false, manyAxes.output<bool>("position_reached"));
}

TEST(PositionSelectorTest, ExtremeIndicesAndCountsAreSafe) {
  for (int index : {INT_MIN, INT_MAX, -1}) {
    RobotBlock block = selector();
    block.set("index", Variant(index)).start();
    EXPECT_NO_THROW(block.step());
    // The device number is the index less one: INT_MAX gives INT_MAX - 1 and -1 gives -2. For
    // INT_MIN that subtraction would overflow, and -1 is expected instead.
    EXPECT_EQ(index == INT_MAX ? INT_MAX - 1 : (index == -1 ? -2 : -1),
              block.deviceOutput("select_pos").get<int>());
  }
  RobotBlock block = selector();
  // A claimed count of INT_MAX must not set the length of the name search; MaxStoredPositions caps
  // it at 1000.
  block.device().set(HostStub::Config, "num_pos", Variant(INT_MAX));
  block.device().set(HostStub::Input, "num_axes_found", Variant(UINT_MAX));
  block.set("name", Variant(std::string("absent"))).start().step();
  EXPECT_EQ(-1, block.deviceOutput("select_pos").get<int>()) << "the search ends";
  block.input("manipulator_readings", readings(16, 3)).step();
  // The absent name selected nothing, so the arm counts as reached even with UINT_MAX axes
  // claimed.
  EXPECT_EQ(true, block.output<bool>("position_reached"));
}

TEST(PositionSelectorTest, StopHandsTheArmBackToTheAxisOutputs) {
  RobotBlock block = selector();
  // Index 3 first selects position 2, so the -1 afterwards can only come from stop.
  block.set("index", Variant(3)).start().step().stop();
  EXPECT_EQ(-1, block.deviceOutput("select_pos").get<int>());
}

} // namespace
