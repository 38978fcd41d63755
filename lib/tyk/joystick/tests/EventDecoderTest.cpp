// Event decoding alone: scaling, button values, skipped events and bytes arriving in pieces.
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tyk/joystick/EventDecoder.h"

namespace tyk {
namespace joystick {
namespace {

// Builds one whole event with its time left at zero; value, type and number sit at the offsets the
// decoder reads.
std::vector<unsigned char> bytesOf(std::int16_t value, std::uint8_t type, std::uint8_t number) {
  std::vector<unsigned char> bytes(EventSize, 0);
  std::memcpy(bytes.data() + 4, &value, 2);
  bytes[6] = type;
  bytes[7] = number;
  return bytes;
}

struct AxisCase {
  const char* name;
  std::int16_t value;
  int scaled;
};

class AxisScaleTest : public ::testing::TestWithParam<AxisCase> {};

// Checks the scaling function alone and then through a decoded event, so that the two cannot drift
// apart.
TEST_P(AxisScaleTest, ScalesInSinglePrecisionAndTruncatesTowardZero) {
  EXPECT_EQ(scaleAxis(GetParam().value), GetParam().scaled);
  Joystick::State state;
  EventDecoder decoder;
  const std::vector<unsigned char> bytes = bytesOf(GetParam().value, EventAxis, 5);
  decoder.feed(bytes.data(), bytes.size(), &state);
  EXPECT_EQ(state.axes[5], GetParam().scaled);
}

// The expected numbers fit value * 1000 / 32768 cut toward zero: 32767 gives 999.97 and so 999, 33
// gives 1.007 and so 1, and -1 gives -0.03 and so 0. The lambda uses each case's name as the test
// name, so names must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Values, AxisScaleTest,
                         ::testing::Values(AxisCase{"Max", 32767, 999},
                                           AxisCase{"MinusMaxPlusOne", -32767, -999},
                                           AxisCase{"Min", -32768, -1000}, AxisCase{"Zero", 0, 0},
                                           AxisCase{"Half", 16384, 500}, AxisCase{"One", 1, 0},
                                           AxisCase{"MinusOne", -1, 0}, AxisCase{"Small", 33, 1},
                                           AxisCase{"MinusSmall", -33, -1}),
                         [](const ::testing::TestParamInfo<AxisCase>& info) { return info.param.name; });

TEST(EventDecoderTest, AButtonIsPressedByAnyPositiveValueAndReleasedByZero) {
  Joystick::State state;
  // The order matters: the state is shared by all cases and presses alternate with releases, so
  // each release has a pressed button to clear.
  struct Case {
    std::int16_t value;
    bool pressed;
  } cases[] = {{1, true}, {0, false}, {2, true}, {-1, false}, {32767, true}, {-32768, false}};
  for (const Case& c : cases) {
    const std::vector<unsigned char> bytes = bytesOf(c.value, EventButton, 15);
    EventDecoder decoder;
    decoder.feed(bytes.data(), bytes.size(), &state);
    EXPECT_EQ(state.buttons[15], c.pressed) << c.value;
  }
}

// Number 16 is the first beyond the 16 slots. The other cases are the initial flag on an axis, on
// a button and on its own, and the types 0 and 3.
TEST(EventDecoderTest, SkipsHighNumbersInitialStateAndOtherTypes) {
  Joystick::State state;
  EventDecoder decoder;
  for (const auto& bytes :
       {bytesOf(1000, EventAxis, 16), bytesOf(1, EventButton, 16), bytesOf(1, EventButton, 255),
        bytesOf(1000, EventAxis | EventInitial, 0), bytesOf(1, EventButton | EventInitial, 0),
        bytesOf(1, 0, 0), bytesOf(1, 3, 0), bytesOf(1, EventInitial, 0)}) {
    decoder.feed(bytes.data(), bytes.size(), &state);
  }
  // A fresh state is the reference, so a write to any slot shows, not only one to slot 0.
  const Joystick::State untouched;
  EXPECT_EQ(state.axes, untouched.axes);
  EXPECT_EQ(state.buttons, untouched.buttons);
  EXPECT_FALSE(state.valid);
}

// Two events, 16 bytes in all, are fed in three parts for every pair of cut positions. Equal cuts
// and cuts at either end make some parts empty, so feeding zero bytes is covered as well.
TEST(EventDecoderTest, BytesOfAnUnfinishedEventWaitForTheRest) {
  std::vector<unsigned char> stream = bytesOf(-32768, EventAxis, 2);
  const std::vector<unsigned char> second = bytesOf(1, EventButton, 3);
  stream.insert(stream.end(), second.begin(), second.end());
  for (std::size_t first = 0; first <= stream.size(); ++first) {
    for (std::size_t middle = first; middle <= stream.size(); ++middle) {
      Joystick::State state;
      EventDecoder decoder;
      decoder.feed(stream.data(), first, &state);
      // The axis event fills the first 8 bytes, so its value must show as soon as the first part
      // holds them, and not before.
      EXPECT_EQ(state.axes[2], first >= 8 ? -1000 : 0);
      decoder.feed(stream.data() + first, middle - first, &state);
      decoder.feed(stream.data() + middle, stream.size() - middle, &state);
      EXPECT_EQ(state.axes[2], -1000) << first << " " << middle;
      EXPECT_TRUE(state.buttons[3]) << first << " " << middle;
      // Both events are whole by now, so no byte may be left over, wherever the cuts fell.
      EXPECT_EQ(decoder.pending(), 0u);
    }
  }
}

TEST(EventDecoderTest, WithoutAStateBytesAreOnlyConsumed) {
  EventDecoder decoder;
  const std::vector<unsigned char> bytes = bytesOf(5, EventAxis, 1);
  decoder.feed(bytes.data(), 11, nullptr);
  EXPECT_EQ(decoder.pending(), 3u);
  decoder.clear();
  EXPECT_EQ(decoder.pending(), 0u);
}

TEST(JoystickStateTest, StartsResetAndResetsToZero) {
  Joystick::State state;
  EXPECT_FALSE(state.valid);
  ASSERT_EQ(state.axes.size(), 16);
  ASSERT_EQ(state.buttons.size(), 16);
  state.valid = true;
  state.axes[4] = 7;
  state.buttons[9] = true;
  // Copied before the reset: the last check would fail if the copy shared its arrays with the
  // original.
  Joystick::State copy;
  copy = state;
  EXPECT_TRUE(copy.valid);
  EXPECT_EQ(copy.axes[4], 7);
  EXPECT_TRUE(copy.buttons[9]);
  state.reset();
  EXPECT_FALSE(state.valid);
  EXPECT_EQ(state.axes, Joystick::State().axes);
  EXPECT_EQ(state.buttons, Joystick::State().buttons);
  EXPECT_EQ(copy.axes[4], 7) << "a copy keeps its values";
}

} // namespace
} // namespace joystick
} // namespace tyk
