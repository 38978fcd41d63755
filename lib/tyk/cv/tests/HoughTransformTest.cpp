/*
 * Draws straight lines into edge images and checks the overlay lines that the transform attaches
 * to its result, as exact end points or converted back to rho and theta. The fixture sets the
 * steps, the line count and the threshold before each test. Buffers are freed through a static
 * call and shared between transform objects, so each test releases them at its end. One test also
 * calls the pixel-level transform directly and has a Python script check its peaks.
 */
#include <climits>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CvTestSupport.h"
#include "PythonCheck.h"
#include "tyk/cv/HoughTransform.h"
#include "tyk/cv/HoughTransformImpl.h"
#include "tyk/cv/pixel/Frame.h"
#include "tyk/cv/pixel/Hough.h"

using tyk::core::Line;
using tyk::core::Vector;
using namespace tyk::core::image;
namespace cv_ = tyk::cv;

namespace {

const float Pi = 3.14159265358979f;

/// Edge image of the size with the given pixels set along straight lines
/// from (x0, y0) to (x1, y1).
Image withLines(unsigned width, unsigned height, const std::vector<Line>& lines) {
  Image image{ImageInfo(width, height, Gray)};
  for (const Line& l : lines) {
    // Stepping along the longer side moves at most one pixel in either direction, so the line has
    // no gaps. For (0, 10) to (63, 30) there are 63 steps, and step 32 sets x = 32, y = 10 + 20 *
    // 32 / 63 = 20.
    const int steps = std::max(std::abs(l.x1() - l.x0()), std::abs(l.y1() - l.y0()));
    for (int i = 0; i <= steps; ++i) {
      // The divisor is at least 1, so a line whose ends coincide sets its single pixel instead of
      // dividing by zero.
      const int x = l.x0() + (l.x1() - l.x0()) * i / std::max(steps, 1);
      const int y = l.y0() + (l.y1() - l.y0()) * i / std::max(steps, 1);
      setByte(image, x, y, 0, 255);
    }
  }
  return image;
}

/// The (rho, theta) pairs behind the overlays, recovered from their ends.
std::vector<std::pair<float, float>> linesOf(const Image& image) {
  std::vector<std::pair<float, float>> out;
  for (const Line& l : getLines(image)) {
    const float mx = (l.x0() + l.x1()) / 2.0f;
    const float my = (l.y0() + l.y1()) / 2.0f;
    // The overlay runs at right angles to its normal, so (dx, -dy) points along (sin theta, cos
    // theta). The overlay (100, 1000) to (100, -1000) has dx = 0 and -dy = 2000, which gives theta
    // 0.
    float theta = std::atan2(float(l.x1() - l.x0()), -float(l.y1() - l.y0()));
    // Overlay ends in the opposite order turn the direction by half a turn; adding pi names the
    // same line with a positive angle.
    if (theta < 0) {
      theta += Pi;
    }
    // The midpoint lies on the line, so its projection on the normal is rho: (100, 0) with theta 0
    // gives 100.
    out.emplace_back(mx * std::cos(theta) + my * std::sin(theta), theta);
  }
  return out;
}

} // namespace

class HoughTransformTest : public LogCapture {
protected:
  void SetUp() override {
    hough.setDelta(1.0f, Pi / 180);
    hough.setMaxLineCount(8);
    hough.setThreshold(20);
  }
  void TearDown() override { cv_::HoughTransform::freeBuffer(); }
  cv_::HoughTransform hough;
};

TEST_F(HoughTransformTest, OnlyOneChannelImagesAreAccepted) {
  const Image rgb = randomImage(8, 8, RGB, 1);
  const Image out = hough.transform(rgb);
  EXPECT_EQ(rgb.constData(), out.constData());
  EXPECT_TRUE(getLines(out).isEmpty());
  EXPECT_EQ(std::vector<std::string>{"tyk::cv::HoughtTransform::transform: only binary images accepted"},
            lines);
}

TEST_F(HoughTransformTest, AVerticalLineAtRho100) {
  const Image image = withLines(200, 120, {Line(100, 0, 100, 119)});
  const Image out = hough.transform(image);
  EXPECT_EQ(image.constData(), out.constData());
  const Vector<Line> found = getLines(out);
  ASSERT_GE(found.size(), 1);
  // With rho 100 and theta 0 the foot of the normal is (100, 0), and the overlay reaches 1000
  // pixels from it both ways, well past the image.
  EXPECT_EQ(Line(100, 1000, 100, -1000), found[0]);
  // The result shares the input's pixels but not its lines: the input stays without any.
  EXPECT_TRUE(getLines(image).isEmpty());
}

TEST_F(HoughTransformTest, InvalidArgumentsAndMemory) {
  const Image image = withLines(50, 50, {Line(0, 0, 49, 49)});
  struct Case {
    float rho, theta;
    int maxLines;
    const char* message;
  };
  // NaN compares false with everything, so a test such as rho <= 0 alone would let it through.
  // INT_MAX is accepted as a count, but that many pairs of floats come to about 16 GiB, so the
  // failure is reported as memory.
  for (const Case c :
       {Case{0.0f, Pi / 180, 8, "invalid arguments"}, Case{1.0f, 0.0f, 8, "invalid arguments"},
        Case{1.0f, Pi / 180, 0, "invalid arguments"}, Case{NAN, Pi / 180, 8, "invalid arguments"},
        Case{1.0f, Pi / 180, INT_MAX, "not enough memory"}}) {
    lines.clear();
    cv_::HoughTransform h;
    h.setDelta(c.rho, c.theta);
    h.setMaxLineCount(c.maxLines);
    const Image out = h.transform(image);
    EXPECT_EQ(image.constData(), out.constData());
    EXPECT_TRUE(getLines(out).isEmpty());
    EXPECT_EQ(std::vector<std::string>{std::string("tyk::cv::HoughtTransform::transform: ") + c.message},
              lines);
  }
}

