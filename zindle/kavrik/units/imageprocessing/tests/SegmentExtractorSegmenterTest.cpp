// The segmenter and the segment extractor on BlockHarness: the segments found in drawn fixtures,
// the list's change stamps, and the extractor's found / not-found table.
#include <climits>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <opencv2/imgproc.hpp>

#include "BlockHarness.h"
#include "ImageFixtures.h"
#include "kavrik/units/imageprocessing/blk_imageprocessing_segmenter_sim/Segmenter.h"
#include "kavrik/units/imageprocessing/blk_imageprocessing_segmentextractor_sim/SegmentExtractor.h"
#include "tyk/cv/Segmenter.h"
#include "tyk/cv/SegmentList.h"

namespace {

using blocktest::BlockHarness;
using tyk::core::Point;
using tyk::core::image::Image;
// Checks two blocks that meet in the segment list an image carries. The segmenter takes an image
// and a list of colour classes and attaches one entry per class, in list order, with a pixel count
// and a centre; these are compared with OpenCV moments and with the library class called directly.
// The extractor picks one entry by index and reports its centre and area, or zeros. Its tests
// build their own images with made-up lists, so they do not depend on the segmenter.
typedef tyk::core::variant::Variant Variant;
namespace ip = kavrik::units::imageprocessing;

/// A colour class that accepts exactly the bytes (c0, c1, c2).
tyk::cv::Segment exactly(unsigned char c0, unsigned char c1, unsigned char c2, const std::string& name) {
  tyk::cv::Segment segment;
  segment.setName(name);
  // The bytes are packed below a full top byte, c0 highest and c2 lowest: exactly(255, 0, 0) gives
  // 0xFFFF0000.
  segment.addColor(tyk::core::Color(0xFF000000u | (std::uint32_t(c0) << 16) | (std::uint32_t(c1) << 8) | c2));
  return segment;
}

// The order matters, since the tests look entries up by index: 0 red, 1 green, 2 white.
tyk::cv::SegmentList redGreenAndWhite() {
  tyk::cv::SegmentList list;
  list.append(exactly(255, 0, 0, "red"));
  list.append(exactly(0, 255, 0, "green"));
  list.append(exactly(255, 255, 255, "white"));
  return list;
}

Image scene() { return imagetest::fromMat(imagetest::colourScene(), tyk::core::image::RGB); }

TEST(SegmenterBlock, FindsEachConfiguredColourInOrderAndKeepsAbsentOnesWithNoPixels) {
  BlockHarness block = BlockHarness::of<ip::Segmenter>();
  block.set({{"source", Variant(scene())}, {"segmentlist", Variant(redGreenAndWhite())}}).step();
  EXPECT_EQ(block.written(), std::vector<std::string>{"dest"});
  const Image dest = block.output<Image>("dest");
  const tyk::core::image::SegmentList found = tyk::core::image::getSegmentList(dest);
  ASSERT_EQ(found.size(), 3);

  // Oracle: the drawn discs' pixel counts and centroids.
  const cv::Mat rgb = imagetest::colourScene();
  // Equal lower and upper bounds make inRange select just the pixels of that exact colour.
  const auto check = [&](int index, const cv::Scalar& colour) {
    cv::Mat mask;
    cv::inRange(rgb, colour, colour, mask);
    // The true flag counts each selected pixel as 1 instead of 255, so m00 is the pixel count and
    // m10 / m00 the mean x.
    const cv::Moments m = cv::moments(mask, true);
    // The segmenter drops runs shorter than two pixels: a disc's single-pixel tips.
    EXPECT_NEAR(found.at(index).size, m.m00, 4.0) << index;
    EXPECT_NEAR(found.at(index).center.x(), m.m10 / m.m00, 1.0) << index;
    EXPECT_NEAR(found.at(index).center.y(), m.m01 / m.m00, 1.0) << index;
  };
  check(0, cv::Scalar(255, 0, 0));
  check(1, cv::Scalar(0, 255, 0));
  // White does not go through check: its mask would be empty and the centroid a division by zero.
  // The entry must stay in the list all the same, so that later indexes do not shift.
  EXPECT_EQ(found.at(2).size, 0) << "white is not in the scene";
  EXPECT_EQ(found.at(2).name, "white");

  // The same as the library gives.
  tyk::cv::Segmenter direct;
  // Here sizes and centres must be equal, with none of the tolerances used against OpenCV, because
  // block and library run on the same picture and the same classes.
  direct.setColorSegments(redGreenAndWhite());
  const tyk::core::image::SegmentList expected =
      tyk::core::image::getSegmentList(direct.doSegmentation(scene()));
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(found.at(i).size, expected.at(i).size);
    EXPECT_EQ(found.at(i).center, expected.at(i).center);
  }
}

