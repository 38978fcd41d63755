/*
 * Compares edge detection over a region of interest with OpenCV's own detector run on the same
 * pixels, and checks that images without exactly one channel give a null image and a log line.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <opencv2/imgproc.hpp>

#include "CvTestSupport.h"
#include "tyk/cv/Canny.h"

using namespace tyk::core::image;
namespace cv_ = tyk::cv;

class CannyTest : public LogCapture {};

TEST_F(CannyTest, OnlyOneChannelIsAccepted) {
  EXPECT_TRUE(cv_::canny(randomImage(16, 16, RGB, 1), 10, 50).isNull());
  // This info claims RGB but has one channel; it is refused with the same line as a real RGB
  // image.
  EXPECT_TRUE(cv_::canny(rawImage(malformedInfos(8, 8)[0], 1), 10, 50).isNull());
  EXPECT_EQ((std::vector<std::string>(2, "tyk::cv::canny works only on single channel images")), lines);
}

TEST_F(CannyTest, EdgesOfTheRoiEqualOpenCv) {
  Image image = filledRect(64, 48, Gray, 20, 10, 25, 20, 180);
  const Image noisy = randomImage(64, 48, Gray, 2);
  for (int y = 0; y < 48; ++y) {
    for (int x = 0; x < 64; ++x) {
      // The noise is at most 255 / 16 = 15, so the brightest sum is 180 + 15 = 195 and no byte
      // wraps.
      const unsigned char n = noisy.constData()[y * noisy.step() + x] / 16;
      image.data()[y * image.step() + x] =
          static_cast<unsigned char>(image.constData()[y * image.step() + x] + n);
    }
  }
  const Image part = withRoi(image, 5, 4, 50, 36);
  const Image edges = cv_::canny(part, 40, 120);
  ASSERT_EQ(50u, edges.info().width);
  ASSERT_EQ(36u, edges.info().height);
  // The clone has no parent matrix, so the filter's border comes from the region itself and not
  // from neighbouring image pixels.
  cv::Mat roi = pixels(image)(cv::Rect(5, 4, 50, 36)).clone();
  cv::Mat expected;
  cv::Canny(roi, expected, 40, 120, 3);
  EXPECT_EQ(denseBytes(expected), denseBytes(pixels(edges)));
  // Two empty edge maps would also compare equal; this rules that out.
  EXPECT_GT(cv::countNonZero(expected), 50);
}
