/*
 * Checks copying, averaging, mirroring and transposing against pixel-by-pixel expectations and
 * against a Python script. The mirrors and transpose sit in one table, so the refusal, region and
 * script tests run the same loop over them. Unusable input is expected to give a null image,
 * except that copyRoi hands back its input when it refuses the format. Log lines are compared by
 * exact text and count.
 */
#include <cstring>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "CvTestSupport.h"
#include "PythonCheck.h"
#include "tyk/core/image/Image.h"
#include "tyk/cv/ImageTools.h"

using tyk::core::Point;
using tyk::core::Roi;
using tyk::core::Size;
using namespace tyk::core::image;
namespace cv_ = tyk::cv;

namespace {

typedef std::function<Image(const Image&)> Tool;

struct NamedTool {
  const char* name;
  Tool tool;
};

// The names are sent to the script as its operation words, so renaming one here breaks the check.
// flip0 reverses the row order and flip1 the column order.
const NamedTool unaryTools[] = {
    {"flip0", &cv_::mirrorHorizontal},
    {"flip1", &cv_::mirrorVertical},
    {"flip01", &cv_::mirrorHorizontalAndVertical},
    {"transpose", &cv_::transpose},
};

} // namespace

class ImageToolsTest : public LogCapture {};

TEST_F(ImageToolsTest, CopyRoiOfTheWholeImageSharesThePixels) {
  const Image image = randomImage(20, 10, RGB, 1);
  const Image copy = cv_::copyRoi(image);
  EXPECT_EQ(image.constData(), copy.constData());
  EXPECT_TRUE(lines.empty());
}

TEST_F(ImageToolsTest, CopyRoiOfAPartCopiesThosePixels) {
  const Image image = withRoi(randomImage(31, 30, RGB, 2), 5, 5, 10, 10);
  const Image copy = cv_::copyRoi(image);
  ASSERT_EQ(10u, copy.info().width);
  ASSERT_EQ(10u, copy.info().height);
  EXPECT_EQ(RGB, copy.info().format);
  // A part of the image needs memory of its own, unlike the whole image, which is shared.
  EXPECT_NE(image.constData(), copy.constData());
  for (int y = 0; y < 10; ++y) {
    for (int x = 0; x < 10; ++x) {
      EXPECT_EQ(image.pixel(x + 5, y + 5).argb(), copy.pixel(x, y).argb()) << x << "," << y;
    }
  }
  EXPECT_TRUE(lines.empty());
}

TEST_F(ImageToolsTest, CopyRoiRefusesOtherFormatsAndGivesTheInput) {
  const Image gray = withRoi(randomImage(20, 20, Gray, 3), 2, 2, 5, 5);
  const Image result = cv_::copyRoi(gray);
  EXPECT_EQ(gray.constData(), result.constData());
  EXPECT_EQ(20u, result.info().width);
  // The refused image comes back at full size with its region still set, not cropped.
  EXPECT_EQ(5u, getRoi(result).size().width());
  ASSERT_EQ(1u, lines.size());
  EXPECT_EQ("tyk::cv::copyRoi: unsupported image format", lines[0]);
}

TEST_F(ImageToolsTest, CopyRoiOfAnEmptyRoiIsNull) {
  // The region starts at (40, 40), outside the 20 x 20 image, so nothing of it is left.
  const Image image = withRoi(randomImage(20, 20, RGB, 4), 40, 40, 5, 5);
  EXPECT_TRUE(getRoi(image).isEmpty());
  EXPECT_TRUE(cv_::copyRoi(image).isNull());
}

TEST_F(ImageToolsTest, AdditionOfDifferentInfosIsRefusedByteExactly) {
  // Both images come from one seed and hold the same bytes, so only the format can cause the
  // refusal.
  EXPECT_TRUE(cv_::addition(randomImage(8, 8, RGB, 5), randomImage(8, 8, BGR, 5)).isNull());
  ASSERT_EQ(1u, lines.size());
  EXPECT_EQ("yk::cv::addition: images differ in format or size", lines[0]);
}

TEST_F(ImageToolsTest, AdditionIsTheMeanNeverSaturated) {
  // The last three are ties that go to the even neighbour: 0.5 to 0, 1.5 to 2 and 254.5 to 254.
  // The sums 450 and 510 do not fit a byte, so a mean taken after an 8-bit addition would come out
  // wrong.
  const struct {
    unsigned char a, b, mean;
  } cases[] = {{100, 200, 150}, {200, 250, 225}, {255, 255, 255}, {0, 1, 0}, {1, 2, 2}, {254, 255, 254}};
  for (const auto& c : cases) {
    const Image sum =
        cv_::addition(rawImage(ImageInfo(7, 3, Gray), c.a), rawImage(ImageInfo(7, 3, Gray), c.b));
    ASSERT_FALSE(sum.isNull());
    EXPECT_EQ(c.mean, sum.constData()[0]) << int(c.a) << " + " << int(c.b);
    // The last pixel, row 2 and column 6, is reached through the row step and shows that later
    // rows are handled too.
    EXPECT_EQ(c.mean, sum.constData()[2 * sum.step() + 6]);
  }
  EXPECT_TRUE(lines.empty());
}

