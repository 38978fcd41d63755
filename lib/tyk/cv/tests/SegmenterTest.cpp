/*
 * Checks colour segmentation on small synthetic images whose region sizes and centres can be
 * worked out by hand. A test paints rectangles on a black image, runs the segmenter and reads the
 * segment list attached to the result, where an entry's position is its class number. The fixture
 * loads the three primary classes before each test, so a test that needs other classes must
 * replace them before segmenting.
 */
#include <gtest/gtest.h>

#include "CvTestSupport.h"
#include "SegmenterSupport.h"
#include "tyk/cv/Segmenter.h"

using tyk::core::Color;
using tyk::core::Point;
using tyk::core::Roi;
using tyk::core::Size;
using tyk::core::image::BGRA;
using tyk::core::image::Gray;
using tyk::core::image::Image;
using tyk::core::image::ImageInfo;
using tyk::core::image::RGB;
using tyk::cv::Segment;
using tyk::cv::Segmenter;
using tyk::cv::SegmentList;

namespace {

// All-zero pixels match none of the primary classes, so unpainted area adds to no region.
Image blank(unsigned width, unsigned height) { return rawImage(ImageInfo(width, height, RGB), 0); }

/// Classes 0, 1, 2 accept (200, 0, 0), (0, 200, 0) and (0, 0, 200).
SegmentList primaries() {
  SegmentList list;
  list << exactClass(200, 0, 0, "red") << exactClass(0, 200, 0, "green") << exactClass(0, 0, 200, "blue");
  return list;
}

tyk::core::image::SegmentList segmentsOf(Segmenter& segmenter, const Image& image) {
  const Image result = segmenter.doSegmentation(image);
  EXPECT_FALSE(result.isNull());
  return getSegmentList(result);
}

} // namespace

class SegmenterTest : public LogCapture {
protected:
  SegmenterTest() { segmenter.setColorSegments(primaries()); }
  Segmenter segmenter;
};

// The added class uses no channel and so accepts every pixel, the red patch included. Those 10 * 5
// = 50 pixels still go to class 0, and class 3 gets the other 6400 - 50 = 6350.
TEST_F(SegmenterTest, TheLowestClassWins) {
  SegmentList list = primaries();
  Segment everything;
  everything.setName("any");
  everything.setMeanColor(Color(0xFF123456u));
  for (int c = 0; c < 3; ++c) {
    everything.setChannelUsed(c, false);
  }
  list << everything;
  segmenter.setColorSegments(list);
  Image image = blank(320, 20);
  paint(image, 10, 5, 10, 5, 200, 0, 0);
  const auto found = segmentsOf(segmenter, image);
  ASSERT_EQ(4, found.size());
  EXPECT_EQ(50, found.at(0).size);
  EXPECT_EQ(320 * 20 - 50, found.at(3).size);
  EXPECT_EQ("any", found.at(3).name);
  EXPECT_EQ(3, found.at(3).classIndex);
}

TEST_F(SegmenterTest, AtMost32ClassesAreUsed) {
  SegmentList list;
  for (int i = 0; i < 40; ++i) {
    list << exactClass(std::uint8_t(i), 1, 2, std::to_string(i));
  }
  segmenter.setColorSegments(list);
  Image image = blank(64, 8);
  paint(image, 0, 0, 8, 8, 35, 1, 2); // only a class beyond the 32nd accepts it
  const auto found = segmentsOf(segmenter, image);
  ASSERT_EQ(32, found.size());
  // The black background matches nothing either, because these classes want 1 and 2 in the other
  // two channels.
  for (const auto& s : found) {
    EXPECT_EQ(0, s.size);
  }
  const SegmentList made = segmenter.createSegmentList();
  ASSERT_EQ(32, made.size());
  EXPECT_EQ("31", made.at(31).name());
  EXPECT_EQ(list.at(31).meanColor().argb(), made.at(31).meanColor().argb());
  EXPECT_EQ(std::string(192, '0'), made.at(31).serializeColorIndex());
  EXPECT_EQ("7", made.at(31).serializeChannelsUsed());
}

