/*
 * Tests the two labelling steps in the order they are used: labelmarkers turns a gray image into
 * an image of group numbers, and labelmarkersinfo turns that into centres and sizes. Small
 * hand-made images pin the connectivity, rounding, size limit and label limit. Random blobs go as
 * JSON lines to a Python script that compares the results with a reference. The fixture's captured
 * log lines show which failures are silent and which are reported.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <opencv2/core.hpp>

#include "CvTestSupport.h"
#include "PythonCheck.h"
#include "tyk/cv/Labelling.h"
#include "tyk/cv/pixel/Frame.h"

using tyk::core::Point;
using tyk::core::Vector;
using namespace tyk::core::image;
namespace cv_ = tyk::cv;

namespace {

// Runs both steps on one image and packs input and results into a JSON object that ends with a
// newline, so that cases can simply be appended to each other.
std::string labelCase(const Image& image) {
  int count = -1;
  const Image labels = cv_::labelmarkers(image, &count);
  Vector<Point> centres;
  Vector<int> sizes;
  cv_::labelmarkersinfo(labels, 0, centres, sizes);
  std::string list;
  for (const Point& p : centres) {
    list += (list.empty() ? "" : ", ") + std::string("[") + std::to_string(p.x()) + ", " +
            std::to_string(p.y()) + "]";
  }
  return "{\"op\": \"label\", \"width\": " + std::to_string(image.info().width) +
         ", \"height\": " + std::to_string(image.info().height) + ", \"count\": " + std::to_string(count) +
         ", \"in\": \"" + hex(image) + "\", \"out\": \"" + hex(labels) + "\", \"centres\": [" + list + "]}\n";
}

} // namespace

class LabellingTest : public LogCapture {};

TEST_F(LabellingTest, NonGrayImagesAreRefused) {
  // The count and both vectors start with contents, so the checks prove that a refused image
  // resets them rather than leaving them alone.
  int count = 5;
  EXPECT_TRUE(cv_::labelmarkers(randomImage(4, 4, RGB, 1), &count).isNull());
  EXPECT_EQ(0, count);
  Vector<Point> centres(2);
  Vector<int> sizes(2);
  cv_::labelmarkersinfo(randomImage(4, 4, RGB, 1), 0, centres, sizes);
  EXPECT_TRUE(centres.isEmpty() && sizes.isEmpty());
  for (const ImageInfo& info : malformedInfos(4, 4)) {
    EXPECT_TRUE(cv_::labelmarkers(rawImage(info, 1), &count).isNull());
  }
  EXPECT_TRUE(lines.empty());
}

TEST_F(LabellingTest, DiagonalNeighboursFormOneGroup) {
  // A 2 x 2 square at (1, 1) to (2, 2), continued by the pixels (3, 3) and (4, 4), which touch it
  // and each other only at corners. With 4-connectivity there would be three groups.
  Image image = filledRect(8, 8, Gray, 1, 1, 2, 2, 9);
  for (int i = 3; i < 5; ++i) {
    setByte(image, i, i, 0, 9);
  }
  int count = 0;
  const Image labels = cv_::labelmarkers(image, &count);
  EXPECT_EQ(1, count);
  EXPECT_EQ(1, labels.constData()[1 * labels.step() + 1]);
  EXPECT_EQ(1, labels.constData()[4 * labels.step() + 4]);
}

TEST_F(LabellingTest, InfoDropsSmallLabelsAndTruncatesCentres) {
  Image labels = filledRect(20, 20, Gray, 4, 6, 2, 2, 1);
  for (int y = 10; y < 13; ++y) {
    for (int x = 10; x < 13; ++x) {
      setByte(labels, x, y, 0, 2);
    }
  }
  Vector<Point> centres;
  Vector<int> sizes;
  cv_::labelmarkersinfo(labels, 0, centres, sizes);
  // Label 1 covers columns 4 and 5 and rows 6 and 7, so its mean (4.5, 6.5) is cut to (4, 6).
  // Label 2 covers 10 to 12 both ways and has its centre at exactly 11.
  EXPECT_EQ((Vector<Point>() << Point(4, 6) << Point(11, 11)), centres);
  EXPECT_EQ((Vector<int>() << 4 << 9), sizes);
  // The sizes 4 and 9 are both below the limit of 10.
  cv_::labelmarkersinfo(labels, 10, centres, sizes);
  EXPECT_TRUE(centres.isEmpty());
  // The ROI spans 2 to 8 both ways, so label 2 lies outside and label 1 moves to (4 - 2, 6 - 2).
  cv_::labelmarkersinfo(withRoi(labels, 2, 2, 7, 7), 0, centres, sizes);
  EXPECT_EQ((Vector<Point>() << Point(2, 4)), centres);
}

TEST_F(LabellingTest, MoreThan254GroupsKeepTheFirst254) {
  // 300 single pixels on every other column and row: 300 groups.
  Image image{ImageInfo(40, 40, Gray)};
  int placed = 0;
  for (int y = 0; y < 40 && placed < 300; y += 2) {
    for (int x = 0; x < 40 && placed < 300; x += 2, ++placed) {
      setByte(image, x, y, 0, 1);
    }
  }
  int count = 0;
  const Image labels = cv_::labelmarkers(image, &count);
  EXPECT_EQ(254, count);
  Vector<Point> centres;
  Vector<int> sizes;
  cv_::labelmarkersinfo(labels, 0, centres, sizes);
  ASSERT_EQ(254, centres.size());
  for (int i = 0; i < 254; ++i) {
    EXPECT_EQ(1, sizes[i]);
    // Labels follow the scan order, 20 to a row: index 253 is column 13 * 2 = 26 in row 12 * 2 =
    // 24.
    EXPECT_EQ(Point((i % 20) * 2, (i / 20) * 2), centres[i]);
  }
}

TEST_F(LabellingTest, RefusedBufferLogsOneLine) {
  const std::size_t limit = cv_::pixel::workBufferLimit();
  cv_::pixel::setWorkBufferLimit(100);
  int count = 3;
  const Image labels = cv_::labelmarkers(blobs(32, 32, 1), &count);
  // Restored before the first check, because the limit is not tied to this test and would starve
  // later ones.
  cv_::pixel::setWorkBufferLimit(limit);
  EXPECT_TRUE(labels.isNull());
  EXPECT_EQ(0, count);
  EXPECT_EQ(std::vector<std::string>{"tyk::cv::labelmarkers: not enough memory"}, lines);
}

TEST_F(LabellingTest, LabelsCountsAndCentresEqualScipy) {
  std::string input;
  for (unsigned seed = 1; seed <= 6; ++seed) {
    input += labelCase(blobs(20 + seed * 7, 10 + seed * 9, seed));
  }
  // One group that fills the image and touches every border.
  input += labelCase(filledRect(64, 64, Gray, 0, 0, 64, 64, 1));
  const PythonCheckResult result = runPythonCheck("reference_check.py", input);
  EXPECT_EQ(0, result.exitCode) << result.output;
}

TEST_F(LabellingTest, TheRoiIsLabelledOnItsOwn) {
  const Image image = blobs(64, 64, 9);
  Image part{ImageInfo(40, 30, Gray)};
  for (int y = 0; y < 30; ++y) {
    for (int x = 0; x < 40; ++x) {
      setByte(part, x, y, 0, image.constData()[(y + 7) * image.step() + x + 5]);
    }
  }
  int a = 0;
  int b = 0;
  EXPECT_EQ(hex(cv_::labelmarkers(part, &a)), hex(cv_::labelmarkers(withRoi(image, 5, 7, 40, 30), &b)));
  EXPECT_EQ(a, b);
}
