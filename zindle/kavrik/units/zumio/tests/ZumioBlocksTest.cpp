// The serial I/O box blocks alone, each bound to a device test host that plays the box device.
#include <cmath>
#include <limits>
#include <ostream>

#include <gtest/gtest.h>

#include "RobotBlock.h"
#include "ZumioBlocks.h"

namespace kavrik {
namespace units {
namespace zumio {
namespace {

using rovalotest::RobotBlock;
using tyk::core::variant::Variant;

TEST(ZumioBlocksTest, DeviceVariableNamesComeFromTheStateVariables) {
  RobotBlock din = RobotBlock::of<DigitalInput>({{"port", Variant(2)}});
  // static_cast checks nothing at run time, so the type here must be the one the block was made
  // with.
  EXPECT_EQ(static_cast<DigitalInput*>(din.block().unit())->deviceVariable(), "port2_input");
  RobotBlock dout = RobotBlock::of<DigitalOutput>({{"port", Variant(1)}});
  EXPECT_EQ(static_cast<DigitalOutput*>(dout.block().unit())->deviceVariable(), "port1_output");
  RobotBlock ain = RobotBlock::of<AnalogInput>({{"port", Variant(3)}, {"address", Variant(2)}});
  EXPECT_EQ(static_cast<AnalogInput*>(ain.block().unit())->deviceVariable(), "port3_input2");
  RobotBlock aout = RobotBlock::of<AnalogOutput>({{"port", Variant(3)}, {"address", Variant(1)}});
  EXPECT_EQ(static_cast<AnalogOutput*>(aout.block().unit())->deviceVariable(), "port3_output1");
  // Names are cut to 15 characters.
  RobotBlock big =
      RobotBlock::of<AnalogInput>({{"port", Variant(-2000000000)}, {"address", Variant(-2000000000)}});
  // "port-2000000000" alone fills the 15 characters, so the suffix and the address are cut off
  // entirely.
  EXPECT_EQ(static_cast<AnalogInput*>(big.block().unit())->deviceVariable().size(), 15u);
}

TEST(DigitalInputTest, WritesOnlyTheBitsThatChanged) {
  RobotBlock din = RobotBlock::of<DigitalInput>({{"port", Variant(1)}});
  // 5 is 101 in binary, so against the 0 set by start only bit0 and bit2 differ.
  din.input("port1_input", Variant(5u)).start().step();
  EXPECT_EQ(din.written(), (std::vector<std::string>{"bit0", "bit2"}));
  EXPECT_TRUE(din.output<bool>("bit0"));
  EXPECT_TRUE(din.output<bool>("bit2"));
  din.input("port1_input", Variant(4u)).step();
  EXPECT_EQ(din.written(), (std::vector<std::string>{"bit0"}));
  EXPECT_FALSE(din.output<bool>("bit0"));
  // The device value is still 4, so no bit differs; the list of written outputs covers the latest
  // step only.
  din.step();
  EXPECT_TRUE(din.written().empty());
  // After a start the comparison is against 0 again.
  din.start().step();
  EXPECT_EQ(din.written(), (std::vector<std::string>{"bit2"}));
  // A port reading 0 after start writes nothing.
  din.input("port1_input", Variant(0)).start().step();
  EXPECT_TRUE(din.written().empty());
}

// One packing case: the inputs that differ from false, and the byte the device should then
// receive.
struct PackCase {
  const char* name;
  // Pairs of bit number and value; the value is a Variant so that a case can also feed integers
  // and floats.
  std::vector<std::pair<int, Variant>> bits;
  std::uint8_t expected;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// PackCase; without it a failing case would be shown as raw bytes.
void PrintTo(const PackCase& c, std::ostream* out) { *out << c.name; }

class DigitalOutputTest : public ::testing::TestWithParam<PackCase> {};

TEST_P(DigitalOutputTest, PacksTheBitsWithBit0Lowest) {
  RobotBlock dout = RobotBlock::of<DigitalOutput>({{"port", Variant(2)}});
  // Every input gets a value first, so that a case lists only the bits it changes.
  for (int bit = 0; bit < 8; ++bit) {
    dout.set("bit" + std::to_string(bit), Variant(false));
  }
  for (const auto& bit : GetParam().bits) {
    dout.set("bit" + std::to_string(bit.first), bit.second);
  }
  dout.start().step();
  // The flag is checked besides the value, so that the case None, which expects 0, cannot pass on
  // a failed get alone.
  bool ok = false;
  EXPECT_EQ(dout.deviceOutput("port2_output").get<std::uint8_t>(&ok), GetParam().expected);
  EXPECT_TRUE(ok);
}

const PackCase PackCases[] = {
    {"Bit7AndBit0", {{7, Variant(true)}, {0, Variant(true)}}, 0x81},
    {"None", {}, 0x00},
    {"All",
     {{0, Variant(true)},
      {1, Variant(true)},
      {2, Variant(true)},
      {3, Variant(true)},
      {4, Variant(true)},
      {5, Variant(true)},
      {6, Variant(true)},
      {7, Variant(true)}},
     0xFF},
    {"TwoIsOneBitOnly", {{0, Variant(2)}}, 0x01},
    {"IntegerOneOnBit3", {{3, Variant(1)}}, 0x08},
    {"FloatOnBit6", {{6, Variant(0.5f)}}, 0x40},
};

// The case name becomes part of the test name, so it must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Ports, DigitalOutputTest, ::testing::ValuesIn(PackCases),
                         [](const ::testing::TestParamInfo<PackCase>& info) { return info.param.name; });

TEST(AnalogInputTest, WritesAChangedVoltageOnceAndNaNAlways) {
  RobotBlock ain = RobotBlock::of<AnalogInput>({{"port", Variant(3)}, {"address", Variant(0)}});
  // 2.5 has an exact float representation, so the comparison for equality below is sound.
  ain.input("port3_input0", Variant(2.5f)).start().step();
  EXPECT_EQ(ain.output<float>("value"), 2.5f);
  ain.step();
  EXPECT_TRUE(ain.written().empty());
  ain.input("port3_input0", Variant(0.0f)).start().step();
  EXPECT_TRUE(ain.written().empty()) << "0 V after start leaves the output as it is";
  ain.input("port3_input0", Variant(std::numeric_limits<float>::quiet_NaN()));
  ain.step();
  EXPECT_EQ(ain.written().size(), 1u);
  // The device value has not been touched since the last step, yet one more write is expected,
  // because the stored NaN never equals the new one.
  ain.step();
  EXPECT_EQ(ain.written().size(), 1u);
}

TEST(AnalogOutputTest, HandsTheValueOverUnchanged) {
  RobotBlock aout = RobotBlock::of<AnalogOutput>({{"port", Variant(3)}, {"address", Variant(1)}});
  // An integer on purpose: the block must pass the Variant on as it is, without turning it into a
  // float.
  const Variant integer(4);
  aout.set("value", integer).start().step();
  EXPECT_EQ(aout.deviceOutput("port3_output1"), integer);
  EXPECT_EQ(aout.deviceOutput("port3_output1").get<int>(), 4);
}

// Covers the early return in step for both directions: no bit written by the input block, no
// device variable by the output block.
TEST(ZumioBlocksTest, WithoutADeviceNothingHappens) {
  RobotBlock din = RobotBlock::of<DigitalInput>({{"port", Variant(1)}}, nullptr, false);
  din.start().step();
  EXPECT_TRUE(din.written().empty());
  RobotBlock dout = RobotBlock::of<DigitalOutput>({{"port", Variant(1)}}, nullptr, false);
  // bit0 is set so that the block would have something to send.
  dout.set("bit0", Variant(true)).start().step();
  EXPECT_TRUE(dout.device().names(devicetest::HostStub::Output).empty());
}

} // namespace
} // namespace zumio
} // namespace units
} // namespace kavrik
