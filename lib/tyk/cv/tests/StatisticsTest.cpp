/*
 * Compares the per-channel mean and minimum/maximum with OpenCV's figures on random images and
 * with hand-made values where the rules differ, as for hue. Both functions work over the ROI and
 * leave out the fourth channel of BGRA. Malformed input is reported through empty vectors.
 */
#include <gtest/gtest.h>
#include <opencv2/core.hpp>

#include "CvTestSupport.h"
#include "tyk/cv/Statistics.h"

using tyk::core::Vector;
using namespace tyk::core::image;
namespace cv_ = tyk::cv;

namespace {

// Row 0 gets a and row 1 gets b in channel 0; the other channels stay at 90.
Image twoHues(Format format, int a, int b) {
  Image image = filledRect(4, 2, format, 0, 0, 4, 2, 90);
  for (int x = 0; x < 4; ++x) {
    setByte(image, x, 0, 0, static_cast<unsigned char>(a));
    setByte(image, x, 1, 0, static_cast<unsigned char>(b));
  }
  return image;
}

} // namespace

class StatisticsTest : public LogCapture {};

TEST_F(StatisticsTest, MeanTruncatesOverTheRoi) {
  Image image = filledRect(6, 4, Gray, 0, 0, 6, 4, 0);
  setByte(image, 1, 1, 0, 10);
  setByte(image, 2, 1, 0, 9);
  // ROI of 2 x 1 pixels: (10 + 9) / 2 = 9.5 -> 9.
  EXPECT_EQ(Vector<unsigned char>() << 9, cv_::mean(withRoi(image, 1, 1, 2, 1)));
  const Image rgb = randomImage(40, 30, BGRA, 3);
  const cv::Scalar reference = cv::mean(pixels(rgb));
  const Vector<unsigned char> means = cv_::mean(rgb);
  ASSERT_EQ(3, means.size());
  for (int c = 0; c < 3; ++c) {
    EXPECT_EQ(int(reference[c]), means[c]);
  }
}

TEST_F(StatisticsTest, MinmaxFillsOneOrThreeEntries) {
  Vector<int> lo, hi;
  const Image gray = withRoi(randomImage(33, 17, Gray, 4), 2, 3, 20, 10);
  cv_::minmax(gray, lo, hi);
  double a = 0, b = 0;
  cv::minMaxLoc(pixels(gray)(cv::Rect(2, 3, 20, 10)), &a, &b);
  EXPECT_EQ((Vector<int>() << int(a)), lo);
  EXPECT_EQ((Vector<int>() << int(b)), hi);
  const Image bgra = randomImage(33, 17, BGRA, 5);
  cv_::minmax(bgra, lo, hi);
  // Both vectors still hold one entry from the gray call, so a size of 3 shows that old contents
  // are replaced.
  ASSERT_EQ(3, lo.size());
  std::vector<cv::Mat> planes;
  cv::split(pixels(bgra), planes);
  for (int c = 0; c < 3; ++c) {
    cv::minMaxLoc(planes[c], &a, &b);
    EXPECT_EQ(int(a), lo[c]);
    EXPECT_EQ(int(b), hi[c]);
  }
}

// A minimum above the maximum means that the range runs through zero. The expected pairs follow
// the shorter way round 256 hues: from 129 up to 0 is 127 steps, from 0 up to 129 is 129. RGB gets
// a plain minimum and maximum.
TEST_F(StatisticsTest, HueRangesWrapThroughZero) {
  struct Case {
    Format format;
    int a, b, min, max;
  };
  for (const Case c : {Case{HSV, 250, 5, 250, 5}, Case{HLS, 250, 5, 250, 5}, Case{HSV, 10, 100, 10, 100},
                       Case{RGB, 250, 5, 5, 250}, Case{HSV, 0, 129, 129, 0}}) {
    Vector<int> lo, hi;
    cv_::minmax(twoHues(c.format, c.a, c.b), lo, hi);
    EXPECT_EQ(c.min, lo[0]) << c.a << " " << c.b;
    EXPECT_EQ(c.max, hi[0]) << c.a << " " << c.b;
    EXPECT_EQ(90, lo[1]);
  }
}

TEST_F(StatisticsTest, MalformedImagesGiveEmptyResults) {
  for (const ImageInfo& info : malformedInfos(5, 4)) {
    Vector<int> lo(3), hi(3);
    cv_::minmax(rawImage(info, 3), lo, hi);
    EXPECT_TRUE(lo.isEmpty());
    EXPECT_TRUE(hi.isEmpty());
    EXPECT_TRUE(cv_::mean(rawImage(info, 3)).isEmpty());
  }
}