TEST_F(ImageToolsTest, AdditionReadsBothImagesAtTheRoiOffset) {
  // Only the first image has a region. It sets the size of the result and the offset at which the
  // second image is read as well.
  const Image a = withRoi(randomImage(9, 7, RGB, 6), 2, 3, 4, 2);
  const Image b = randomImage(9, 7, RGB, 7);
  const Image sum = cv_::addition(a, b);
  ASSERT_EQ(4u, sum.info().width);
  ASSERT_EQ(2u, sum.info().height);
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 4; ++x) {
      const tyk::core::Color pa = a.pixel(x + 2, y + 3), pb = b.pixel(x + 2, y + 3), s = sum.pixel(x, y);
      // Ties to even in integers: a sum with remainder 3 lies half above an odd number and goes
      // up, so 1 + 2 = 3 gives 1 + 1 = 2, while 2 + 3 = 5 has remainder 1 and stays at 2.
      const auto mean = [](int u, int v) { return (u + v) / 2 + ((u + v) % 4 == 3 ? 1 : 0); };
      EXPECT_EQ(mean(pa.r(), pb.r()), s.r());
      EXPECT_EQ(mean(pa.b(), pb.b()), s.b());
    }
  }
}

TEST_F(ImageToolsTest, FourChannelsAreRefused) {
  const Image bgra = randomImage(4, 2, BGRA, 8);
  EXPECT_TRUE(cv_::addition(bgra, bgra).isNull());
  ASSERT_EQ(1u, lines.size());
  EXPECT_EQ("tyk::cv::addition: unsupported image format", lines[0]);
  lines.clear();
  for (const NamedTool& t : unaryTools) {
    EXPECT_TRUE(t.tool(bgra).isNull()) << t.name;
  }
  // The three mirrors say why; transpose gives its null image silently.
  ASSERT_EQ(3u, lines.size());
  EXPECT_EQ("tyk::cv::mirror: unsupported image format", lines[0]);
}

TEST_F(ImageToolsTest, MirrorsAndTransposeMoveRowsAndColumns) {
  // Unequal sides make a transpose that keeps width and height fail.
  const Image image = randomImage(4, 2, Gray, 9);
  const Image rows = cv_::mirrorHorizontal(image);
  const Image columns = cv_::mirrorVertical(image);
  const Image both = cv_::mirrorHorizontalAndVertical(image);
  const Image transposed = cv_::transpose(image);
  ASSERT_EQ(2u, transposed.info().width);
  ASSERT_EQ(4u, transposed.info().height);
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 4; ++x) {
      const unsigned v = image.pixel(x, y).argb();
      EXPECT_EQ(v, rows.pixel(x, 1 - y).argb());
      EXPECT_EQ(v, columns.pixel(3 - x, y).argb());
      EXPECT_EQ(v, both.pixel(3 - x, 1 - y).argb());
      EXPECT_EQ(v, transposed.pixel(y, x).argb());
    }
  }
}

TEST_F(ImageToolsTest, ToolsWorkOverTheRoi) {
  const Image image = withRoi(randomImage(13, 9, RGB, 10), 3, 2, 5, 4);
  // Cropping first and then applying a tool has to give the same pixels as applying it to the
  // image with the region set.
  Image cropped = cv_::copyRoi(image);
  for (const NamedTool& t : unaryTools) {
    EXPECT_EQ(hex(t.tool(cropped)), hex(t.tool(image))) << t.name;
  }
  EXPECT_TRUE(cv_::mirrorVertical(withRoi(image, 50, 50, 2, 2)).isNull());
  EXPECT_TRUE(cv_::transpose(withRoi(image, 50, 50, 2, 2)).isNull());
}

TEST_F(ImageToolsTest, MalformedFramesAreUnsupported) {
  for (const ImageInfo& info : malformedInfos(5, 4)) {
    const Image image = rawImage(info, 7);
    lines.clear();
    EXPECT_EQ(image.constData(), cv_::copyRoi(withRoi(image, 1, 1, 2, 2)).constData());
    // An image added to itself cannot differ in format or size, so the refusal has to come from
    // the format check.
    EXPECT_TRUE(cv_::addition(image, image).isNull());
    for (const NamedTool& t : unaryTools) {
      EXPECT_TRUE(t.tool(image).isNull()) << t.name;
    }
    // Six calls leave five lines, because transpose returns its null image without logging.
    EXPECT_EQ((std::vector<std::string>{
                  "tyk::cv::copyRoi: unsupported image format", "tyk::cv::addition: unsupported image format",
                  "tyk::cv::mirror: unsupported image format", "tyk::cv::mirror: unsupported image format",
                  "tyk::cv::mirror: unsupported image format"}),
              lines);
  }
}

TEST_F(ImageToolsTest, ResultsEqualNumpyOnPaddedAndUnpaddedRows) {
  std::string input;
  std::uint32_t seed = 100;
  for (const Format format : {Gray, RGB}) {
    // The odd widths give odd row lengths with one or three channels, which an aligned row step
    // has to pad; width 4 gives rows of 4 and 12 bytes.
    for (const unsigned width : {1u, 3u, 4u, 5u, 7u, 13u, 31u}) {
      for (const unsigned height : {1u, 2u, 5u}) {
        const Image a = randomImage(width, height, format, ++seed);
        const Image b = randomImage(width, height, format, ++seed);
        // Fields are separated by spaces: operation, width, height, channels, input, result; mean
        // puts its second image before the result. The size is the input's, so for transpose the
        // script has to swap it itself.
        const std::string head = " " + std::to_string(width) + " " + std::to_string(height) + " " +
                                 std::to_string(numChannels(format)) + " " + hex(a) + " ";
        for (const NamedTool& t : unaryTools) {
          input += t.name + head + hex(t.tool(a)) + "\n";
        }
        input += "mean" + head + hex(b) + " " + hex(cv_::addition(a, b)) + "\n";
      }
    }
  }
  const PythonCheckResult result = runPythonCheck("numpy_check.py", input);
  EXPECT_EQ(0, result.exitCode) << result.output;
}
