/*
 * Makes marker images, checks their pixels and size, and feeds them back to the detector to see
 * that the id survives. detectOnPaper first places an image on a white sheet and then searches it
 * without pose estimation. The watermark is on in the round trip, so a mark that disturbed the
 * code would lose or change an id.
 */
#include <gtest/gtest.h>

#include <opencv2/imgproc.hpp>

#include "tyk/aruco/FiducidalMarkers.h"
#include "tyk/aruco/MarkerDetector.h"

namespace {

std::vector<aruco::Marker> detectOnPaper(const cv::Mat& marker) {
  // The 40 white pixels on each side give the black border something to contrast with; without
  // them its outer edge would be the edge of the image.
  cv::Mat paper(marker.rows + 80, marker.cols + 80, CV_8UC1, cv::Scalar(255));
  marker.copyTo(paper(cv::Rect(40, 40, marker.cols, marker.rows)));
  aruco::MarkerDetector detector;
  std::vector<aruco::Marker> found;
  detector.detect(paper, found, aruco::CameraParameters());
  return found;
}

TEST(FiducidalMarkers, EveryTenthIdIsFoundAgainWithItsWatermark) {
  for (int id = 0; id < 1024; id += 10) {
    const cv::Mat image = aruco::FiducidalMarkers::createMarkerImage(id, 210, true);
    ASSERT_EQ(image.size(), cv::Size(210, 210));
    ASSERT_EQ(image.type(), CV_8UC1);
    const std::vector<aruco::Marker> found = detectOnPaper(image);
    ASSERT_EQ(found.size(), 1u) << id;
    EXPECT_EQ(found[0].id, id);
  }
}

TEST(FiducidalMarkers, TheWatermarkIsGreyInsideTheBottomBorder) {
  const cv::Mat plain = aruco::FiducidalMarkers::createMarkerImage(1023, 210, false);
  const cv::Mat marked = aruco::FiducidalMarkers::createMarkerImage(1023, 210, true);
  // The comparison gives 255 where the images differ, which isolates the watermark.
  const cv::Mat difference = plain != marked;
  ASSERT_GT(cv::countNonZero(difference), 0);
  const cv::Rect text = cv::boundingRect(difference);
  // One seventh of 210 is 30, so the bottom border is rows 180 to 209. An intersection equal to
  // text means that text lies fully inside it.
  const cv::Rect bottomBorder(0, 180, 210, 30);
  EXPECT_EQ(text & bottomBorder, text) << text;
  double lowest = 0;
  double highest = 0;
  cv::minMaxLoc(marked, &lowest, &highest, nullptr, nullptr, difference);
  EXPECT_LE(highest, 128);
  EXPECT_EQ(cv::countNonZero(plain(bottomBorder)), 0);
}

TEST(FiducidalMarkers, SmallIconsKeepTheirSize) {
  const cv::Mat icon = aruco::FiducidalMarkers::createMarkerImage(5, 28, true);
  EXPECT_EQ(icon.size(), cv::Size(28, 28));
  EXPECT_EQ(icon.at<unsigned char>(0, 0), 0);
}

TEST(FiducidalMarkers, IdsAndSizesOutsideTheRangeAreRefused) {
  EXPECT_THROW(aruco::FiducidalMarkers::createMarkerImage(-1, 210), cv::Exception);
  EXPECT_THROW(aruco::FiducidalMarkers::createMarkerImage(1024, 210), cv::Exception);
  EXPECT_THROW(aruco::FiducidalMarkers::createMarkerImage(3, 6), cv::Exception);
  EXPECT_THROW(aruco::FiducidalMarkers::createMarkerImage(3, 100000), cv::Exception);
}

} // namespace