TEST(SegmenterBlock, TheFirstStepLoadsTheListAndANewStampReloadsIt) {
  BlockHarness block = BlockHarness::of<ip::Segmenter>();
  // A list set before the block existed carries an old stamp; the first step still loads it.
  const Variant list(redGreenAndWhite());
  block.set({{"source", Variant(scene())}, {"segmentlist", list}}).step();
  EXPECT_EQ(tyk::core::image::getSegmentList(block.output<Image>("dest")).size(), 3);

  // Same stamp again: the loaded classes stay.
  block.step();
  EXPECT_EQ(tyk::core::image::getSegmentList(block.output<Image>("dest")).size(), 3);

  // One entry in place of three tells a reload from the old classes, which would still give three.
  tyk::cv::SegmentList one;
  one.append(exactly(0, 255, 0, "green"));
  block.set("segmentlist", Variant(one)).step();
  const tyk::core::image::SegmentList found = tyk::core::image::getSegmentList(block.output<Image>("dest"));
  ASSERT_EQ(found.size(), 1);
  EXPECT_EQ(found.at(0).name, "green");
  EXPECT_GT(found.at(0).size, 0);
}

TEST(SegmenterBlock, AnEmptyOrForeignListGivesTheRegionOfInterestWithAnEmptyList) {
  // A new block for each list keeps classes loaded by one case from reaching the next.
  for (const Variant& list : {Variant(tyk::cv::SegmentList()), Variant(42), Variant()}) {
    BlockHarness block = BlockHarness::of<ip::Segmenter>();
    block.set({{"source", Variant(imagetest::withRoi(scene(), 4, 5, 30, 20))}, {"segmentlist", list}}).step();
    const Image dest = block.output<Image>("dest");
    ASSERT_FALSE(dest.isNull());
    EXPECT_EQ(dest.info().width, 30u);
    EXPECT_EQ(dest.info().height, 20u);
    EXPECT_TRUE(tyk::core::image::getSegmentList(dest).isEmpty());
    // The crop is cloned so that the expected matrix holds its own compact 30 x 20 pixels, not a
    // window that still has the scene's row step.
    EXPECT_TRUE(imagetest::sameBytes(imagetest::toMat(dest),
                                     imagetest::colourScene()(cv::Rect(4, 5, 30, 20)).clone()));
  }
}

TEST(SegmenterBlock, ImagesWithoutThreeChannelsGiveANullImageOnEveryStep) {
  BlockHarness block = BlockHarness::of<ip::Segmenter>();
  block.set("segmentlist", Variant(redGreenAndWhite()));
  // The usable list stays set throughout, so the source alone causes the null result: a null
  // image, one channel, four channels, and a value that is no image. dest is written each time,
  // which replaces any earlier picture.
  for (const Variant& source :
       {Variant(Image()),
        Variant(imagetest::fromMat(cv::Mat(4, 4, CV_8UC1, cv::Scalar(9)), tyk::core::image::Gray)),
        Variant(imagetest::fromMat(cv::Mat(4, 4, CV_8UC4, cv::Scalar(9)), tyk::core::image::BGRA)),
        Variant(1.0f)}) {
    block.set("source", source).step();
    EXPECT_EQ(block.written(), std::vector<std::string>{"dest"});
    EXPECT_TRUE(block.output<Image>("dest").isNull());
  }
}

/// An image carrying a list of the given pixel counts, centres (10 i + 1, 20 i + 2).
Image carrying(const std::vector<int>& sizes) {
  // The pixels are left unfilled, since the extractor tests look at the attached list alone. With
  // no sizes, an empty list is attached.
  Image image(tyk::core::image::ImageInfo(4, 4, tyk::core::image::RGB));
  tyk::core::image::SegmentList list;
  for (std::size_t i = 0; i < sizes.size(); ++i) {
    tyk::core::image::Segment segment;
    segment.size = sizes[i];
    // Each centre depends on its index, so reading the wrong entry shows up: entry 0 is at (1, 2)
    // and entry 1 at (11, 22).
    segment.center = Point(10 * int(i) + 1, 20 * int(i) + 2);
    list.append(segment);
  }
  tyk::core::image::setSegmentList(image, list);
  return image;
}

