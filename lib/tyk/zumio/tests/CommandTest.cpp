// The command texts, the voltage code, the reply parser and the line buffer of the I/O box.
#include <cmath>
#include <cstring>
#include <limits>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "tyk/zumio/Command.h"

namespace tyk {
namespace zumio {
namespace {

TEST(CommandTest, QueriesAndTheirKinds) {
  const char* const texts[] = {"DEW1.2", "DEW1.4", "DEW1.6", "DEW1.8"};
  // Channel c is asked for as field 2 * (c + 1), so channel 1 is "DEW1.4"; Zumio::dispatchRxData
  // undoes this with field / 2 - 1 when the reply arrives.
  for (unsigned int c = 0; c < 4; ++c) {
    GetAI query(c);
    EXPECT_EQ(query.text(), texts[c]);
    EXPECT_EQ(query.id(), Command::AnalogInput);
    EXPECT_EQ(query.module(), 1u);
  }
  EXPECT_EQ(GetDI().text(), "DEW1.0");
  EXPECT_EQ(GetDI().id(), Command::DigitalInput);
  EXPECT_EQ(SetAO(1).id(), Command::AnalogOutput);
  EXPECT_EQ(SetDO().id(), Command::DigitalOutput);
}

struct VoltageCase {
  const char* name;
  float volts;
  const char* text;
};

// GoogleTest finds this overload through the type's namespace and shows the case name in place of
// the raw bytes of the struct.
void PrintTo(const VoltageCase& c, std::ostream* out) { *out << c.name; }

class SetAOTest : public ::testing::TestWithParam<VoltageCase> {};

TEST_P(SetAOTest, EncodesTheVoltage) {
  SetAO output(0);
  output.setVoltage(GetParam().volts);
  EXPECT_EQ(output.text(), GetParam().text);
}

// The code is volts times VoltsScale (about 3278.8), cut to an integer and held within 16 bits: 5
// V gives 16394 = 0x400A, 0.0005 V gives 1.64 and so 1, and 25 V would give 81970, beyond 0xFFFF.
const VoltageCase VoltageCases[] = {
    {"FiveVolts", 5.0f, "MAW1.2=400A"},
    {"TenVolts", 10.0f, "MAW1.2=8014"},
    {"Zero", 0.0f, "MAW1.2=0000"},
    {"NegativeClampsToZero", -1.0f, "MAW1.2=0000"},
    {"NaNGivesZero", std::numeric_limits<float>::quiet_NaN(), "MAW1.2=0000"},
    {"AboveRangeClamps", 25.0f, "MAW1.2=FFFF"},
    {"Infinity", std::numeric_limits<float>::infinity(), "MAW1.2=FFFF"},
    {"SmallestStepTruncates", 0.0005f, "MAW1.2=0001"},
};

// The case name becomes part of the test name, so it must be unique within the table and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Voltages, SetAOTest, ::testing::ValuesIn(VoltageCases),
                         [](const ::testing::TestParamInfo<VoltageCase>& info) { return info.param.name; });

TEST(CommandTest, SecondAnalogOutputUsesField4) {
  SetAO output(1);
  EXPECT_EQ(output.text(), "MAW1.4=0000");
  output.setVoltage(5.0f);
  EXPECT_EQ(output.text(), "MAW1.4=400A");
}

TEST(CommandTest, ScaleIsTheSinglePrecisionConstant) {
  const float scale = VoltsScale;
  std::uint32_t bits = 0;
  // Comparing the bits catches a change in the last place that a comparison with a tolerance would
  // let through. The same constant turns input codes back into volts in Zumio::dispatchRxData, so
  // a change would shift both directions.
  std::memcpy(&bits, &scale, sizeof(bits));
  EXPECT_EQ(bits, 0x454CECCDu);
}

TEST(CommandTest, DigitalOutputsPackPort0LowAndPort1High) {
  SetDO output;
  EXPECT_EQ(output.text(), "MAW1.0=0000");
  // Port 0 fills the low two hex digits and port 1 the high two. The steps build on each other:
  // bit 7 of port 1 turns 01 into 81, then clearing bit 0 of port 0 turns A5 into A4.
  output.setByte(0, 0xA5);
  output.setByte(1, 0x01);
  EXPECT_EQ(output.text(), "MAW1.0=01A5");
  output.setBit(1, 7, true);
  EXPECT_EQ(output.text(), "MAW1.0=81A5");
  output.setBit(0, 0, false);
  EXPECT_EQ(output.text(), "MAW1.0=81A4");
  output.setBit(0, 8, true); // no such bit
  EXPECT_EQ(output.text(), "MAW1.0=81A4");
}

struct ReplyCase {
  const char* name;
  std::string line;
  bool parsed;
  int field;
  unsigned int value;
};

void PrintTo(const ReplyCase& c, std::ostream* out) { *out << c.name; }

class ParseReplyTest : public ::testing::TestWithParam<ReplyCase> {};

TEST_P(ParseReplyTest, TakesOnlyValueLines) {
  // No case expects field -1, so a parser that reports success without storing the field is
  // noticed.
  int field = -1;
  unsigned int value = 0;
  const ReplyCase& c = GetParam();
  EXPECT_EQ(parseReply(c.line.data(), static_cast<int>(c.line.size()), &field, &value), c.parsed);
  if (c.parsed) {
    EXPECT_EQ(field, c.field);
    EXPECT_EQ(value, c.value);
  }
}

// Another module's line still parses here; refusing it is left to Zumio::dispatchRxData. Text
// after the digits is ignored, but a fifth hex digit rejects the line rather than being cut off.
// The line with a zero byte needs its explicit length of 12, since a string made from the bare
// literal would end at that byte.
const ReplyCase ReplyCases[] = {
    {"AnalogInput1", "EW1.4=1A2B\r", true, 4, 0x1A2B},
    {"DigitalInputs", "EW1.0=0305\r", true, 0, 0x0305},
    {"LowerCaseHex", "EW1.2=ffff\r", true, 2, 0xFFFF},
    {"OneDigit", "EW1.6=7\r", true, 6, 7},
    {"WithoutCr", "EW1.8=0010", true, 8, 0x10},
    {"OtherModule", "EW7.2=0001\r", true, 2, 1},
    {"TrailingText", "EW1.2=0001 ok\r", true, 2, 1},
    {"FiveHexDigits", "EW1.2=1FFFF\r", false, 0, 0},
    {"NoDigits", "EW1.2=\r", false, 0, 0},
    {"NulInside", std::string("EW1.2=0F\0FF\r", 12), false, 0, 0},
    {"NotE", "AW1.2\r", false, 0, 0},
    {"Empty", "", false, 0, 0},
    {"Foreign", "HELLO\r", false, 0, 0},
    {"TwoDigitField", "EW1.10=0001\r", false, 0, 0},
    {"SignedValue", "EW1.2=-001\r", false, 0, 0},
};

INSTANTIATE_TEST_SUITE_P(Replies, ParseReplyTest, ::testing::ValuesIn(ReplyCases),
                         [](const ::testing::TestParamInfo<ReplyCase>& info) { return info.param.name; });

TEST(LineBufferTest, SplitsAtCarriageReturnsAndMarksOverlongLines) {
  LineBuffer buffer;
  std::string lines;
  // The carriage return belongs to the line and counts in its length, and the first byte after it
  // starts a new line without any reset call.
  for (char c : std::string("EW1.0=0001\rX\r")) {
    if (buffer.add(c)) {
      lines += std::string(buffer.line(), static_cast<std::size_t>(buffer.length())) + "|";
      EXPECT_FALSE(buffer.overflowed());
    }
  }
  EXPECT_EQ(lines, "EW1.0=0001\r|X\r|");
  // These 151 bytes begin like a valid value, which is why Zumio::run checks overflowed() before
  // it parses a line.
  const std::string longLine = "EW1.2=0FFF" + std::string(140, ' ') + "\r";
  bool ended = false;
  for (char c : longLine) {
    // Each byte overwrites the result, so what remains is the answer to the final carriage return:
    // an overlong line still ends there.
    ended = buffer.add(c);
  }
  EXPECT_TRUE(ended);
  EXPECT_TRUE(buffer.overflowed());
  EXPECT_EQ(buffer.length(), LineBuffer::Capacity);
  // A lone carriage return is a complete line of length 1, and starting it clears the overflow
  // mark of the line before.
  EXPECT_TRUE(buffer.add('\r'));
  EXPECT_FALSE(buffer.overflowed());
  EXPECT_EQ(buffer.length(), 1);
}

} // namespace
} // namespace zumio
} // namespace tyk
