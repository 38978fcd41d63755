
/*
 * Checks that a colour is one 32-bit word, with alpha in the top byte followed by red, green and
 * blue, and that setters and comparisons act on that word.
 */
#include <gtest/gtest.h>

#include "tyk/core/Color.h"

using namespace tyk::core;

TEST(ColorTest, ChannelsComeFromTheirBits) {
  Color c(0x80FF4020u);
  EXPECT_EQ(0x80, c.a());
  EXPECT_EQ(0xFF, c.r());
  EXPECT_EQ(0x40, c.g());
  EXPECT_EQ(0x20, c.b());
  EXPECT_EQ(0u, Color().argb());
}

TEST(ColorTest, SettersReplaceOneChannel) {
  struct Case {
    void (Color::*set)(std::uint8_t);
    std::uint32_t expected;
  };
  // No channel starts as 0x11, so a setter that writes the wrong byte changes the expected word.
  const Case cases[] = {
      {&Color::setR, 0x80114020u},
      {&Color::setG, 0x80FF1120u},
      {&Color::setB, 0x80FF4011u},
  };
  for (const Case& c : cases) {
    Color color(0x80FF4020u);
    (color.*c.set)(0x11);
    EXPECT_EQ(c.expected, color.argb());
  }
}

TEST(ColorTest, ConstantsAreDistinctAndCompareByWord) {
  const Color constants[] = {Color::red, Color::green, Color::blue, Color::white, Color::null};
  // Each ordered pair is compared, equal ones included, so both operators are seen giving both
  // results.
  for (std::size_t i = 0; i < 5; ++i) {
    for (std::size_t j = 0; j < 5; ++j) {
      EXPECT_EQ(i == j, constants[i] == constants[j]) << i << " " << j;
      EXPECT_EQ(i != j, constants[i] != constants[j]) << i << " " << j;
    }
  }
  EXPECT_EQ(0xFF, Color::red.r());
  EXPECT_EQ(0, Color::red.g());
  EXPECT_EQ(0xFF, Color::green.g());
  EXPECT_EQ(0xFF, Color::blue.b());
  EXPECT_EQ(0xFFFFFFFFu, Color::white.argb());
  EXPECT_EQ(Color(), Color::null);
}
