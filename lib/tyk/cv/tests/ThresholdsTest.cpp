/*
 * Checks the threshold functions, which rewrite channel values, and the range check, which yields
 * a mask of 255 and 0. Expected results come from a plain loop over the bytes, from hue lists
 * built by hand and from OpenCV. Refused input gives a null image and a log line, and because the
 * captured lines are compared as a whole, the order of the calls in a test matters.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <opencv2/core.hpp>

#include "CvTestSupport.h"
#include "tyk/cv/Thresholds.h"

using tyk::core::Vector;
using namespace tyk::core::image;
namespace cv_ = tyk::cv;

namespace {

Vector<int> bounds(std::initializer_list<int> values) { return Vector<int>(values.begin(), values.end()); }

/// A one-row HSV (or other three-channel) image holding hues 0..255 with
/// saturation and value 128.
Image hueRamp(Format format) {
  Image image{ImageInfo(256, 1, format)};
  for (int h = 0; h < 256; ++h) {
    // Column number equals hue, so a column in the mask can be read directly as an accepted hue.
    setByte(image, h, 0, 0, static_cast<unsigned char>(h));
    setByte(image, h, 0, 1, 128);
    setByte(image, h, 0, 2, 128);
  }
  return image;
}

/// The hues the mask accepts.
std::vector<int> accepted(const Image& mask) {
  std::vector<int> hues;
  for (int h = 0; h < int(mask.info().width); ++h) {
    if (mask.constData()[h] == 255) {
      hues.push_back(h);
    } else {
      EXPECT_EQ(0, mask.constData()[h]);
    }
  }
  return hues;
}

// Both ends are included.
std::vector<int> span(int from, int to) {
  std::vector<int> v;
  for (int h = from; h <= to; ++h) {
    v.push_back(h);
  }
  return v;
}

// The accepted hues are collected in ascending order, so for a wrapped range the part starting at
// 0 has to be the first argument.
std::vector<int> join(std::vector<int> a, const std::vector<int>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

} // namespace

class ThresholdsTest : public LogCapture {};

TEST_F(ThresholdsTest, ThresholdsClampTheirArgumentsAndKeepTheRoi) {
  const Image image = withRoi(randomImage(30, 20, RGB, 1), 3, 4, 10, 5);
  const cv::Mat roi = pixels(image)(cv::Rect(3, 4, 10, 5));
  struct Case {
    int threshold, value;
    bool below;
    int t, v;
  };
  // Threshold and value are each clamped to 0..255: 300 becomes 255, -5 becomes 0 and 999 becomes
  // 255. The comparison is strict, so a byte equal to the threshold keeps its value.
  for (const Case c : {Case{300, -5, true, 255, 0}, Case{100, 7, true, 100, 7}, Case{-3, 999, false, 0, 255},
                       Case{128, 1, false, 128, 1}}) {
    const Image out = c.below ? cv_::thresholdLT(image, c.threshold, c.value)
                              : cv_::thresholdGT(image, c.threshold, c.value);
    ASSERT_EQ(10u, out.info().width);
    ASSERT_EQ(RGB, out.info().format);
    const cv::Mat got = pixels(out);
    for (int y = 0; y < 5; ++y) {
      // Ten pixels of three channels make 30 bytes, and each byte is tested on its own.
      for (int i = 0; i < 30; ++i) {
        const int in = roi.ptr<unsigned char>(y)[i];
        const int expected = (c.below ? in < c.t : in > c.t) ? c.v : in;
        ASSERT_EQ(expected, got.ptr<unsigned char>(y)[i]);
      }
    }
  }
  const Image gray = randomImage(9, 9, Gray, 2);
  EXPECT_EQ(Gray, cv_::thresholdGT(gray, 10, 0).info().format);
  EXPECT_TRUE(lines.empty());
}

TEST_F(ThresholdsTest, ThresholdsRefuseOtherChannelCounts) {
  EXPECT_TRUE(cv_::thresholdLT(randomImage(4, 4, BGRA, 1), 1, 1).isNull());
  EXPECT_TRUE(cv_::thresholdGT(rawImage(malformedInfos(4, 4)[0], 1), 1, 1).isNull());
  EXPECT_EQ((std::vector<std::string>(2, "tyk::cv::threshold : unsupported image format")), lines);
}

TEST_F(ThresholdsTest, InRangeChecksBoundLengthsFirst) {
  EXPECT_TRUE(cv_::inRange(randomImage(4, 4, RGB, 1), bounds({0, 0}), bounds({1, 2})).isNull());
  EXPECT_TRUE(cv_::inRange(randomImage(4, 4, RGB, 1), bounds({0, 0, 0}), bounds({1})).isNull());
  // Four bounds fit the four channels of BGRA, so the length checks pass and the format is what
  // gets refused. With three bounds, in the next call, the length error comes first.
  EXPECT_TRUE(cv_::inRange(randomImage(4, 4, BGRA, 1), bounds({0, 0, 0, 0}), bounds({1, 1, 1, 1})).isNull());
  EXPECT_TRUE(cv_::inRange(randomImage(4, 4, BGRA, 1), bounds({0, 0, 0}), bounds({1, 1, 1})).isNull());
  EXPECT_EQ((std::vector<std::string>{
                "tyk::cv::inRange : lower wrong size", "tyk::cv::inRange : upper wrong size",
                "tyk::cv::inRange : unsupported image format", "tyk::cv::inRange : lower wrong size"}),
            lines);
}

// Hue bounds are taken modulo 256 and a lower bound above the upper one wraps through zero. So -20
// becomes 236 and 280 becomes 24. For -300..1000 the bounds become -300 + 512 = 212 and 1000 - 768
// = 232, which leaves 212..232 although the given interval is wider than the full circle.
TEST_F(ThresholdsTest, WrappedHueRanges) {
  struct Case {
    int lower, upper;
    std::vector<int> hues;
  };
  const Case cases[] = {
      {200, 20, join(span(0, 20), span(200, 255))},
      {-20, 20, join(span(0, 20), span(236, 255))},
      {200, 280, join(span(0, 24), span(200, 255))},
      {-300, 1000, span(212, 232)},
      {10, 40, span(10, 40)},
  };
  for (const Format format : {HSV, HLS}) {
    for (const Case& c : cases) {
      const Image mask = cv_::inRange(hueRamp(format), bounds({c.lower, 0, 0}), bounds({c.upper, 255, 255}));
      EXPECT_EQ(c.hues, accepted(mask)) << c.lower << ".." << c.upper;
    }
  }
  // The hue handling is for HSV and HLS only: on RGB lo 200 above hi 20 accepts nothing.
  EXPECT_TRUE(accepted(cv_::inRange(hueRamp(RGB), bounds({200, 0, 0}), bounds({20, 255, 255}))).empty());
  EXPECT_TRUE(lines.empty());
}

// A channel value of 0 is compared as if it were 1, so black passes lower bounds 0 and 1 but fails
// 2.
TEST_F(ThresholdsTest, ZeroChannelsCountAsOne) {
  const Image black = filledRect(2, 2, RGB, 0, 0, 0, 0, 0);
  for (const int lower : {0, 1, 2}) {
    const Image mask = cv_::inRange(black, bounds({lower, lower, lower}), bounds({255, 255, 255}));
    EXPECT_EQ(lower < 2 ? 255 : 0, mask.constData()[0]) << lower;
  }
  const Image gray = filledRect(2, 2, Gray, 0, 0, 0, 0, 0);
  // The conditional turns the check round: the mask must be 0 here, because black counts as 1 and
  // lies above the upper bound 0.
  EXPECT_EQ(255, cv_::inRange(gray, bounds({0}), bounds({0})).constData()[0] ? 0 : 255);
  EXPECT_EQ(255, cv_::inRange(gray, bounds({1}), bounds({3})).constData()[0]);
}

// From a lower bound of 2 on, both 0 and 1 are rejected, so counting 0 as 1 cannot change the mask
// and OpenCV's result is a valid reference. Lower bounds of 0 or 1 would not allow this comparison
// in general.
TEST_F(ThresholdsTest, InRangeEqualsOpenCvForBoundsFromTwo) {
  for (const Format format : {RGB, Gray, HSV}) {
    const Image image = withRoi(randomImage(64, 48, format, 40 + format), 3, 5, 50, 40);
    const int channels = numChannels(format);
    for (int round = 0; round < 20; ++round) {
      cv::RNG random(round);
      Vector<int> lo, hi;
      std::vector<double> l, h;
      for (int c = 0; c < channels; ++c) {
        // The upper limit of uniform is exclusive, so bounds lie in 2..255.
        const int a = random.uniform(2, 256);
        const int b = random.uniform(2, 256);
        // Ordered, so that no hue range wraps.
        lo.append(std::min(a, b));
        hi.append(std::max(a, b));
        l.push_back(std::min(a, b));
        h.push_back(std::max(a, b));
      }
      cv::Mat expected;
      cv::inRange(pixels(image)(cv::Rect(3, 5, 50, 40)), l, h, expected);
      EXPECT_EQ(denseBytes(expected), denseBytes(pixels(cv_::inRange(image, lo, hi))));
    }
  }
}
