/*
 * Checks what tyk::cv::init adds to the Converter, Serializer and Math singletons: a "segmentlist"
 * kind with a text form and equality, and an addition for images. Each test calls init itself, so
 * it can run alone or after the others. The singletons outlive a test, so one that replaces an
 * operator has to put it back.
 */
#include <gtest/gtest.h>

#include "CvTestSupport.h"
#include "tyk/core/variant/Converter.h"
#include "tyk/core/variant/Math.h"
#include "tyk/core/variant/Serializer.h"
#include "tyk/cv/ImageTools.h"
#include "tyk/cv/Init.h"
#include "tyk/cv/SegmentList.h"

using tyk::core::Color;
using tyk::core::variant::Converter;
using tyk::core::variant::Math;
using tyk::core::variant::Serializer;
using tyk::core::variant::Variant;
using namespace tyk::core::image;

namespace {

tyk::cv::SegmentList twoSegments() {
  tyk::cv::SegmentList list;
  tyk::cv::Segment a;
  a.setName("0");
  a.addColor(Color(0xFF102030u));
  tyk::cv::Segment b;
  b.setName("1");
  b.setMeanColor(Color(0x00AABBCCu));
  // Switched off so that the round trip carries a channel mask other than the default.
  b.setChannelUsed(1, false);
  list << a << b;
  return list;
}

} // namespace

TEST(InitTest, RegistersTheKindItsTextFormsAndEquality) {
  tyk::cv::init();
  EXPECT_TRUE(Converter::singleton().isKnown("segmentlist"));
  const tyk::cv::SegmentList list = twoSegments();
  const Variant text = Converter::singleton().convert(Variant(list), typeid(std::string));
  EXPECT_EQ(tyk::cv::toString(list), text.toString());
  bool ok = false;
  const Variant loaded = Serializer::singleton().load(text.toString(), "segmentlist", &ok);
  ASSERT_TRUE(ok);
  const tyk::cv::SegmentList back = loaded.get<tyk::cv::SegmentList>();
  ASSERT_EQ(2, back.size());
  EXPECT_EQ("1", back.at(1).name());
  EXPECT_FALSE(back.at(1).channelUsed(1));
  EXPECT_EQ(list.at(0).serializeColorIndex(), back.at(0).serializeColorIndex());
  EXPECT_TRUE(Math::singleton().isEqual(Variant(list), loaded));
  EXPECT_FALSE(Math::singleton().isEqual(Variant(list), Variant(tyk::cv::SegmentList())));
}

TEST(InitTest, SerializerReportsBadTextAndReadsEmptyText) {
  tyk::cv::init();
  // Starts as true so that the failing load has to clear it; the second load then has to set it
  // again.
  bool ok = true;
  const Variant bad = Serializer::singleton().load("(\"0;abc;x;7\")", "segmentlist", &ok);
  EXPECT_FALSE(ok);
  EXPECT_TRUE(bad.isEmpty());
  const Variant empty = Serializer::singleton().load("", "segmentlist", &ok);
  EXPECT_TRUE(ok);
  EXPECT_TRUE(empty.get<tyk::cv::SegmentList>().isEmpty());
}

TEST(InitTest, ImageAdditionGivesTheMean) {
  tyk::cv::init();
  const Image a = rawImage(ImageInfo(3, 2, Gray), 100);
  const Image b = rawImage(ImageInfo(3, 2, Gray), 200);
  const Image sum = Math::singleton().addition(Variant(a), Variant(b)).toImage();
  ASSERT_FALSE(sum.isNull());
  // (100 + 200) / 2 = 150, while the plain sum of 300 would not fit a byte.
  EXPECT_EQ(150, sum.constData()[0]);
  EXPECT_TRUE(tyk::cv::imageAddition(Variant(a), Variant(1)).toImage().isNull());
}

TEST(InitTest, ASecondCallRegistersNothing) {
  tyk::cv::init();
  // A marker that returns 7 replaces the image addition; if the second init registered again, the
  // sum below would no longer be 7.
  Math::singleton().registerBinaryOperator<Image>(Math::Addition,
                                                  [](const Variant&, const Variant&) { return Variant(7); });
  tyk::cv::init();
  EXPECT_EQ(7, Math::singleton().addition(Variant(Image()), Variant(Image())).toInt());
  // Puts the real addition back for later tests in the same process.
  Math::singleton().registerBinaryOperator<Image>(Math::Addition, &tyk::cv::imageAddition);
}
