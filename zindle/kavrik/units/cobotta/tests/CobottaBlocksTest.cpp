// The robot-arm blocks alone, each bound to a device test host that plays the gateway device.
#include <set>
#include <string>

#include <QByteArray>
#include <gtest/gtest.h>

#include "CobottaCommands.h"
#include "CobottaDin.h"
#include "CobottaStatus.h"
#include "RobotBlock.h"

namespace kavrik {
namespace units {
namespace cobotta {
namespace {

using rovalotest::RobotBlock;
using tyk::core::variant::Variant;

// The flags only; "speed" is a number and is checked on its own.
const char* const StatusOutputs[] = {"connected", "busy", "emergency", "error", "referenced"};

// Wraps the text as a byte array, so that the blocks compare and parse exactly these bytes.
Variant body(const char* text) { return Variant(QByteArray(text)); }

// An error status of 2 must read as true, which tells "above 0" from "equal to 1".
TEST(CobottaStatusTest, ReadsTheMembersAndWritesOnlyAChangedBody) {
  RobotBlock status = RobotBlock::of<CobottaStatus>();
  status.start();
  status
      .input("cobotta_status",
             body("{\"result\":\"OK\",\"connectedStatus\":1,\"busyStatus\":0,\"emergencyStop\":0,"
                  "\"errorStatus\":2,\"referencedStatus\":1,\"speed\":40}"))
      .step();
  // The vector compares order as well as names, so reordering the writes in the block's step
  // breaks this check.
  EXPECT_EQ(status.written(),
            (std::vector<std::string>{"connected", "busy", "emergency", "error", "referenced", "speed"}));
  EXPECT_TRUE(status.output<bool>("connected"));
  EXPECT_FALSE(status.output<bool>("busy"));
  EXPECT_FALSE(status.output<bool>("emergency"));
  EXPECT_TRUE(status.output<bool>("error"));
  EXPECT_TRUE(status.output<bool>("referenced"));
  EXPECT_EQ(status.output<int>("speed"), 40);
  // The same bytes again: nothing written.
  status
      .input("cobotta_status",
             body("{\"result\":\"OK\",\"connectedStatus\":1,\"busyStatus\":0,\"emergencyStop\":0,"
                  "\"errorStatus\":2,\"referencedStatus\":1,\"speed\":40}"))
      .step();
  // The list covers the latest step only: the six names of the first step are gone.
  EXPECT_TRUE(status.written().empty());
}

// Each given member has another wrong type: a bool, a numeric string and an array. The three
// members left out take the same path to 0.
TEST(CobottaStatusTest, NonNumbersCountAsZero) {
  RobotBlock status = RobotBlock::of<CobottaStatus>();
  status.start();
  status.input("cobotta_status", body("{\"connectedStatus\":true,\"busyStatus\":\"1\",\"speed\":[3]}"))
      .step();
  for (const char* name : StatusOutputs) {
    EXPECT_FALSE(status.output<bool>(name)) << name;
  }
  EXPECT_EQ(status.output<int>("speed"), 0);
}

// Follows the remembered body through a series of steps: empty, valid, broken, broken again,
// valid, and then a restart.
TEST(CobottaStatusTest, AnEmptyOrBrokenBodyWritesZerosOnce) {
  RobotBlock status = RobotBlock::of<CobottaStatus>();
  status.start();
  // Nothing is written because a start leaves the remembered body empty, so the comparison already
  // ends the step.
  status.input("cobotta_status", body("")).step();
  EXPECT_TRUE(status.written().empty()) << "the remembered body is empty too";
  status.input("cobotta_status", body("{\"connectedStatus\":1,\"speed\":7}")).step();
  EXPECT_TRUE(status.output<bool>("connected"));
  // The valid body before this one set "connected" and "speed", so the zeros below must come from
  // this step.
  status.input("cobotta_status", body("not json")).step();
  EXPECT_EQ(status.written().size(), 6u);
  EXPECT_FALSE(status.output<bool>("connected"));
  EXPECT_EQ(status.output<int>("speed"), 0);
  status.input("cobotta_status", body("not json")).step();
  EXPECT_TRUE(status.written().empty());
  // A start forgets the body: the same body is evaluated again.
  status.input("cobotta_status", body("{\"connectedStatus\":1}")).step();
  // No new input is set after this start; the device still offers the same body, and only the
  // cleared memory makes the step write all six outputs.
  status.start();
  status.step();
  EXPECT_EQ(status.written().size(), 6u);
}

// The second input, for address 0, holds 5, so a block that read the wrong address would not give
// 1.
TEST(CobottaDinTest, AddressThreeReadsDin3AndKeepsItsBodyAcrossStarts) {
  RobotBlock din = RobotBlock::of<CobottaDin>({{"address", Variant(3)}});
  din.input("cobotta_din3", body("{\"result\":\"OK\",\"value\":1}"))
      .input("cobotta_din0", body("{\"value\":5}"));
  din.start().step();
  EXPECT_EQ(din.output<int>("value"), 1);
  din.start().step();
  EXPECT_TRUE(din.written().empty()) << "no start of its own: the body is remembered";
  // The text cannot be parsed, but it differs from the remembered body, so 0 is written over the
  // earlier 1.
  din.input("cobotta_din3", body("{]")).step();
  EXPECT_EQ(din.output<int>("value"), 0);
}

// A command and the names it connects. The block is made by a function because its class is a
// template argument, which a plain table entry could not carry into the shared loop.
struct CommandCase {
  const char* name;
  std::function<RobotBlock()> make;
  const char* input;
  const char* output;
};

// The start block is left out because it writes two outputs and has a test of its own.
TEST(CobottaCommandTest, EachHandsItsInputUnchangedToItsDeviceOutput) {
  const CommandCase cases[] = {
      {"Reference", [] { return RobotBlock::of<CobottaReference>(); }, "reference", "cobotta_reference"},
      {"Stop", [] { return RobotBlock::of<CobottaStop>(); }, "stop", "cobotta_stop"},
      {"Hold", [] { return RobotBlock::of<CobottaHold>(); }, "hold", "cobotta_hold"},
      {"Resume", [] { return RobotBlock::of<CobottaResume>(); }, "resume", "cobotta_resume"},
      {"Reset", [] { return RobotBlock::of<CobottaReset>(); }, "reset", "cobotta_reset"},
      {"SetSpeed", [] { return RobotBlock::of<CobottaSetSpeed>(); }, "speed", "cobotta_setspeed"},
      {"Dout5",
       [] {
         return RobotBlock::of<CobottaDout>({{"address", Variant(5)}});
       },
       "value", "cobotta_dout5"},
  };
  for (const CommandCase& c : cases) {
    SCOPED_TRACE(c.name);
    RobotBlock block = c.make();
    // A fraction shows up any conversion on the way: as an integer, 1.5 would arrive as 1.
    const Variant value(1.5f);
    block.set(c.input, value).start().step();
    EXPECT_EQ(block.deviceOutput(c.output), value) << "the very value, same stamp";
    // An integer follows the float without a new start, so the input has to be read afresh in each
    // step and its kind must not be fixed by the first value.
    block.set(c.input, Variant(7)).step();
    EXPECT_EQ(block.deviceOutput(c.output).get<int>(), 7);
  }
}

// The two inputs differ in kind, an integer and a string, and each has to arrive at its own device
// output as it was set.
TEST(CobottaCommandTest, StartWritesStartThenName) {
  RobotBlock start = RobotBlock::of<CobottaStart>();
  start.set("start", Variant(1)).set("name", Variant(std::string("pick"))).start().step();
  EXPECT_EQ(start.deviceOutput("cobotta_start").get<int>(), 1);
  EXPECT_EQ(start.deviceOutput("cobotta_program_name").get<std::string>(), "pick");
}

// The status and the digital input fire only when the gateway's body changes, so the every-block
// diagram does not see them: on a host that binds, a firing reaches its outputs by number only.
TEST(CobottaBlocksTest, StatusAndDigitalInputWriteTheirOutputsBound) {
  RobotBlock status = RobotBlock::of<CobottaStatus>();
  // Set before the first step, so that even the first write of each output is made on a binding
  // host.
  status.block().host().binds = true;
  status.start();
  status.input("cobotta_status", body("{\"connectedStatus\":1,\"speed\":7}")).step();
  EXPECT_TRUE(status.block().host().callsByName().empty());
  EXPECT_EQ(status.block().host().namesOf("writeBound"),
            (std::set<std::string>{"connected", "busy", "emergency", "error", "referenced", "speed"}));
  EXPECT_TRUE(status.output<bool>("connected"));
  EXPECT_EQ(status.output<int>("speed"), 7);
  // Takes the branch for broken JSON, which reaches the flags through a list of pointers; these
  // writes must use the bound outputs too.
  status.input("cobotta_status", body("not json")).step();
  EXPECT_TRUE(status.block().host().callsByName().empty());
  EXPECT_FALSE(status.output<bool>("connected"));

  // Address 2 makes the block read "cobotta_din2"; its single output is expected as the only bound
  // write.
  RobotBlock din = RobotBlock::of<CobottaDin>({{"address", Variant(2)}});
  din.block().host().binds = true;
  din.input("cobotta_din2", body("{\"value\":1}")).start().step();
  EXPECT_TRUE(din.block().host().callsByName().empty());
  EXPECT_EQ(din.block().host().namesOf("writeBound"), std::set<std::string>{"value"});
  EXPECT_EQ(din.output<int>("value"), 1);
}

// The last argument, false, makes the block without a device. One block that reads from the device
// and one that writes to it cover both directions.
TEST(CobottaBlocksTest, WithoutADeviceNothingIsReadOrWritten) {
  RobotBlock status = RobotBlock::of<CobottaStatus>({}, nullptr, false);
  status.start().step();
  EXPECT_TRUE(status.written().empty());
  RobotBlock hold = RobotBlock::of<CobottaHold>({}, nullptr, false);
  hold.set("hold", Variant(1)).start().step();
  // The input was set to 1, so a command that skipped the device check would have something to
  // send.
  EXPECT_TRUE(hold.device().names(devicetest::HostStub::Output).empty());
}

} // namespace
} // namespace cobotta
} // namespace units
} // namespace kavrik
