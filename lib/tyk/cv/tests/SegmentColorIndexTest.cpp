/*
 * Tests a set of the values 0 to 255 and its text form of 64 hex digits. The digits form eight
 * groups of eight, one group for 32 values, with the lowest values first. Loading either replaces
 * the whole set or, on a wrong length, leaves it unchanged.
 */
#include <gtest/gtest.h>

#include "tyk/cv/SegmentColorIndex.h"

using tyk::cv::SegmentColorIndex;

TEST(SegmentColorIndexTest, SetsMergesAndCopies) {
  SegmentColorIndex a;
  for (int v = 0; v < 256; ++v) {
    EXPECT_FALSE(a.at(std::uint8_t(v)));
  }
  // 31 and 32 lie on either side of the border between the first two groups.
  a.set(31, true);
  a.set(32, true);
  a.set(255, true);
  a.set(32, false);
  SegmentColorIndex b;
  b.set(7, true);
  b.merge(a);
  EXPECT_TRUE(b.at(7));
  EXPECT_TRUE(b.at(31));
  EXPECT_FALSE(b.at(32));
  EXPECT_TRUE(b.at(255));
  SegmentColorIndex c(b);
  b.set(7, false);
  EXPECT_TRUE(c.at(7));
}

TEST(SegmentColorIndexTest, TextFormsTable) {
  // Value 36 is bit 36 - 32 = 4 of the second group, hence 00000010 there; 255 is the top bit of
  // the last group, hence 80000000.
  const struct {
    int value;
    std::string text;
  } cases[] = {
      {0, "00000001" + std::string(56, '0')},
      {255, std::string(56, '0') + "80000000"},
      {36, "0000000000000010" + std::string(48, '0')},
  };
  for (const auto& c : cases) {
    SegmentColorIndex index;
    index.set(std::uint8_t(c.value), true);
    EXPECT_EQ(c.text, index.serialize()) << c.value;
    SegmentColorIndex back;
    ASSERT_TRUE(back.load(c.text));
    EXPECT_EQ(c.text, back.serialize());
  }
}

TEST(SegmentColorIndexTest, LoadRefusesOtherLengthsAndReadsPiecesLikeAStream) {
  SegmentColorIndex index;
  index.set(3, true);
  const std::string before = index.serialize();
  for (const std::string& text : {std::string(), std::string(63, '0'), std::string(65, '0')}) {
    EXPECT_FALSE(index.load(text));
    EXPECT_EQ(before, index.serialize());
  }
  // Leading blanks skipped, reading stops at a non-digit, no digit reads 0.
  ASSERT_TRUE(index.load("      ff"
                         "zz000000"
                         "01xxxxxx" +
                         std::string(40, '0')));
  EXPECT_EQ("000000ff"
            "00000000"
            "00000001" +
                std::string(40, '0'),
            index.serialize());
  EXPECT_EQ("0000abcd", SegmentColorIndex::uint32toHex(0xABCDu));
  // All 32 bits set, which a signed 32-bit conversion could not hold.
  EXPECT_EQ(0xFFFFFFFFu, SegmentColorIndex::hexToUint32("ffffffff"));
}