// The painted run is 3 pixels wide in ten rows, so 30 pixels when kept and 0 when dropped. The
// limit lies between widths 349 and 350.
TEST_F(SegmenterTest, ShortRunsAreDroppedDependingOnWidth) {
  const struct {
    unsigned width;
    int size;
  } cases[] = {{400, 0}, {350, 0}, {349, 30}, {320, 30}};
  for (const auto& c : cases) {
    Image image = blank(c.width, 20);
    paint(image, 50, 2, 3, 10, 0, 200, 0);
    const auto found = segmentsOf(segmenter, image);
    ASSERT_EQ(3, found.size());
    EXPECT_EQ(c.size, found.at(1).size) << c.width;
    EXPECT_EQ("green", found.at(1).name);
    EXPECT_EQ(exactClass(0, 200, 0, "").meanColor().argb(), found.at(1).color.argb());
    // A class without a region keeps its name and colour but reports class index 0, so that index
    // alone does not identify the first class; the size has to be looked at too.
    if (c.size == 0) {
      EXPECT_EQ(0, found.at(1).classIndex);
      EXPECT_TRUE(found.at(1).lines.isEmpty());
      EXPECT_EQ(Point(0, 0), found.at(1).center);
    } else {
      EXPECT_EQ(1, found.at(1).classIndex);
      EXPECT_EQ(10, found.at(1).lines.size());
    }
  }
}

TEST_F(SegmenterTest, TheLargestRegionAndOnTiesTheFirstRootWin) {
  Image image = blank(320, 40);
  paint(image, 10, 2, 10, 5, 200, 0, 0);   // 50
  paint(image, 100, 20, 10, 8, 200, 0, 0); // 80
  EXPECT_EQ(80, segmentsOf(segmenter, image).at(0).size);
  // Black over rows 2 to 9 erases the 50-pixel patch, which leaves two patches of 80 pixels to
  // tie.
  paint(image, 10, 2, 10, 8, 0, 0, 0);
  paint(image, 200, 10, 8, 10, 200, 0, 0); // 80, root in an earlier row
  const auto found = segmentsOf(segmenter, image);
  EXPECT_EQ(80, found.at(0).size);
  // The run 200..207 has midpoint 200 + 8 / 2 = 204; rows 10..19 average 14.5, truncated to 14.
  EXPECT_EQ(Point(204, 14), found.at(0).center);
}

// The arms are separate until the bar at row 20 touches both, so their labels must be merged: 100
// + 100 + 105 = 305.
TEST_F(SegmenterTest, AUJoinedAtTheBottomIsOneRegion) {
  Image image = blank(400, 30);
  paint(image, 10, 0, 5, 20, 0, 0, 200);
  paint(image, 40, 0, 5, 20, 0, 0, 200);
  paint(image, 10, 20, 35, 3, 0, 0, 200);
  EXPECT_EQ(5 * 20 * 2 + 35 * 3, segmentsOf(segmenter, image).at(2).size);
}

TEST_F(SegmenterTest, CentresAreCountWeightedTruncatedRunMidpoints) {
  Image image = blank(320, 10);
  paint(image, 10, 1, 4, 2, 200, 0, 0); // midpoints 12, rows 1 and 2
  paint(image, 13, 3, 3, 1, 200, 0, 0); // midpoint 14, row 3
  const auto found = segmentsOf(segmenter, image);
  // x: (12 * 8 + 14 * 3) / 11 = 12.5; y: (1 * 4 + 2 * 4 + 3 * 3) / 11 = 1.9.
  EXPECT_EQ(Point(12, 1), found.at(0).center);
  // The run in row 3 shares only column 13 with the run above, which is enough to connect them.
  // Line ends are inclusive: three pixels from 13 end at 15.
  EXPECT_EQ(3, found.at(0).lines.size());
  EXPECT_EQ(tyk::core::Line(13, 3, 15, 3), found.at(0).lines.at(2));
}

