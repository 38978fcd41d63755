/*
 * Checks window minimum and maximum, the two Sobel filters, border replication and the selection
 * of a filter by type. Sizes, signs and border pixels are worked out in the tests, while whole
 * outputs are written as JSON records, one per line, and handed to a Python script whose exit code
 * decides the result. The window filters and border replication respect the ROI, whereas the Sobel
 * filters process the whole image.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CvTestSupport.h"
#include "PythonCheck.h"
#include "tyk/cv/filter/Filter.h"
#include "tyk/cv/filter/Filtering.h"

using tyk::core::Size;
using namespace tyk::core::image;
namespace filter = tyk::cv::filter;

namespace {

// Leaves the JSON object open: the caller has to append its own fields, the output and the closing
// brace with a newline.
std::string head(const char* op, const Image& in) {
  return std::string("{\"op\": \"") + op + "\", \"width\": " + std::to_string(in.info().width) +
         ", \"height\": " + std::to_string(in.info().height) +
         ", \"channels\": " + std::to_string(in.info().channels) + ", \"in\": \"" + hex(in) + "\"";
}

/// A vertical step: columns from `at` on are 200, the rest 0.
Image verticalStep(unsigned width, unsigned height, int at) {
  return filledRect(width, height, Gray, at, 0, width - unsigned(at), height, 200);
}

} // namespace

class FilteringTest : public LogCapture {};

// Even kernel sides are raised to the next odd number, so 4 x 4 works as 5 x 5 and leaves 100 - 5
// + 1 = 96 by 50 - 5 + 1 = 46 pixels.
TEST_F(FilteringTest, WindowFiltersComputeTheValidRegionOnly) {
  const Image image = randomImage(100, 50, Gray, 1);
  const Image small = filter::min(image, Size(4, 4));
  EXPECT_EQ(96u, small.info().width);
  EXPECT_EQ(46u, small.info().height);
  // Width 100 is raised to 101 and no longer fits; in the next call height 50 becomes 51 in the
  // same way.
  EXPECT_TRUE(filter::min(image, Size(100, 10)).isNull());
  EXPECT_TRUE(filter::max(image, Size(3, 50)).isNull());
  EXPECT_TRUE(filter::max(randomImage(20, 20, BGRA, 1), Size(3, 3)).isNull());
  // A kernel as wide as the ROI is refused although one column would remain. One more pixel is
  // enough: 6 - 5 + 1 = 2.
  EXPECT_TRUE(filter::min(withRoi(image, 10, 10, 5, 5), Size(5, 3)).isNull());
  EXPECT_EQ(2u, filter::max(withRoi(image, 10, 10, 6, 6), Size(5, 5)).info().width);
  EXPECT_TRUE(lines.empty());
}

TEST_F(FilteringTest, WindowFiltersEqualScipy) {
  std::string input;
  unsigned seed = 10;
  for (const Format format : {Gray, RGB}) {
    for (const Size kernel : {Size(1, 1), Size(3, 3), Size(4, 2), Size(5, 5), Size(7, 3)}) {
      const Image image = randomImage(23, 17, format, ++seed);
      // The ROI's neighbours must not leak in: the same pixels as a ROI of a
      // larger image give the same result.
      Image larger = randomImage(31, 25, format, ++seed);
      // Copies the image into the larger one at (4, 3), where the ROI is set below; the pixels
      // around it stay random.
      for (int y = 0; y < 17; ++y) {
        for (int x = 0; x < 23; ++x) {
          for (int c = 0; c < numChannels(format); ++c) {
            setByte(larger, x + 4, y + 3, c,
                    image.constData()[y * image.step() + x * numChannels(format) + c]);
          }
        }
      }
      // The script gets the odd sizes that the filters really use, for example 5 x 3 for the
      // kernel 4 x 2.
      const int kw = int(kernel.width() | 1);
      const int kh = int(kernel.height() | 1);
      for (const char* op : {"min", "max"}) {
        const bool isMin = std::string(op) == "min";
        const Image out = isMin ? filter::min(image, kernel) : filter::max(image, kernel);
        const Image fromRoi = isMin ? filter::min(withRoi(larger, 4, 3, 23, 17), kernel)
                                    : filter::max(withRoi(larger, 4, 3, 23, 17), kernel);
        EXPECT_EQ(hex(out), hex(fromRoi)) << op;
        input += head(op, image) + ", \"kw\": " + std::to_string(kw) + ", \"kh\": " + std::to_string(kh) +
                 ", \"out\": \"" + hex(out) + "\"}\n";
      }
    }
  }
  // All records are checked in a single run of the script, and its output is shown if it fails.
  const PythonCheckResult result = runPythonCheck("reference_check.py", input);
  EXPECT_EQ(0, result.exitCode) << result.output;
}

TEST_F(FilteringTest, SobelSizesAndTooSmallSources) {
  const Image frame = randomImage(640, 480, Gray, 2);
  EXPECT_EQ(640u, filter::sobelVert3x3(frame, true).info().width);
  EXPECT_EQ(480u, filter::sobelVert3x3(frame, true).info().height);
  // The ROI of 100 x 100 has no effect: without replication the result is the whole frame less one
  // pixel on each side, 638 x 478.
  const Image whole = filter::sobelVert3x3(withRoi(frame, 10, 10, 100, 100), false);
  EXPECT_EQ(638u, whole.info().width);
  EXPECT_EQ(478u, whole.info().height);
  EXPECT_TRUE(lines.empty());
  // For a 3 x 3 source the result keeps the size 3 x 3 instead of shrinking to 1 x 1, and one log
  // line per call reports the source as too small.
  const Image tiny = randomImage(3, 3, Gray, 3);
  const Image v = filter::sobelVert3x3(tiny, false);
  const Image h = filter::sobelHoriz3x3(tiny, false);
  EXPECT_EQ(3u, v.info().width);
  EXPECT_EQ(3u, h.info().height);
  EXPECT_EQ((std::vector<std::string>{"sobelVert3x3: source image to small: 3x3",
                                      "sobelHoriz3x3: source image to small: 3x3"}),
            lines);
  EXPECT_TRUE(filter::sobelVert3x3(randomImage(8, 8, BGRA, 1), true).isNull());
}

TEST_F(FilteringTest, SobelSignFollowsTheStepDirection) {
  const Image step = verticalStep(10, 8, 5);
  const Image vert = filter::sobelVert3x3(step, true);
  const Image horiz = filter::sobelHoriz3x3(step, true);
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 10; ++x) {
      // Only columns 4 and 5 have different left and right neighbours. Their response is (1 + 2 +
      // 1) * 200 = 800, saturated to 255. The rows are all alike, so the horizontal filter gives 0
      // everywhere.
      EXPECT_EQ(x == 4 || x == 5 ? 255 : 0, vert.constData()[y * vert.step() + x]) << x << "," << y;
      EXPECT_EQ(0, horiz.constData()[y * horiz.step() + x]);
    }
  }
  // Bright to dark along +x is negative and saturates to 0.
  const Image falling = filledRect(10, 8, Gray, 0, 0, 5, 8, 200);
  const Image none = filter::sobelVert3x3(falling, true);
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 10; ++x) {
      EXPECT_EQ(0, none.constData()[y * none.step() + x]);
    }
  }
}

TEST_F(FilteringTest, SobelEqualsScipyCorrelation) {
  std::string input;
  unsigned seed = 30;
  for (const Format format : {Gray, RGB}) {
    for (const bool replicate : {true, false}) {
      const Image image = randomImage(29, 19, format, ++seed);
      // Both directions run on the same image, and the record carries the replicate flag because
      // the border handling changes the output size.
      input += head("sobelv", image) + ", \"replicate\": " + (replicate ? "true" : "false") +
               ", \"out\": \"" + hex(filter::sobelVert3x3(image, replicate)) + "\"}\n";
      input += head("sobelh", image) + ", \"replicate\": " + (replicate ? "true" : "false") +
               ", \"out\": \"" + hex(filter::sobelHoriz3x3(image, replicate)) + "\"}\n";
    }
  }
  // A 640 x 480 frame with smooth content, so that responses stay inside 0..255.
  Image frame{ImageInfo(640, 480, Gray)};
  for (int y = 0; y < 480; ++y) {
    for (int x = 0; x < 640; ++x) {
      setByte(frame, x, y, 0, static_cast<unsigned char>((x * 7 + y * 3 + (x * y) % 23) & 0xFF));
    }
  }
  input += head("sobelv", frame) + ", \"replicate\": true, \"out\": \"" +
           hex(filter::sobelVert3x3(frame, true)) + "\"}\n";
  const PythonCheckResult result = runPythonCheck("reference_check.py", input);
  EXPECT_EQ(0, result.exitCode) << result.output;
}

// The kernel is 5 x 3 with its anchor at (1, 2), so the border is 1 pixel on the left, 3 on the
// right, 2 on top and none below: 5 + 4 = 9 by 4 + 2 = 6.
TEST_F(FilteringTest, ReplicateBorderRepeatsEdgePixels) {
  const Image image = withRoi(randomImage(12, 9, RGB, 4), 2, 3, 5, 4);
  const Image out = filter::replicateBorder(image, filter::Kernel(5, 3, 1, 2));
  ASSERT_EQ(9u, out.info().width);
  ASSERT_EQ(6u, out.info().height);
  for (int y = 0; y < 6; ++y) {
    for (int x = 0; x < 9; ++x) {
      // Shifts back by the anchor, clamps to the ROI and adds the ROI's origin. For x = 8 this is
      // 7, clamped to 4, so source column 6; pixels beyond the ROI are not used, even though the
      // image has them.
      const int sx = 2 + std::min(std::max(x - 1, 0), 4);
      const int sy = 3 + std::min(std::max(y - 2, 0), 3);
      for (int c = 0; c < 3; ++c) {
        EXPECT_EQ(image.constData()[sy * image.step() + sx * 3 + c],
                  out.constData()[y * out.step() + x * 3 + c]);
      }
    }
  }
  // Anchor 3 lies outside a kernel of width 3, whose columns are 0..2.
  EXPECT_TRUE(filter::replicateBorder(image, filter::Kernel(3, 3, 3, 1)).isNull());
}

TEST_F(FilteringTest, DispatchByTypeAndNames) {
  const Image image = randomImage(12, 9, Gray, 5);
  // Compares the data addresses, not the pixels: NoFilter has to return an image on the same
  // buffer, without a copy.
  EXPECT_EQ(image.constData(), filter::filter(image, filter::NoFilter, true).constData());
  EXPECT_EQ(hex(filter::sobelHoriz3x3(image, true)), hex(filter::filter(image, filter::SobelHoriz3x3, true)));
  EXPECT_EQ(hex(filter::sobelVert3x3(image, false)), hex(filter::filter(image, filter::SobelVert3x3, false)));
  // Values outside the known types give a null image, and the log line contains the number passed,
  // negative ones included.
  EXPECT_TRUE(filter::filter(image, filter::PredefindedFilter_t(7), true).isNull());
  EXPECT_TRUE(filter::filter(image, filter::PredefindedFilter_t(-3), true).isNull());
  EXPECT_EQ((std::vector<std::string>{"tyk::cv::filter::filter: undefinded filter type 7",
                                      "tyk::cv::filter::filter: undefinded filter type -3"}),
            lines);
  // NoFilter is valid for filtering but has no name of its own; it shares the text used for
  // unknown values.
  EXPECT_EQ("Undefined filter", filter::friendlyName(filter::NoFilter));
  EXPECT_EQ("SobelHoriz3x3", filter::friendlyName(filter::SobelHoriz3x3));
  EXPECT_EQ("SobelVert3x3", filter::friendlyName(filter::SobelVert3x3));
  EXPECT_EQ("Undefined filter", filter::friendlyName(filter::PredefindedFilter_t(9)));
}

// A plain Filter can be created, but its one-channel and three-channel calls both return -2.
TEST_F(FilteringTest, BaseFilterReportsTheGenericError) {
  filter::Filter base;
  unsigned char pixel = 0;
  EXPECT_EQ(-2, base.filter_8u_C1R(&pixel, 1, &pixel, 1, {1, 1}, {1, 1}, {0, 0}));
  EXPECT_EQ(-2, base.filter_8u_C3R(&pixel, 3, &pixel, 3, {1, 1}, {1, 1}, {0, 0}));
}
