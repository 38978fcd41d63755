// The line detector, image filter and colour range finder blocks on BlockHarness, against the
// library called directly and OpenCV's morphology, threshold and colour range as oracles.
#include <climits>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <opencv2/imgproc.hpp>

#include "BlockHarness.h"
#include "ImageFixtures.h"
#include "kavrik/units/imageprocessing/blk_imageprocessing_colorrangefinder_sim/ColorRangeFinder.h"
#include "kavrik/units/imageprocessing/blk_imageprocessing_imagefilter_sim/Filter.h"
#include "kavrik/units/imageprocessing/blk_imageprocessing_linedetector_sim/LineDetector.h"
#include "tyk/cv/Convert.h"
#include "tyk/cv/LineDetector.h"
#include "tyk/cv/Thresholds.h"

namespace {

using blocktest::BlockHarness;
using tyk::core::Point;
using tyk::core::image::Image;
typedef tyk::core::variant::Variant Variant;
namespace ip = kavrik::units::imageprocessing;

/// A grey scene with a vertical bright stripe at x 40..43 (found by the vertical edge filter).
Image verticalLine() {
  cv::Mat grey(60, 80, CV_8UC1, cv::Scalar(0));
  cv::rectangle(grey, cv::Rect(40, 0, 4, 60), cv::Scalar(255), cv::FILLED);
  return imagetest::fromMat(grey, tyk::core::image::Gray);
}

/// A grey scene whose only edges are horizontal: its lower half bright. The vertical filter sees
/// nothing; the horizontal one sees the same edge in every column of the band, left-most first.
Image horizontalEdge() {
  cv::Mat grey(60, 80, CV_8UC1, cv::Scalar(0));
  for (int y = 0; y < 60; ++y) {
    // Row y gets the grey value y * 4, a ramp from 0 at the top to 236 in row 59. Every row is
    // uniform, so brightness changes only from top to bottom.
    cv::line(grey, cv::Point(0, y), cv::Point(79, y), cv::Scalar(y * 4), 1);
  }
  return imagetest::fromMat(grey, tyk::core::image::Gray);
}

// Runs the block and the library's detector with the same settings, so position and edge image can
// be compared directly.
TEST(LineDetectorBlock, FindsAVerticalLineWithTheFirstDirection) {
  BlockHarness block = BlockHarness::of<ip::LineDetector>();
  block
      .set({{"source", Variant(verticalLine())},
            {"threshold", Variant(50)},
            {"searchstart", Variant(10)},
            {"searchheight", Variant(20)}})
      .step();
  // The edge image is not among the written outputs; it is read through the block's state further
  // down.
  EXPECT_EQ(block.written(), (std::vector<std::string>{"x", "found"}));
  tyk::cv::LineDetector direct;
  direct.setThreshold(50);
  direct.setSearchStart(10);
  direct.setSearchHeight(20);
  Point point;
  const Image expected = direct.findLine(verticalLine(), 0, &point);
  // Without this check the test would also pass if block and library both found nothing.
  ASSERT_GE(point.x(), 0);
  EXPECT_EQ(block.output<int>("x"), point.x());
  EXPECT_TRUE(block.output<bool>("found"));
  EXPECT_TRUE(
      imagetest::sameBytes(imagetest::toMat(block.state<Image>("destimage")), imagetest::toMat(expected)));
}

TEST(LineDetectorBlock, ALineOnlyTheSecondDirectionFindsComesWithTheSecondImage) {
  BlockHarness block = BlockHarness::of<ip::LineDetector>();
  block
      .set({{"source", Variant(horizontalEdge())},
            {"threshold", Variant(1)},
            {"searchstart", Variant(10)},
            {"searchheight", Variant(20)}})
      .step();
  tyk::cv::LineDetector direct;
  direct.setThreshold(1);
  direct.setSearchStart(10);
  direct.setSearchHeight(20);
  Point first;
  direct.findLine(horizontalEdge(), 0, &first);
  // A negative x means that no line was found. Only then does the block have a reason to try the
  // second direction.
  ASSERT_LT(first.x(), 0) << "the fixture must defeat the first direction";
  Point second;
  // The expected picture comes from direction 1, so a block that returned the position of the
  // second search with the image of the first would fail.
  const Image expected = direct.findLine(horizontalEdge(), 1, &second);
  ASSERT_GE(second.x(), 0) << "and be found by the second";
  EXPECT_EQ(block.output<int>("x"), second.x());
  EXPECT_TRUE(block.output<bool>("found"));
  EXPECT_TRUE(
      imagetest::sameBytes(imagetest::toMat(block.state<Image>("destimage")), imagetest::toMat(expected)));
}

// A threshold given to the block and the value inside 0 to 255 that must have the same effect.
struct ThresholdCase {
  const char* name;
  int given;
  int behavesAs;
};

class LineDetectorThresholdTest : public testing::TestWithParam<ThresholdCase> {};

// Compares two blocks with each other instead of with fixed numbers, so the test states just that
// an out-of-range threshold acts like the nearest limit. The search band stays at the block's
// defaults in both.
TEST_P(LineDetectorThresholdTest, LimitsTheThreshold) {
  BlockHarness given = BlockHarness::of<ip::LineDetector>();
  BlockHarness same = BlockHarness::of<ip::LineDetector>();
  given.set({{"source", Variant(verticalLine())}, {"threshold", Variant(GetParam().given)}}).step();
  same.set({{"source", Variant(verticalLine())}, {"threshold", Variant(GetParam().behavesAs)}}).step();
  EXPECT_EQ(given.output<int>("x"), same.output<int>("x"));
  EXPECT_TRUE(imagetest::sameBytes(imagetest::toMat(given.state<Image>("destimage")),
                                   imagetest::toMat(same.state<Image>("destimage"))));
}

// Values below the range act as 0 and values above it as 255. The integer limits show that the
// clamping itself does not overflow.
const ThresholdCase thresholdCases[] = {
    {"MinusFive", -5, 0}, {"IntMin", INT_MIN, 0}, {"ThreeHundred", 300, 255}, {"IntMax", INT_MAX, 255}};

INSTANTIATE_TEST_SUITE_P(Thresholds, LineDetectorThresholdTest, testing::ValuesIn(thresholdCases),
                         [](const testing::TestParamInfo<ThresholdCase>& info) { return info.param.name; });

TEST(LineDetectorBlock, NullImagesAndBandsOutsideGiveNoLineButAllThreeValues) {
  BlockHarness block = BlockHarness::of<ip::LineDetector>();
  // With no image there is nothing to filter, so the position is -1 and the edge image is null,
  // but both outputs are still written.
  block.set("source", Variant(Image())).step();
  EXPECT_EQ(block.output<int>("x"), -1);
  EXPECT_FALSE(block.output<bool>("found"));
  EXPECT_TRUE(block.state<Image>("destimage").isNull());
  EXPECT_EQ(block.written(), (std::vector<std::string>{"x", "found"}));

  // A negative start, a negative height, a start and height whose sum overflows an int, and a
  // start far below the 60 rows. In all four the search finds nothing, while the image is filtered
  // as usual.
  for (const auto& band :
       std::vector<std::pair<int, int>>{{-1, 20}, {20, -1}, {INT_MAX, INT_MAX}, {1000, 20}}) {
    block
        .set({{"source", Variant(verticalLine())},
              {"searchstart", Variant(band.first)},
              {"searchheight", Variant(band.second)}})
        .step();
    EXPECT_EQ(block.output<int>("x"), -1) << band.first << " " << band.second;
    EXPECT_FALSE(block.state<Image>("destimage").isNull()) << "the edge image is still given";
  }
}

TEST(LineDetectorBlock, ConstructionWritesNothing) {
  BlockHarness block = BlockHarness::of<ip::LineDetector>();
  EXPECT_TRUE(block.written().empty());
  EXPECT_TRUE(block.host().calls.empty());
}

// Filter 0 takes the minimum of a window, 1 the maximum, and 2 sets values below param1 to 0. The
// mask is the window side and has no influence on the threshold's expected result.
struct FilterCase {
  const char* name;
  int filter;
  int mask;
  int param1;
};

class FilterBlockTest : public testing::TestWithParam<FilterCase> {};

TEST_P(FilterBlockTest, MatchesOpenCv) {
  const FilterCase& c = GetParam();
  cv::Mat grey;
  cv::cvtColor(imagetest::colourScene(), grey, cv::COLOR_RGB2GRAY);
  const cv::Mat rgb = imagetest::colourScene();
  // The same case runs on grey and on colour input. Minimum and maximum keep the channels, while
  // the threshold gives a grey result for both.
  for (const bool colour : {false, true}) {
    SCOPED_TRACE(colour ? "RGB" : "Gray");
    const cv::Mat source = colour ? rgb : grey;
    const Image input = imagetest::fromMat(source, colour ? tyk::core::image::RGB : tyk::core::image::Gray);
    BlockHarness block = BlockHarness::of<ip::Filter>();
    block
        .set({{"input", Variant(input)},
              {"filter", Variant(c.filter)},
              {"mask", Variant(c.mask)},
              {"param1", Variant(c.param1)}})
        .step();
    EXPECT_EQ(block.written(), std::vector<std::string>{"output"});
    const Image output = block.output<Image>("output");
    cv::Mat expected;
    if (c.filter == 0 || c.filter == 1) {
      // An even window has no centre pixel, so it is widened by one: a mask of 4 behaves as 5.
      const int side = c.mask % 2 == 0 ? c.mask + 1 : c.mask;
      const cv::Mat kernel = cv::getStructuringElement(cv::MORPH_RECT, cv::Size(side, side));
      cv::Mat full;
      if (c.filter == 0) {
        cv::erode(source, full, kernel);
      } else {
        cv::dilate(source, full, kernel);
      }
      // Only windows wholly inside the image count.
      const int r = side / 2;
      // OpenCV extends the image at its borders, but the block leaves those pixels out. With a
      // side of 5 the margin is 2, so a 96 by 72 scene gives 92 by 68.
      expected = full(cv::Rect(r, r, source.cols - side + 1, source.rows - side + 1)).clone();
    } else {
      cv::Mat g;
      if (colour) {
        // The grey values come from the library's own conversion, so this compares the
        // thresholding alone and not two ways of computing grey.
        g = imagetest::toMat(tyk::cv::convert(input, tyk::core::image::Gray));
      } else {
        g = grey;
      }
      // Values below T become 0: THRESH_TOZERO keeps values above T - 1.
      cv::threshold(g, expected, c.param1 - 1, 255, cv::THRESH_TOZERO);
    }
    ASSERT_FALSE(output.isNull());
    EXPECT_TRUE(imagetest::sameBytes(imagetest::toMat(output), expected));
  }
}

// The two extreme thresholds mark the ends: 0 keeps all values as they are, and 255 keeps only
// pixels that are exactly 255.
const FilterCase filterCases[] = {
    {"MinimumThree", 0, 3, 0},    {"MinimumFive", 0, 5, 0},         {"MinimumEvenFour", 0, 4, 0},
    {"MaximumThree", 1, 3, 0},    {"MaximumSeven", 1, 7, 0},        {"FixedThreshold100", 2, 100, 100},
    {"FixedThreshold0", 2, 3, 0}, {"FixedThreshold255", 2, 3, 255},
};

INSTANTIATE_TEST_SUITE_P(Operations, FilterBlockTest, testing::ValuesIn(filterCases),
                         [](const testing::TestParamInfo<FilterCase>& info) { return info.param.name; });

// Covers unknown operations, masks that are negative or larger than the 96 by 72 image, a null
// image, a value that is no image, and a four-channel format. The block still writes its output in
// these cases, so a reader sees a null image and not an old result.
TEST(FilterBlock, OtherOperationsMasksAndFormatsGiveANullImage) {
  const Image input = imagetest::fromMat(imagetest::colourScene(), tyk::core::image::RGB);
  struct Case {
    Variant input;
    int filter, mask;
  };
  const Case cases[] = {
      {Variant(input), 3, 3},
      {Variant(input), -1, 3},
      {Variant(input), 0, -1},
      {Variant(input), 1, INT_MIN},
      {Variant(input), 0, INT_MAX},
      {Variant(input), 1, 200},
      {Variant(Image()), 0, 3},
      {Variant(7), 2, 3},
      {Variant(imagetest::fromMat(cv::Mat(8, 8, CV_8UC4, cv::Scalar(1)), tyk::core::image::BGRA)), 0, 3}};
  for (const Case& c : cases) {
    // A fresh block for each case, so no output can be left over from the one before.
    BlockHarness block = BlockHarness::of<ip::Filter>();
    block
        .set({{"input", c.input},
              {"filter", Variant(c.filter)},
              {"mask", Variant(c.mask)},
              {"param1", Variant(9)}})
        .step();
    EXPECT_EQ(block.written(), std::vector<std::string>{"output"});
    EXPECT_TRUE(block.output<Image>("output").isNull()) << c.filter << " " << c.mask;
  }
}

struct RangeCase {
  const char* name;
  std::vector<int> ranges;
};

class ColorRangeFinderBlockTest : public testing::TestWithParam<RangeCase> {};

tyk::core::Vector<int> vectorOf(const std::vector<int>& values) {
  tyk::core::Vector<int> v;
  for (int value : values) {
    v << value;
  }
  return v;
}

/// The mask OpenCV gives for the scaled bounds: HSV of the full hue range, a wrapped hue range
/// as two ranges, and pixels within 1 of a bound left out of the comparison.
void expectOracle(const cv::Mat& rgb, const std::vector<int>& r, const cv::Mat& mask) {
  // Degrees and percent are scaled to 0 to 255 with truncation: hue 100 becomes 70 and 160 becomes
  // 113. The product is formed in 64 bits so that it cannot overflow an int.
  const int h0 = int(static_cast<long long>(r[0]) * 255 / 360),
            h1 = int(static_cast<long long>(r[1]) * 255 / 360);
  const int s0 = int(static_cast<long long>(r[2]) * 255 / 100),
            s1 = int(static_cast<long long>(r[3]) * 255 / 100);
  const int v0 = int(static_cast<long long>(r[4]) * 255 / 100),
            v1 = int(static_cast<long long>(r[5]) * 255 / 100);
  cv::Mat hsv;
  cv::cvtColor(rgb, hsv, cv::COLOR_RGB2HSV_FULL);
  cv::Mat expected;
  // A lower hue above the upper one means the range passes through 0. For 300 to 40 degrees the
  // bounds are 212 and 28, so the hues 212 to 255 and 0 to 28 both count.
  if (h0 <= h1) {
    cv::inRange(hsv, cv::Scalar(h0, s0, v0), cv::Scalar(h1, s1, v1), expected);
  } else {
    cv::Mat upper, lower;
    cv::inRange(hsv, cv::Scalar(h0, s0, v0), cv::Scalar(255, s1, v1), upper);
    cv::inRange(hsv, cv::Scalar(0, s0, v0), cv::Scalar(h1, s1, v1), lower);
    expected = upper | lower;
  }
  // Fatal, because the loop reads the mask at the coordinates of the HSV image.
  ASSERT_EQ(mask.size(), expected.size());
  int compared = 0;
  for (int y = 0; y < hsv.rows; ++y) {
    for (int x = 0; x < hsv.cols; ++x) {
      const cv::Vec3b p = hsv.at<cv::Vec3b>(y, x);
      const auto near = [](int value, int bound) { return value >= bound - 1 && value <= bound + 1; };
      // Pixels on a bound, and values 0 and 1 (counted as 1 by the library), are left out.
      if (near(p[0], h0) || near(p[0], h1) || near(p[1], s0) || near(p[1], s1) || near(p[2], v0) ||
          near(p[2], v1) || p[0] <= 1 || p[1] <= 1 || p[2] <= 1) {
        continue;
      }
      ++compared;
      EXPECT_EQ(mask.at<unsigned char>(y, x), expected.at<unsigned char>(y, x)) << x << "," << y;
    }
  }
  // So many pixels may be left out that a bad scene could skip them all; at least one must really
  // have been compared.
  EXPECT_GT(compared, 0);
}

TEST_P(ColorRangeFinderBlockTest, MasksThePixelsInsideTheScaledBounds) {
  cv::Mat rgb(32, 64, CV_8UC3);
  // The upper bound of randu is exclusive, so 256 allows the full byte range 0 to 255.
  cv::randu(rgb, cv::Scalar(0, 0, 0), cv::Scalar(256, 256, 256));
  cv::circle(rgb, cv::Point(16, 16), 8, cv::Scalar(250, 30, 20), cv::FILLED);
  BlockHarness block = BlockHarness::of<ip::ColorRangeFinder>();
  block
      .set({{"input", Variant(imagetest::fromMat(rgb, tyk::core::image::RGB))},
            {"ranges", Variant(vectorOf(GetParam().ranges))}})
      .step();
  EXPECT_EQ(block.written(), std::vector<std::string>{"output"});
  const Image mask = block.output<Image>("output");
  ASSERT_FALSE(mask.isNull());
  EXPECT_EQ(mask.info().format, tyk::core::image::Gray);
  expectOracle(rgb, GetParam().ranges, imagetest::toMat(mask));
}

// Each entry lists lower and upper hue in degrees, then saturation and value in percent.
// WrappedHue is the case whose lower hue lies above its upper one.
const RangeCase rangeCases[] = {
    {"Everything", {0, 360, 0, 100, 0, 100}}, {"Reds", {0, 30, 50, 100, 30, 100}},
    {"Greens", {100, 160, 20, 100, 20, 100}}, {"WrappedHue", {300, 40, 30, 100, 30, 100}},
    {"DarkOnly", {0, 360, 0, 100, 0, 40}},
};

INSTANTIATE_TEST_SUITE_P(Ranges, ColorRangeFinderBlockTest, testing::ValuesIn(rangeCases),
                         [](const testing::TestParamInfo<RangeCase>& info) { return info.param.name; });

// Passes already scaled bounds to the library's range function and expects the block to give the
// same mask. Unlike the test above, this compares every pixel, including those on a bound.
TEST(ColorRangeFinderBlock, ScalesTheBoundsWithTruncation) {
  const Image input = imagetest::fromMat(imagetest::colourScene(), tyk::core::image::RGB);
  const Image hsv = tyk::cv::convert(input, tyk::core::image::HSV);
  struct Case {
    std::vector<int> given;
    std::vector<int> lower, upper;
  };
  // In the second case 200 degrees is 141.67 and becomes 141, 50 percent is 127.5 and becomes 127,
  // and 99 percent is 252.45 and becomes 252. In the third the scaled saturation no longer fits an
  // int: the upper bound of 5476083299 wraps to 1181116003 in the cast, and the block must arrive
  // at the same value.
  const Case cases[] = {{{0, 360, 0, 100, 0, 100}, {0, 0, 0}, {255, 255, 255}},
                        {{100, 200, 50, 60, 10, 99}, {70, 127, 25}, {141, 153, 252}},
                        {{INT_MIN, INT_MAX, INT_MIN, INT_MAX, 0, 100},
                         {int(static_cast<long long>(INT_MIN) * 255 / 360),
                          int(static_cast<long long>(INT_MIN) * 255 / 100), 0},
                         {int(static_cast<long long>(INT_MAX) * 255 / 360),
                          int(static_cast<long long>(INT_MAX) * 255 / 100), 255}}};
  for (const Case& c : cases) {
    BlockHarness block = BlockHarness::of<ip::ColorRangeFinder>();
    block.set({{"input", Variant(input)}, {"ranges", Variant(vectorOf(c.given))}}).step();
    const Image expected = tyk::cv::inRange(hsv, vectorOf(c.lower), vectorOf(c.upper));
    EXPECT_TRUE(
        imagetest::sameBytes(imagetest::toMat(block.output<Image>("output")), imagetest::toMat(expected)))
        << c.given[0];
  }
}

// One block is stepped with five bounds, seven bounds, a string, and finally valid bounds without
// an image. Nothing may be written at any point, which differs from the filter block, where bad
// input gives a null image.
TEST(ColorRangeFinderBlock, WritesNothingWithoutAnImageOrSixBounds) {
  const Image input = imagetest::fromMat(imagetest::colourScene(), tyk::core::image::RGB);
  BlockHarness block = BlockHarness::of<ip::ColorRangeFinder>();
  block.set({{"input", Variant(input)}, {"ranges", Variant(vectorOf({0, 360, 0, 100, 0}))}}).step();
  EXPECT_TRUE(block.written().empty());
  block.set("ranges", Variant(vectorOf({0, 360, 0, 100, 0, 100, 0}))).step();
  EXPECT_TRUE(block.written().empty());
  block.set("ranges", Variant(std::string("nonsense"))).step();
  EXPECT_TRUE(block.written().empty());
  block.set({{"input", Variant(Image())}, {"ranges", Variant(vectorOf({0, 360, 0, 100, 0, 100}))}}).step();
  EXPECT_TRUE(block.written().empty());
}

TEST(ColorRangeFinderBlock, AnImageWithoutAnHsvConversionGivesANullMask) {
  BlockHarness block = BlockHarness::of<ip::ColorRangeFinder>();
  const Image gray = imagetest::fromMat(cv::Mat(8, 8, CV_8UC1, cv::Scalar(3)), tyk::core::image::Gray);
  // The expectation follows the library: the mask must be null exactly when this conversion of a
  // grey image is null. The output is written either way.
  const Image hsv = tyk::cv::convert(gray, tyk::core::image::HSV);
  block.set({{"input", Variant(gray)}, {"ranges", Variant(vectorOf({0, 360, 0, 100, 0, 100}))}}).step();
  EXPECT_EQ(block.written(), std::vector<std::string>{"output"});
  EXPECT_EQ(block.output<Image>("output").isNull(), hsv.isNull());
}

} // namespace