TEST_F(HoughTransformTest, FreedBuffersNeedANewLineCount) {
  // Only the exact angle of a 50-pixel line gathers 45 votes.
  hough.setThreshold(45);
  const Image image = withLines(50, 50, {Line(10, 0, 10, 49)});
  EXPECT_EQ(1, getLines(hough.transform(image)).size());
  // Freeing also drops the line count, so the next transform reports invalid arguments until the
  // count is set again.
  cv_::HoughTransform::freeBuffer();
  EXPECT_TRUE(getLines(hough.transform(image)).isEmpty());
  EXPECT_EQ(std::vector<std::string>{"tyk::cv::HoughtTransform::transform: invalid arguments"}, lines);
  hough.setMaxLineCount(8);
  EXPECT_EQ(1, getLines(hough.transform(image)).size());
  // A work buffer that cannot grow: the size is reset and a line logged.
  const std::size_t limit = cv_::pixel::workBufferLimit();
  // The limit is shared state, so the old value is put back before the last transform. The larger
  // image is needed because a buffer big enough for 50 x 50 would not have to grow.
  cv_::pixel::setWorkBufferLimit(64);
  lines.clear();
  const Image big = withLines(300, 300, {Line(10, 0, 10, 299)});
  EXPECT_TRUE(getLines(hough.transform(big)).isEmpty());
  cv_::pixel::setWorkBufferLimit(limit);
  EXPECT_EQ(std::vector<std::string>{"tyk::cv::HoughtTransform::transform: not enough memory"}, lines);
  // No new line count is set here: a failed work buffer leaves the count usable, unlike
  // freeBuffer.
  const Vector<Line> found = getLines(hough.transform(big));
  ASSERT_FALSE(found.isEmpty());
  EXPECT_EQ(Line(10, 1000, 10, -1000), found[0]);
}

TEST_F(HoughTransformTest, MaxLineCountLimitsTheStrongest) {
  // All three lines exceed the threshold of 20 votes, so only the limit of two can remove the
  // third.
  const Image image = withLines(64, 64, {Line(5, 0, 5, 63), Line(0, 40, 63, 40), Line(30, 0, 30, 40)});
  hough.setMaxLineCount(2);
  const auto found = linesOf(hough.transform(image));
  ASSERT_EQ(2u, found.size());
  // The two 64-pixel lines, not the 41-pixel one.
  EXPECT_NEAR(5.0f, found[0].first, 1.0f);
  // Both lines have 64 pixels; the one with the smaller angle is expected first.
  EXPECT_NEAR(40.0f, found[1].first, 1.0f);
}

TEST_F(HoughTransformTest, StrongestLinesEqualScikitImage) {
  std::string input;
  const std::vector<std::vector<Line>> sets = {
      {Line(5, 0, 5, 63), Line(0, 40, 63, 40)},
      {Line(0, 0, 63, 63), Line(0, 50, 50, 0)},
      {Line(0, 10, 63, 30), Line(20, 0, 40, 63), Line(0, 60, 63, 55)},
  };
  for (const auto& set : sets) {
    const Image image = withLines(64, 64, set);
    // The limit equals the number of lines drawn, so a spurious peak would push out a real one and
    // show up in the script's check.
    hough.setMaxLineCount(int(set.size()));
    hough.setThreshold(30);
    // The pairs themselves, in the transform's parameter space.
    std::vector<float> pairs(2 * set.size());
    int count = 0;
    std::size_t bytes = 0;
    // The size query comes first because the caller provides the work buffer; it must use the same
    // image size, steps and line count as the transform.
    ASSERT_TRUE(cv_::pixel::houghLineGetSize(64, 64, {1.0f, Pi / 180}, int(set.size()), &bytes));
    std::vector<char> buffer(bytes);
    ASSERT_TRUE(cv_::pixel::houghLine(
        cv::Mat(64, 64, CV_8UC1, const_cast<unsigned char*>(image.constData()), std::size_t(image.step())),
        {1.0f, Pi / 180}, 30, pairs.data(), int(set.size()), &count, buffer.data()));
    ASSERT_EQ(int(set.size()), count);
    EXPECT_EQ(int(set.size()), getLines(hough.transform(image)).size());
    std::string list;
    for (int i = 0; i < count; ++i) {
      list +=
          (i ? ", [" : "[") + std::to_string(pairs[2 * i]) + ", " + std::to_string(pairs[2 * i + 1]) + "]";
    }
    // The angle count and threshold repeat the values passed above: steps of pi / 180 give 180
    // angles over half a turn. They have to change together, or the script checks a different
    // transform.
    input +=
        "{\"op\": \"hough\", \"width\": 64, \"height\": 64, \"angles\": 180, \"threshold\": 30, \"in\": \"" +
        hex(image) + "\", \"lines\": [" + list + "]}\n";
  }
  const PythonCheckResult result = runPythonCheck("reference_check.py", input);
  EXPECT_EQ(0, result.exitCode) << result.output;
}
