// The output blocks: digital outputs, relays, power output and gripper with their usage counters,
// the status readers and the shutdown request.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "DigitalOutput.h"
#include "DigitalOutputArray.h"
#include "DigitalOutputArrayReader.h"
#include "DigitalOutputReader.h"
#include "Gripper.h"
#include "PowerOutput.h"
#include "Relay.h"
#include "RelayReader.h"
#include "RobotBlock.h"
#include "Shutdown.h"

namespace {

using namespace kavrik::units::rovalo;
using rovalotest::HostStub;
using rovalotest::RobotBlock;
using tyk::core::variant::Variant;

// Steps each block against a stub device and checks both directions of traffic. Writing blocks
// turn their inputs into device outputs and add to a usage counter in the device's state; readers
// turn device inputs into block outputs, written only on change. Inputs therefore have to be set
// before the step that uses them. The stub does not reset the counters, so they add up over the
// steps of a test.
TEST(DigitalOutputTest, ConvertsToBoolAndCountsEveryStep) {
  RobotBlock out = RobotBlock::of<DigitalOutput>({{"address", Variant(2)}});
  out.set("value", Variant(2.5f)).step();
  EXPECT_EQ(true, out.deviceOutput("dout2").get<bool>());
  out.set("value", Variant(0)).step();
  EXPECT_EQ(false, out.deviceOutput("dout2").get<bool>());
  EXPECT_EQ(2u, out.deviceState("numDout2").toUInt()) << "the device zeroes it before each step";
}

TEST(DigitalOutputArrayTest, PassesTheBitsAsAnInteger) {
  RobotBlock out = RobotBlock::of<DigitalOutputArray>();
  // The float 5.0 has to arrive as the integer 5, that is, with bits 0 and 2 set.
  out.set("value", Variant(5.0f)).step();
  EXPECT_EQ(5, out.deviceOutput("doutArray").get<int>());
  EXPECT_EQ(1u, out.deviceState("numDoutArray").toUInt());
}

TEST(DigitalOutputArrayReaderTest, TheStatusesAsABitMaskOnChange) {
  RobotBlock reader = RobotBlock::of<DigitalOutputArrayReader>();
  // No status has been reported yet. That counts as a mask of 0, which is the output's neutral
  // value, so nothing is written.
  reader.start().step();
  EXPECT_TRUE(reader.written().empty());
  // Outputs 0 and 2 are on, giving 1 + 4 = 5; the integer 1 counts as on just like a bool.
  reader.input("doutstatus0", Variant(true))
      .input("doutstatus1", Variant(false))
      .input("doutstatus2", Variant(1));
  reader.step();
  EXPECT_EQ(5, reader.output<int>("status"));
  reader.step();
  EXPECT_TRUE(reader.written().empty());
  // Output 7 adds 128. Output 8 would add another 256 if it were counted.
  reader.input("doutstatus7", Variant(true)).input("doutstatus8", Variant(true)).step();
  EXPECT_EQ(5 + 128, reader.output<int>("status")) << "only outputs 0 to 7 count";
}

TEST(StatusReaderTest, DigitalOutputAndRelayStatusOnChange) {
  RobotBlock dout = RobotBlock::of<DigitalOutputReader>({{"address", Variant(6)}});
  RobotBlock relay = RobotBlock::of<RelayReader>({{"address", Variant(1)}});
  // The list holds pointers because a RobotBlock can be moved but not copied, and a braced list
  // copies its elements.
  for (RobotBlock* block : {&dout, &relay}) {
    block->start().step();
    EXPECT_TRUE(block->written().empty());
  }
  dout.input("doutstatus6", Variant(true)).step();
  // A relay status of 3 is not a bool; any non-zero number like this must read as true.
  relay.input("relaystatus1", Variant(3)).step();
  for (RobotBlock* block : {&dout, &relay}) {
    EXPECT_EQ(true, block->output<bool>("status"));
    block->step();
    EXPECT_TRUE(block->written().empty());
  }
}

TEST(RelayTest, PassesItsValueUnconverted) {
  RobotBlock relay = RobotBlock::of<Relay>({{"address", Variant(0)}});
  relay.set("value", Variant(3)).step();
  bool isInt = false;
  // The flag starts out false, so it also shows that the 3 reached the device as an integer and
  // was not turned into a bool on the way.
  EXPECT_EQ(3, relay.deviceOutput("relay0").get<int>(&isInt));
  EXPECT_TRUE(isInt);
  EXPECT_EQ(1u, relay.deviceState("numRelay0").toUInt());
}

TEST(PowerOutputTest, ReportsTheCurrentAndPassesTheSetPointOn) {
  RobotBlock power = RobotBlock::of<PowerOutput>();
  power.input("poweroutput_current", Variant(0.5f)).set("setpoint", Variant(40)).start().step();
  EXPECT_EQ(0.5f, power.output<float>("current"));
  EXPECT_EQ(40, power.deviceOutput("poweroutput_setValue").get<int>());
  EXPECT_EQ(1u, power.deviceState("numPowerOutputs").toUInt());
  // The current is still 0.5, so the second step writes no output.
  power.step();
  EXPECT_TRUE(power.written().empty());
}

TEST(GripperTest, ReportsItsStateAndCountsItselfSoThatItWinsOverThePowerOutput) {
  // Declared before the blocks so that it is destroyed after them: they keep only a plain pointer
  // to a device passed in.
  HostStub device;
  RobotBlock gripper = RobotBlock::of<Gripper>({}, &device);
  RobotBlock power = RobotBlock::of<PowerOutput>({}, &device);
  gripper.input("gripper_isOpened", Variant(true)).set("open", Variant(true)).start().step();
  power.set("setpoint", Variant(80.0f)).step();
  // "closed" is missing because its input was never set and so still equals the neutral false.
  EXPECT_EQ((std::vector<std::string>{"opened"}), gripper.written());
  EXPECT_EQ(true, device.get(HostStub::Output, "gripper_open").get<bool>());
  // The device sends the gripper command while "numGrippers" is not 0; it never reads the power
  // output's counter.
  EXPECT_EQ(1u, device.get(HostStub::State, "numGrippers").toUInt());
  EXPECT_EQ(1u, device.get(HostStub::State, "numPowerOutputs").toUInt());
  // Both inputs flip at once, so both outputs change and are written in this one step.
  gripper.input("gripper_isOpened", Variant(false)).input("gripper_isClosed", Variant(true)).step();
  EXPECT_EQ((std::vector<std::string>{"opened", "closed"}), gripper.written());
}

TEST(ShutdownTest, PassesTheRequestOn) {
  RobotBlock shutdown = RobotBlock::of<Shutdown>();
  shutdown.set("shutdown", Variant(1)).step();
  EXPECT_EQ(1, shutdown.deviceOutput("shutdown").get<int>());
  EXPECT_EQ(plugin::simulation::STEP_ON_CHANGE, shutdown.block().unit()->behavior());
}

} // namespace