// segment and minarea are Variants so that a row can pass a value of an unexpected type. When
// found is false, x, y and area are zero.
struct ExtractorCase {
  const char* name;
  std::vector<int> sizes;
  Variant segment;
  Variant minarea;
  bool found;
  int x, y;
  unsigned area;
};

class SegmentExtractorBlockTest : public testing::TestWithParam<ExtractorCase> {};

TEST_P(SegmentExtractorBlockTest, ReportsTheEntryOrZerosOnEveryStep) {
  const ExtractorCase& c = GetParam();
  BlockHarness block = BlockHarness::of<ip::SegmentExtractor>();
  block.set({{"source", Variant(carrying(c.sizes))}, {"segment", c.segment}, {"minarea", c.minarea}}).step();
  EXPECT_EQ(block.written(), (std::vector<std::string>{"x", "y", "area", "found"}));
  EXPECT_EQ(block.output<int>("found"), c.found ? 1 : 0);
  EXPECT_EQ(block.output<int>("x"), c.x);
  EXPECT_EQ(block.output<int>("y"), c.y);
  // The flag tells which type the output holds, not just its value, so a change of type in either
  // branch fails the test.
  bool isUnsigned = false;
  const unsigned area = block.output<unsigned int>("area", &isUnsigned);
  EXPECT_EQ(isUnsigned, c.found) << "unsigned when found, int 0 otherwise";
  if (c.found) {
    EXPECT_EQ(area, c.area);
  } else {
    bool isInt = false;
    EXPECT_EQ(block.output<int>("area", &isInt), 0);
    EXPECT_TRUE(isInt);
  }
}

// An entry must have more pixels than minarea: 81 passes 80, but 80 does not. An entry of 0 pixels
// therefore fails even at minarea 0, and -5 must not turn into a huge unsigned count. Indexes
// outside the list report not found, while an index that is no number reads as 0 and finds the
// first entry.
const ExtractorCase extractorCases[] = {
    {"OneMoreThanMinarea", {50, 81}, Variant(1), Variant(80u), true, 11, 22, 81},
    {"EqualToMinarea", {50, 80}, Variant(1), Variant(80u), false, 0, 0, 0},
    {"FirstEntry", {50, 80}, Variant(0), Variant(0u), true, 1, 2, 50},
    {"NoPixelsNeverFound", {0, 80}, Variant(0), Variant(0u), false, 0, 0, 0},
    {"NegativeIndex", {50, 80}, Variant(-1), Variant(0u), false, 0, 0, 0},
    {"IntMinIndex", {50, 80}, Variant(INT_MIN), Variant(0u), false, 0, 0, 0},
    {"PastTheList", {50, 80}, Variant(2), Variant(0u), false, 0, 0, 0},
    {"IntMaxIndex", {50, 80}, Variant(INT_MAX), Variant(0u), false, 0, 0, 0},
    {"MinareaWrittenAsInt", {50, 80}, Variant(1), Variant(79), true, 11, 22, 80},
    {"NoList", {}, Variant(0), Variant(0u), false, 0, 0, 0},
    {"NegativePixelCount", {-5}, Variant(0), Variant(0u), false, 0, 0, 0},
    {"SegmentOfAnotherKind", {50}, Variant(std::string("zero")), Variant(0u), true, 1, 2, 50},
};

INSTANTIATE_TEST_SUITE_P(Entries, SegmentExtractorBlockTest, testing::ValuesIn(extractorCases),
                         [](const testing::TestParamInfo<ExtractorCase>& info) { return info.param.name; });

TEST(SegmentExtractorBlock, ANullOrForeignSourceIsNotFound) {
  BlockHarness block = BlockHarness::of<ip::SegmentExtractor>();
  // One block serves all three sources, and each step must write the full set of four outputs
  // again.
  for (const Variant& source : {Variant(), Variant(Image()), Variant(2.5f)}) {
    block.set({{"source", source}, {"segment", Variant(0)}, {"minarea", Variant(0u)}}).step();
    EXPECT_EQ(block.output<int>("found"), 0);
    EXPECT_EQ(block.written().size(), 4u);
  }
}

} // namespace
