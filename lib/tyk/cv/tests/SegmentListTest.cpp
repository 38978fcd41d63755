/*
 * Tests the text form of a segment list in both directions. An element holds name, mean colour,
 * colour index and channel mask, separated by semicolons, and StringList packs the elements into
 * one string. The reader drops elements with too few fields or an index of the wrong length, but a
 * colour that is no number makes it throw.
 */
#include <gtest/gtest.h>

#include "tyk/core/Exception.h"
#include "tyk/core/StringList.h"
#include "tyk/cv/SegmentList.h"

using tyk::core::Color;
using tyk::core::StringList;
using tyk::cv::Segment;
using tyk::cv::SegmentList;

namespace {

// 8 + 184 = 192 digits, 64 for each of three channels; the leading group holds only value 0 of
// channel 0.
const std::string zeroIndex = "00000001" + std::string(184, '0');

std::string listText(std::initializer_list<std::string> elements) {
  StringList list;
  for (const std::string& e : elements) {
    list.append(e);
  }
  return StringList::toString(list);
}

} // namespace

TEST(SegmentListTest, OneSegmentReadsAsExpected) {
  // Named 0, mean colour 0, only value 0 in channel 0, all channels used.
  Segment only;
  only.setName("0");
  ASSERT_TRUE(only.loadColorIndex(zeroIndex));
  SegmentList list;
  list << only;
  EXPECT_EQ(listText({"0;0;" + zeroIndex + ";7"}), tyk::cv::toString(list));
}

TEST(SegmentListTest, ListsRoundTripAndCompareByMeanColour) {
  SegmentList list;
  for (int i = 0; i < 3; ++i) {
    Segment s;
    s.setName("name " + std::to_string(i));
    s.addColor(Color(0xFF000000u | std::uint32_t(i * 0x030507)));
    // Each segment loses a different channel, so the masks are 6, 5 and 3.
    s.setChannelUsed(i, false);
    list << s;
  }
  const SegmentList back = tyk::cv::segmentListfromString(tyk::cv::toString(list));
  ASSERT_EQ(3, back.size());
  EXPECT_TRUE(back == list);
  for (int i = 0; i < 3; ++i) {
    // Compared one by one, because list equality would not notice a difference in these.
    EXPECT_EQ(list.at(i).name(), back.at(i).name());
    EXPECT_EQ(list.at(i).serializeColorIndex(), back.at(i).serializeColorIndex());
    EXPECT_EQ(list.at(i).serializeChannelsUsed(), back.at(i).serializeChannelsUsed());
  }
  SegmentList renamed = back;
  renamed[0].setName("other");
  EXPECT_TRUE(renamed == list);
  renamed[0].setMeanColor(Color(1));
  EXPECT_FALSE(renamed == list);
  EXPECT_TRUE(tyk::cv::segmentListfromString(tyk::cv::toString(SegmentList())).isEmpty());
  EXPECT_TRUE(tyk::cv::segmentListfromString("").isEmpty());
}

TEST(SegmentListTest, ReaderSkipsMalformedElements) {
  const std::string good = "a;255;" + zeroIndex + ";6";
  const SegmentList list = tyk::cv::segmentListfromString(listText({
      "short;1;" + zeroIndex,                  // three fields
      "b;2;" + zeroIndex.substr(1) + ";7",     // 191 characters
      "c;3;" + zeroIndex + "0;7",              // 193 characters
      good,                                    // kept
      "d;4;" + zeroIndex + ";15;extra;fields", // kept, mask 15 & 7
      "",                                      // one empty field
  }));
  ASSERT_EQ(2, list.size());
  EXPECT_EQ("a", list.at(0).name());
  // The colour field is read as a decimal number.
  EXPECT_EQ(255u, list.at(0).meanColor().argb());
  // Mask 6 is 2 + 4, so channel 0 is off and channels 1 and 2 are on.
  EXPECT_EQ("6", list.at(0).serializeChannelsUsed());
  EXPECT_TRUE(list.at(0).colorIndex(0).at(0));
  EXPECT_EQ("d", list.at(1).name());
  EXPECT_EQ("7", list.at(1).serializeChannelsUsed());
}

TEST(SegmentListTest, ABadColourFieldThrowsBadConversion) {
  try {
    // The other three fields are well formed, so the colour alone causes the exception.
    tyk::cv::segmentListfromString(listText({"0;abc;" + zeroIndex + ";7"}));
    FAIL() << "no exception";
  } catch (const tyk::core::Exception& e) {
    EXPECT_STREQ("Bad conversion", e.what());
  }
}
