/*
 * Tests a single segment: its defaults, the running mean, the dilation of its colour sets and its
 * text forms. Adding a colour updates the mean and puts each component into its channel's set. A
 * dilation width is only stored by setDilate and takes effect in applyDilation, which then resets
 * it to 0. The helpers turn a channel's set into a std::set for comparison.
 */
#include <set>

#include <gtest/gtest.h>

#include "tyk/cv/Segment.h"

using tyk::core::Color;
using tyk::cv::Segment;

namespace {

std::set<int> members(const Segment& segment, int channel) {
  std::set<int> values;
  for (int v = 0; v < 256; ++v) {
    if (segment.colorIndex(channel).at(std::uint8_t(v))) {
      values.insert(v);
    }
  }
  return values;
}

// Both ends are included.
std::set<int> range(int first, int last) {
  std::set<int> values;
  for (int v = first; v <= last; ++v) {
    values.insert(v);
  }
  return values;
}

} // namespace

TEST(SegmentTest, DefaultsAndCopies) {
  Segment s;
  EXPECT_EQ("", s.name());
  EXPECT_EQ(0u, s.meanColor().argb());
  EXPECT_EQ("7", s.serializeChannelsUsed());
  for (int c = 0; c < 3; ++c) {
    EXPECT_TRUE(s.channelUsed(c));
    EXPECT_EQ(0, s.getDilate(c));
  }
  s.setChannelUsed(1, false);
  s.setDilate(2, -3);
  s.setName("x");
  const Segment copy(s);
  // The mask has one bit per channel: 7 without channel 1's bit of 2 leaves 5.
  EXPECT_EQ("5", copy.serializeChannelsUsed());
  EXPECT_EQ(-3, copy.getDilate(2));
  EXPECT_EQ("x", copy.name());
}

TEST(SegmentTest, AddColorKeepsATruncatedRunningMean) {
  Segment s;
  s.setMeanColor(Color(0x7F000000u));
  s.addColor(Color(0xFF0A141Eu)); // (10, 20, 30)
  s.addColor(Color(0xFF14283Du)); // (20, 40, 61)
  EXPECT_EQ(15, s.meanColor().r());
  EXPECT_EQ(30, s.meanColor().g());
  // (30 + 61) / 2 = 45.5 is cut to 45. The mean set beforehand does not count as a sample and
  // leaves only its alpha.
  EXPECT_EQ(45, s.meanColor().b());
  EXPECT_EQ(0x7F, s.meanColor().a());
  EXPECT_EQ((std::set<int>{10, 20}), members(s, 0));
  EXPECT_EQ((std::set<int>{20, 40}), members(s, 1));
  EXPECT_EQ((std::set<int>{30, 61}), members(s, 2));
}

TEST(SegmentTest, DilationTable) {
  // A positive width grows each run at both ends, a negative one shrinks it. Growth from 254 stops
  // at 254, and a run that reaches 255 keeps its upper end when shrunk, while one that starts at 0
  // does lose its lower end. Shrinking 10 to 12 by 2 leaves nothing.
  const struct {
    std::set<int> before;
    int width;
    std::set<int> after;
  } cases[] = {
      {{254}, 3, range(251, 254)},
      {{100}, 2, range(98, 102)},
      {range(0, 10), -2, range(2, 8)},
      {range(250, 255), -2, range(252, 255)},
      {{0}, 2, range(0, 2)},
      {range(10, 12), -2, {}},
      {{5, 9}, 1, {4, 5, 6, 8, 9, 10}},
  };
  for (const auto& c : cases) {
    Segment s;
    for (int v : c.before) {
      // Shifted into the red byte, so the other two channels only ever receive 0.
      s.addColor(Color(std::uint32_t(v) << 16));
    }
    s.setDilate(0, c.width);
    s.applyDilation();
    EXPECT_EQ(c.after, members(s, 0)) << "width " << c.width;
    EXPECT_EQ(0, s.getDilate(0));
    EXPECT_EQ(std::set<int>{0}, members(s, 1)) << "other channels untouched";
  }
}

TEST(SegmentTest, ColorIndexAndMaskTextForms) {
  Segment s;
  s.addColor(Color(0xFF000102u));
  Segment other;
  other.merge(s);
  EXPECT_EQ(s.serializeColorIndex(), other.serializeColorIndex());
  EXPECT_EQ(192u, s.serializeColorIndex().size());
  const std::string before = other.serializeColorIndex();
  EXPECT_FALSE(other.loadColorIndex(std::string(191, '0')));
  EXPECT_EQ(before, other.serializeColorIndex());
  EXPECT_TRUE(other.loadColorIndex(std::string(192, '0')));
  EXPECT_TRUE(members(other, 0).empty());
  // Only the low three bits count: 15 & 7 = 7, and -1 has all bits set. Text without a leading
  // number reads as 0 and is still accepted.
  const struct {
    const char* text;
    const char* mask;
  } masks[] = {{"7", "7"}, {"15", "7"}, {"2", "2"}, {"abc", "0"}, {"-1", "7"}, {" 3x", "3"}};
  for (const auto& m : masks) {
    EXPECT_TRUE(other.loadChannelsUsed(m.text));
    EXPECT_EQ(m.mask, other.serializeChannelsUsed()) << m.text;
  }
  other.setMeanColor(s.meanColor());
  EXPECT_TRUE(s == other) << "equality looks at the mean colour only";
  other.setMeanColor(Color(1));
  EXPECT_TRUE(s != other);
}
