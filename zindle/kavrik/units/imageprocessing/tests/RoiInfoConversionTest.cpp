// The region of interest, image information and colour-space conversion blocks on BlockHarness,
// with OpenCV's colour conversion as the oracle.
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <opencv2/imgproc.hpp>

#include "BlockHarness.h"
#include "ImageFixtures.h"
#include "kavrik/units/imageprocessing/blk_colorspaceconversion_sim/Conversion.h"
#include "kavrik/units/imageprocessing/blk_imageprocessing_colorrangefinder_sim/ColorRangeFinder.h"
#include "kavrik/units/imageprocessing/blk_imageprocessing_imageinfo_sim/ImageInfo.h"
#include "kavrik/units/imageprocessing/blk_imageprocessing_roi_sim/ROI.h"

namespace {

using blocktest::BlockHarness;
using tyk::core::Point;
using tyk::core::Roi;
using tyk::core::Size;
using tyk::core::image::Image;
using tyk::core::image::ImageInfo;
// Drives three image blocks through named inputs and outputs: set() fills a block's inputs, step()
// runs it, and written() and output() show the result. Inputs stay set from one step to the next,
// while written() names just the outputs of the latest step. Parameterised tests run rows of a
// table, and plain tests cover absent, null or wrongly typed inputs and the chaining of two
// blocks. The expected sizes rest on a 96 x 72 scene.
typedef tyk::core::variant::Variant Variant;
namespace ip = kavrik::units::imageprocessing;

Image scene() { return imagetest::fromMat(imagetest::colourScene(), tyk::core::image::RGB); }

struct RoiCase {
  const char* name;
  Roi requested;
  Roi expected;
};

class RoiBlockTest : public testing::TestWithParam<RoiCase> {};

TEST_P(RoiBlockTest, SetsTheRegionClippedToTheImage) {
  BlockHarness block = BlockHarness::of<ip::ROI>();
  const Image source = scene();
  block.set({{"source", Variant(source)}, {"roi", Variant(GetParam().requested)}}).step();
  EXPECT_EQ(block.written(), std::vector<std::string>{"dest"});
  const Image dest = block.output<Image>("dest");
  EXPECT_EQ(tyk::core::image::getRoi(dest), GetParam().expected);
  EXPECT_EQ(dest.constData(), source.constData()) << "the pixels are passed on, not copied";
  EXPECT_EQ(tyk::core::image::getRoi(source), Roi(Point(0, 0), Size(96, 72)))
      << "the source keeps its region";
}

// At (90, 60) a 20 x 30 request keeps 96 - 90 = 6 columns and 72 - 60 = 12 rows. A region wholly
// outside is pulled to the corner (96, 72) with size zero, while a default Roi comes back
// unchanged.
const RoiCase roiCases[] = {
    {"Inside", Roi(Point(10, 5), Size(20, 30)), Roi(Point(10, 5), Size(20, 30))},
    {"PastTheRightEdge", Roi(Point(90, 60), Size(20, 30)), Roi(Point(90, 60), Size(6, 12))},
    {"WhollyOutside", Roi(Point(200, 200), Size(5, 5)), Roi(Point(96, 72), Size(0, 0))},
    {"Empty", Roi(), Roi()},
};

INSTANTIATE_TEST_SUITE_P(Regions, RoiBlockTest, testing::ValuesIn(roiCases),
                         [](const testing::TestParamInfo<RoiCase>& info) { return info.param.name; });

TEST(RoiBlock, ANullOrMissingSourceWritesNothingAndAnotherKindOfRegionReadsEmpty) {
  BlockHarness block = BlockHarness::of<ip::ROI>();
  // roi holds a usable region for the next three steps, so the source alone decides that nothing
  // is written.
  block.set("roi", Variant(Roi(Point(1, 1), Size(2, 2)))).step();
  EXPECT_TRUE(block.written().empty());
  block.set("source", Variant(Image())).step();
  EXPECT_TRUE(block.written().empty());
  block.set("source", Variant(3.5f)).step();
  EXPECT_TRUE(block.written().empty());

  // With a real source the image is still passed on; an int in place of the region gives an empty
  // region rather than no output.
  block.set({{"source", Variant(scene())}, {"roi", Variant(17)}}).step();
  EXPECT_TRUE(tyk::core::image::getRoi(block.output<Image>("dest")).isEmpty());
}

TEST(RoiBlock, ARegionPastTheEdgeReachesTheColourRangeStepClipped) {
  BlockHarness roi = BlockHarness::of<ip::ROI>();
  roi.set({{"source", Variant(scene())}, {"roi", Variant(Roi(Point(80, 60), Size(100, 100)))}}).step();
  BlockHarness range = BlockHarness::of<ip::ColorRangeFinder>();
  tyk::core::Vector<int> all;
  all << 0 << 360 << 0 << 100 << 0 << 100;
  range.set({{"input", roi.output("dest")}, {"ranges", Variant(all)}}).step();
  const Image mask = range.output<Image>("output");
  ASSERT_FALSE(mask.isNull());
  // Clipping the 100 x 100 request at (80, 60) leaves 96 - 80 = 16 by 72 - 60 = 12, so a mask of
  // that size shows the second block working on the region and not the whole picture.
  EXPECT_EQ(mask.info().width, 16u);
  EXPECT_EQ(mask.info().height, 12u);
}

struct InfoCase {
  const char* name;
  Variant image;
  unsigned width;
  unsigned height;
};

class ImageInfoBlockTest : public testing::TestWithParam<InfoCase> {};

TEST_P(ImageInfoBlockTest, ReportsTheWholeSizeOnEveryStep) {
  BlockHarness block = BlockHarness::of<ip::ImageInfo>();
  // The second pass sets the same image and must write both outputs again, so a block that wrote
  // only on change would fail here.
  for (int i = 0; i < 2; ++i) {
    block.set("image", GetParam().image).step();
    EXPECT_EQ(block.written(), (std::vector<std::string>{"width", "height"}));
    bool ok = false;
    EXPECT_EQ(block.output<unsigned int>("width", &ok), GetParam().width);
    EXPECT_TRUE(ok) << "unsigned";
    EXPECT_EQ(block.output<unsigned int>("height"), GetParam().height);
  }
}

// A 2 x 2 region leaves the reported size at 96 x 72. Inputs without an image give unsigned zeros,
// and both outputs are still written.
const InfoCase infoCases[] = {
    {"Whole", Variant(scene()), 96, 72},
    {"SmallRegion", Variant(imagetest::withRoi(scene(), 3, 4, 2, 2)), 96, 72},
    {"OnePixelGrey", Variant(Image(ImageInfo(1, 1, tyk::core::image::Gray))), 1, 1},
    {"Null", Variant(Image()), 0, 0},
    {"Unset", Variant(), 0, 0},
    {"OtherKind", Variant(std::string("640 480")), 0, 0},
};

INSTANTIATE_TEST_SUITE_P(Images, ImageInfoBlockTest, testing::ValuesIn(infoCases),
                         [](const testing::TestParamInfo<InfoCase>& info) { return info.param.name; });

struct ConversionCase {
  const char* name;
  int colorspace;
  tyk::core::image::Format format;
  int oracle; // cv::cvtColor code from RGB, or -1 when none is compared
};

class ConversionBlockTest : public testing::TestWithParam<ConversionCase> {};

TEST_P(ConversionBlockTest, ConvertsTheRegionOfInterestIntoTheChosenFormat) {
  BlockHarness block = BlockHarness::of<ip::Conversion>();
  // The region is smaller than the scene, so an output of 50 x 40 shows that the region alone was
  // converted.
  const Image input = imagetest::withRoi(scene(), 8, 6, 50, 40);
  block.set({{"input", Variant(input)}, {"colorspace", Variant(GetParam().colorspace)}}).step();
  EXPECT_EQ(block.written(), std::vector<std::string>{"output"});
  const Image output = block.output<Image>("output");
  // An unmapped colorspace still writes output, as a null image; the test ends here because the
  // checks below need pixels.
  if (GetParam().format == tyk::core::image::None) {
    EXPECT_TRUE(output.isNull());
    return;
  }
  ASSERT_FALSE(output.isNull());
  EXPECT_EQ(output.info().format, GetParam().format);
  EXPECT_EQ(output.info().width, 50u);
  EXPECT_EQ(output.info().height, 40u);
  // Bytes are compared where a reference exists: OpenCV's result for BGR, the input itself for
  // RGB. The other formats are checked for format and size alone.
  if (GetParam().oracle >= 0) {
    cv::Mat expected;
    cv::cvtColor(imagetest::toMat(input), expected, GetParam().oracle);
    EXPECT_TRUE(imagetest::sameBytes(imagetest::toMat(output), expected));
  } else if (GetParam().format == tyk::core::image::RGB) {
    EXPECT_TRUE(imagetest::sameBytes(imagetest::toMat(output), imagetest::toMat(input)));
  }
}

const ConversionCase conversionCases[] = {
    {"Rgb", 0, tyk::core::image::RGB, -1},        {"Bgr", 1, tyk::core::image::BGR, cv::COLOR_RGB2BGR},
    {"YCbCr", 2, tyk::core::image::YCbCr, -1},    {"Hls", 3, tyk::core::image::HLS, -1},
    {"Hsv", 4, tyk::core::image::HSV, -1},        {"Five", 5, tyk::core::image::None, -1},
    {"Negative", -1, tyk::core::image::None, -1}, {"IntMax", 2147483647, tyk::core::image::None, -1},
};

INSTANTIATE_TEST_SUITE_P(Colorspaces, ConversionBlockTest, testing::ValuesIn(conversionCases),
                         [](const testing::TestParamInfo<ConversionCase>& info) { return info.param.name; });

// Without an input image nothing is written, unlike an unmapped colorspace, which writes a null
// image. colorspace stays at 1, so the input is what differs between the three steps.
TEST(ConversionBlock, ANullInputWritesNothing) {
  BlockHarness block = BlockHarness::of<ip::Conversion>();
  block.set("colorspace", Variant(1)).step();
  EXPECT_TRUE(block.written().empty());
  block.set("input", Variant(Image())).step();
  EXPECT_TRUE(block.written().empty());
  block.set("input", Variant(12)).step();
  EXPECT_TRUE(block.written().empty());
}

TEST(ConversionBlock, BgrInputConvertsBackToRgbByteEqual) {
  cv::Mat bgr;
  // Swapping the first and third channels loses nothing, so going to BGR here and back in the
  // block must restore the fixture byte for byte.
  cv::cvtColor(imagetest::colourScene(), bgr, cv::COLOR_RGB2BGR);
  BlockHarness block = BlockHarness::of<ip::Conversion>();
  block.set({{"input", Variant(imagetest::fromMat(bgr, tyk::core::image::BGR))}, {"colorspace", Variant(0)}})
      .step();
  EXPECT_TRUE(
      imagetest::sameBytes(imagetest::toMat(block.output<Image>("output")), imagetest::colourScene()));
}

} // namespace
