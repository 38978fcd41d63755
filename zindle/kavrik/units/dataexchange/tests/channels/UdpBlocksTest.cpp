// The UDP integer reader and writer: the device variable their frame and port name, outputs only
// on a change of the received integer, nothing without a device or with a name the device cannot
// have.
#include <climits>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BlockHarness.h"
#include "HostStub.h"
#include "blk_dataexchange_udp_sim/Reader.h"
#include "blk_dataexchange_udp_sim/UdpVariableName.h"
#include "blk_dataexchange_udp_sim/Writer.h"
#include "LogCapture.h"
#include "tessil/Log.h"

namespace {

namespace udp = kavrik::units::dataexchange::udp;
using devicetest::HostStub;
using tyk::core::variant::Variant;

/// A block whose state variables "frame" and "port" hold the numbers, bound to `device` (none
/// when null).
template <class Block>
blocktest::BlockHarness block(int frame, int port, plugin::simulation::DeviceCallback* device) {
  // The numbers must be in the host's states before the block is constructed, because the block
  // forms and checks its variable name while it is being built.
  return blocktest::BlockHarness([&](plugin::simulation::UnitDelegate& delegate) {
    auto* host = static_cast<blocktest::NamedValueCallback*>(delegate.getSimCallback());
    host->states["frame"] = Variant(frame);
    host->states["port"] = Variant(port);
    host->deviceCallback = device;
    return new Block(delegate);
  });
}

const std::vector<std::string> value = {"value"};

struct NameCase {
  const char* name;
  long long frame;
  long long port;
  const char* text;
  bool slot;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// NameCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const NameCase& c, std::ostream* out) { *out << c.name; }

class UdpVariableNameTest : public testing::TestWithParam<NameCase> {};

// The name is formed for whatever numbers come in; whether a device can have it is a separate
// answer. 12 and -3 still give "in_12_-3", while isUdpSlot says false.
TEST_P(UdpVariableNameTest, NamesTheWholeNumbers) {
  EXPECT_EQ(udp::udpVariableName("in_", GetParam().frame, GetParam().port), GetParam().text);
  EXPECT_EQ(udp::isUdpSlot(GetParam().frame, GetParam().port), GetParam().slot);
}

// A slot needs both numbers to be a single digit from 0 to 9. The last case has the longest texts
// a long long can give, 19 digits each and a sign for the minimum, so none of them may be cut off.
const NameCase nameCases[] = {
    {"FirstSlot", 0, 0, "in_0_0", true},
    {"LastOfTheDevice", 1, 7, "in_1_7", true},
    {"SingleDigits", 9, 9, "in_9_9", true},
    {"TwoDigitFrame", 12, -3, "in_12_-3", false},
    {"NegativePort", 0, -1, "in_0_-1", false},
    {"Widest", LLONG_MIN, LLONG_MAX, "in_-9223372036854775808_9223372036854775807", false},
};

INSTANTIATE_TEST_SUITE_P(Numbers, UdpVariableNameTest, testing::ValuesIn(nameCases),
                         [](const testing::TestParamInfo<NameCase>& info) { return info.param.name; });

TEST(UdpReaderTest, OutputsOnlyWhenTheReceivedIntegerChanges) {
  HostStub device;
  blocktest::BlockHarness reader = block<udp::Reader>(1, 7, &device);
  EXPECT_EQ(reader.unit()->behavior(), plugin::simulation::STEP_EVERY_CYCLE);
  reader.start();
  // The reader compares with the integer it last saw, starting from 0: the two zeros give nothing,
  // the first 5 is output, the second is not, and 3 is output again.
  const int received[] = {0, 0, 5, 5, 3};
  std::vector<int> outputs;
  for (int number : received) {
    device.set(HostStub::Input, "in_1_7", Variant(number));
    reader.step();
    // Only steps that wrote count; reading the output after a silent step would collect an old
    // number twice.
    if (reader.written() == value) {
      outputs.push_back(reader.output<int>("value"));
    }
  }
  EXPECT_EQ(outputs, std::vector<int>({5, 3}));
  // A new run starts from 0 again: the 3 still received is new to it.
  reader.stop();
  reader.start();
  // The device still holds 3, which was also the last output. It is written again because the
  // comparison restarts at 0, not at 3.
  reader.step();
  EXPECT_EQ(reader.written(), value);
  EXPECT_EQ(reader.output<int>("value"), 3);
}

// The reader fires only when an integer arrives, so the every-block diagram does not see it: on a
// host that binds, its output is reached by number, and the writer's input too.
TEST(UdpBlocksTest, BothReachTheirValueBound) {
  HostStub device;
  blocktest::BlockHarness reader = block<udp::Reader>(1, 2, &device);
  // Binding is switched on before start(), and likewise for the writer below. The empty
  // callsByName() then shows that no access fell back to the name.
  reader.host().binds = true;
  reader.start();
  device.set(HostStub::Input, "in_1_2", Variant(9));
  reader.step();
  EXPECT_TRUE(reader.host().callsByName().empty());
  EXPECT_EQ(reader.host().namesOf("writeBound"), std::set<std::string>{"value"});
  EXPECT_EQ(reader.output<int>("value"), 9);

  blocktest::BlockHarness writer = block<udp::Writer>(0, 3, &device);
  writer.host().binds = true;
  writer.set("value", Variant(4)).start();
  writer.step();
  EXPECT_TRUE(writer.host().callsByName().empty());
  EXPECT_EQ(writer.host().namesOf("readBound"), std::set<std::string>{"value"});
  EXPECT_EQ(device.get(HostStub::Output, "out_0_3").toInt(), 4);
}

// The missing variable's 0 equals the reader's starting value, so it never counts as a change.
TEST(UdpReaderTest, AVariableTheDeviceLacksReadsAsZero) {
  HostStub device;
  blocktest::BlockHarness reader = block<udp::Reader>(5, 5, &device);
  reader.start();
  for (int i = 0; i < 3; ++i) {
    reader.step();
    EXPECT_TRUE(reader.written().empty());
  }
}

TEST(UdpWriterTest, WritesItsInputToTheNamedDeviceOutput) {
  HostStub device;
  blocktest::BlockHarness writer = block<udp::Writer>(0, 3, &device);
  EXPECT_EQ(writer.unit()->behavior(), plugin::simulation::STEP_ON_CHANGE);
  writer.start();
  writer.set("value", Variant(41));
  writer.step();
  EXPECT_EQ(device.get(HostStub::Output, "out_0_3").get<int>(), 41);
  writer.set("value", Variant(2.9f));
  writer.step();
  // The expected number comes from Variant's own conversion, so the test holds the writer to
  // toInt() without fixing how 2.9 is rounded.
  EXPECT_EQ(device.get(HostStub::Output, "out_0_3").get<int>(), Variant(2.9f).toInt());
  // An empty input is not skipped: it is written as 0 and counts as the third write.
  writer.set("value", Variant());
  writer.step();
  EXPECT_EQ(device.get(HostStub::Output, "out_0_3").get<int>(), 0);
  EXPECT_EQ(device.writes(HostStub::Output, "out_0_3"), 3);
  EXPECT_EQ(device.names(HostStub::Output), std::vector<std::string>({"out_0_3"}));
}

TEST(UdpBlocksTest, WithoutADeviceNothingHappens) {
  blocktest::BlockHarness reader = block<udp::Reader>(0, 0, nullptr);
  blocktest::BlockHarness writer = block<udp::Writer>(0, 0, nullptr);
  reader.start();
  writer.start();
  writer.set("value", Variant(4));
  for (int i = 0; i < 3; ++i) {
    reader.step();
    writer.step();
    EXPECT_TRUE(reader.written().empty());
    EXPECT_TRUE(writer.host().namesOf("readInput").empty());
  }
}

/// The warnings logged while it lives.
struct WarningCount {
  // Keeps the messages of exactly warning level, in the order they were logged, and drops the rest
  // of what the capture holds.
  std::vector<std::string> texts() const {
    std::vector<std::string> result;
    for (const tessiltest::LogCapture::Message& message : capture.messages()) {
      if (message.first == tessil::Log::VerbosityWarning) {
        result.push_back(message.second);
      }
    }
    return result;
  }
  // Capturing begins when the object is built, so it has to exist before the blocks whose
  // constructors warn.
  tessiltest::LogCapture capture{tessil::Log::VerbosityWarning};
};

TEST(UdpBlocksTest, ANameOutsideTheDigitsWarnsOnceAndNeitherReadsNorWrites) {
  HostStub device;
  // A 9 waits under the impossible name, so a reader that read it regardless would be caught by
  // its output.
  device.set(HostStub::Input, "in_12_-3", Variant(9));
  WarningCount warnings;
  blocktest::BlockHarness reader = block<udp::Reader>(12, -3, &device);
  blocktest::BlockHarness writer = block<udp::Writer>(3, 10, &device);
  // Taken before start(): both warnings come from construction, the reader's first because it is
  // built first. The writer's port 10 fails for having two digits.
  const std::vector<std::string> texts = warnings.texts();
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_NE(texts[0].find("\"in_12_-3\""), std::string::npos) << texts[0];
  EXPECT_NE(texts[1].find("\"out_3_10\""), std::string::npos) << texts[1];
  EXPECT_EQ(static_cast<udp::Reader*>(reader.unit())->variableName(), "in_12_-3");
  reader.start();
  writer.start();
  writer.set("value", Variant(1));
  for (int i = 0; i < 3; ++i) {
    reader.step();
    writer.step();
  }
  EXPECT_TRUE(reader.written().empty());
  EXPECT_TRUE(device.names(HostStub::Output).empty());
  // Two starts and three steps each have added no further warning.
  EXPECT_EQ(warnings.texts().size(), 2u) << "one warning per unit";
}

} // namespace