TEST_F(SegmenterTest, At2000RegionsLabellingStops) {
  for (const int patches : {1999, 2000}) {
    Image image = blank(320, 60);
    int placed = 0;
    for (int y = 0; y < 60 && placed < patches; y += 2) {
      for (int x = 0; x + 2 <= 320 && placed < patches; x += 4, ++placed) {
        paint(image, x, y, 2, 1, 200, 0, 0);
      }
    }
    // After 1999 patches this one is region 2000 and still counts, giving 6. After 2000 patches it
    // comes too late, and the largest stays at 2.
    paint(image, 0, 58, 6, 1, 200, 0, 0); // the largest, after every other root
    const auto found = segmentsOf(segmenter, image);
    EXPECT_EQ(patches < 2000 ? 6 : 2, found.at(0).size) << patches;
  }
}

TEST_F(SegmenterTest, WithoutClassesTheRoiComesBackWithAnEmptyList) {
  Segmenter empty;
  Image image = blank(40, 30);
  setRoi(image, Roi(Point(5, 6), Size(10, 12)));
  const Image result = empty.doSegmentation(image);
  ASSERT_FALSE(result.isNull());
  EXPECT_EQ(10u, result.info().width);
  EXPECT_EQ(12u, result.info().height);
  EXPECT_TRUE(getSegmentList(result).isEmpty());
  segmenter.resetColorSegments();
  EXPECT_TRUE(getSegmentList(segmenter.doSegmentation(image)).isEmpty());
  EXPECT_TRUE(segmenter.createSegmentList().isEmpty());
}

// The 150-pixel patch at x = 300 would win if the ROI were ignored. Centres are relative to the
// ROI: columns 10..29 become 5..24 with midpoint 15, rows 10..14 become 2..6 with mean 4.
TEST_F(SegmenterTest, WorksOverTheRoi) {
  Image image = blank(400, 40);
  paint(image, 10, 10, 20, 5, 200, 0, 0);
  paint(image, 300, 10, 30, 5, 200, 0, 0);
  setRoi(image, Roi(Point(5, 8), Size(100, 20)));
  const auto found = segmentsOf(segmenter, image);
  EXPECT_EQ(100, found.at(0).size);
  EXPECT_EQ(Point(15, 4), found.at(0).center);
}

// Green pixels go to class 1, the lower of the two classes accepting them. The twin's entry is
// found through its mean colour, so it repeats the red region of 20 pixels, name included.
TEST_F(SegmenterTest, ClassesWithOneMeanColourShareTheFirstOnesRegion) {
  SegmentList list = primaries();
  Segment twin = exactClass(0, 200, 0, "twin of red");
  twin.setMeanColor(list.at(0).meanColor());
  list << twin;
  segmenter.setColorSegments(list);
  Image image = blank(320, 20);
  paint(image, 10, 2, 10, 2, 200, 0, 0);
  paint(image, 100, 2, 30, 5, 0, 200, 0);
  const auto found = segmentsOf(segmenter, image);
  ASSERT_EQ(4, found.size());
  EXPECT_EQ(20, found.at(3).size);
  EXPECT_EQ("red", found.at(3).name);
  EXPECT_EQ(150, found.at(1).size);
}

TEST_F(SegmenterTest, UnsupportedImagesGiveNull) {
  std::vector<ImageInfo> infos = malformedInfos(330, 4);
  infos.push_back(ImageInfo(40, 4, Gray));
  infos.push_back(ImageInfo(40, 4, BGRA));
  for (const ImageInfo& info : infos) {
    EXPECT_TRUE(segmenter.doSegmentation(rawImage(info, 200)).isNull()) << info.format;
  }
  Image empty = blank(40, 40);
  setRoi(empty, Roi(Point(50, 50), Size(5, 5)));
  EXPECT_TRUE(segmenter.doSegmentation(empty).isNull());
  // Has to precede the 65536-wide image: the refusals above log nothing, while excessive width
  // logs one line.
  EXPECT_TRUE(lines.empty());
  EXPECT_TRUE(segmenter.doSegmentation(blank(65536, 1)).isNull());
  ASSERT_EQ(1u, lines.size());
  EXPECT_FALSE(segmenter.doSegmentation(blank(65535, 1)).isNull());
}
