#include <algorithm>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "CvTestSupport.h"
#include "tyk/cv/LineDetector.h"

using tyk::core::Line;
using tyk::core::Point;
using tyk::core::Vector;
using namespace tyk::core::image;
namespace cv_ = tyk::cv;

namespace {

/// A 640 x 480 RGB frame, black, with bright vertical bars of 3 pixels whose
/// left column in row y is column(y); rows where column(y) < 0 stay black.
template <class F> Image frameWithBars(F column) {
  Image image{ImageInfo(640, 480, RGB)};
  for (int y = 0; y < 480; ++y) {
    const int x0 = column(y);
    for (int x = x0; x >= 0 && x < x0 + 3 && x < 640; ++x) {
      for (int c = 0; c < 3; ++c) {
        setByte(image, x, y, c, 200);
      }
    }
  }
  return image;
}

} // namespace

TEST(LineDetectorTest, DefaultsAndThresholdClamp) {
  cv_::LineDetector detector;
  EXPECT_EQ(0u, detector.threshold());
  EXPECT_EQ(20u, detector.searchStart());
  EXPECT_EQ(20u, detector.searchHeight());
  detector.setThreshold(300);
  EXPECT_EQ(255u, detector.threshold());
}

TEST(LineDetectorTest, FindsAVerticalLineInTheDefaultBand) {
  cv_::LineDetector detector;
  Point point;
  const Image out = detector.findLine(frameWithBars([](int) { return 300; }), 0, &point);
  // The bar's rising edge: the strongest left-most response is at column 299.
  EXPECT_EQ(Point(299, 450), point);
  EXPECT_EQ(640u, out.info().width);
  EXPECT_EQ(Gray, out.info().format);
  const Vector<Line> lines = getLines(out);
  ASSERT_EQ(4, lines.size());
  EXPECT_EQ(Line(0, 440, 640, 440), lines[0]);
  EXPECT_EQ(Line(0, 460, 640, 460), lines[1]);
  EXPECT_EQ(Line(289, 450, 309, 450), lines[2]);
  EXPECT_EQ(Line(299, 440, 299, 460), lines[3]);
  // The other direction sees no vertical edge.
  detector.findLine(frameWithBars([](int) { return 300; }), 1, &point);
  EXPECT_EQ(Point(-1, -1), point);
}

TEST(LineDetectorTest, InvalidBandsGiveTheEdgeImageOnly) {
  const Image frame = frameWithBars([](int) { return 300; });
  struct Case {
    unsigned start, height;
  };
  for (const Case c : {Case{500, 20}, Case{20, 0}, Case{470, 20}, Case{480, 5}}) {
    cv_::LineDetector detector;
    detector.setSearchStart(c.start);
    detector.setSearchHeight(c.height);
    Point point(7, 7);
    const Image out = detector.findLine(frame, 0, &point);
    EXPECT_EQ(Point(-1, -1), point) << c.start << " " << c.height;
    EXPECT_TRUE(getLines(out).isEmpty()) << c.start << " " << c.height;
    EXPECT_EQ(640u, out.info().width);
  }
  cv_::LineDetector detector;
  Point point(7, 7);
  EXPECT_TRUE(detector.findLine(Image(), 0, &point).isNull());
  EXPECT_EQ(Point(-1, -1), point);
}

TEST(LineDetectorTest, ScatteredOrTooFewRowsGiveNoPoint) {
  std::mt19937 random(5);
  std::vector<int> columns(480);
  for (int& c : columns) {
    c = int(random() % 630);
  }
  // Scattered edges, but make sure they do spread.
  columns[440] = 5;
  columns[441] = 620;
  struct Case {
    Image frame;
    int expectedLines;
  };
  const Case cases[] = {
      {frameWithBars([&](int y) { return columns[std::size_t(y)]; }), 2},
      // Bars in 9 rows respond in 10: the Sobel window reaches one row further.
      {frameWithBars([](int y) { return y >= 440 && y < 449 ? 300 : -1; }), 2},
  };
  for (const Case& c : cases) {
    cv_::LineDetector detector;
    Point point;
    const Image out = detector.findLine(c.frame, 0, &point);
    EXPECT_EQ(Point(-1, -1), point);
    EXPECT_EQ(c.expectedLines, getLines(out).size());
  }
  // 11 of 20 rows are enough.
  cv_::LineDetector detector;
  Point point;
  detector.findLine(frameWithBars([](int y) { return y >= 440 && y < 450 ? 300 : -1; }), 0, &point);
  EXPECT_EQ(299, point.x());
}

TEST(LineDetectorTest, TiesGoToTheLeftAndTheThresholdClearsWeakEdges) {
  // Two equal bars in every row: the left one's edge is reported.
  Image frame = frameWithBars([](int) { return 100; });
  for (int y = 0; y < 480; ++y) {
    for (int x = 400; x < 403; ++x) {
      for (int c = 0; c < 3; ++c) {
        setByte(frame, x, y, c, 200);
      }
    }
  }
  cv_::LineDetector detector;
  Point point;
  detector.findLine(frame, 0, &point);
  EXPECT_EQ(Point(99, 450), point);
  detector.setThreshold(300);
  const Image cleared = detector.findLine(frame, 0, &point);
  // Edges of 200 * 4 saturate to 255, which a threshold of 255 keeps.
  EXPECT_EQ(Point(99, 450), point);
  Image faint = frameWithBars([](int) { return 100; });
  for (int y = 0; y < 480; ++y) {
    for (int x = 100; x < 103; ++x) {
      for (int c = 0; c < 3; ++c) {
        setByte(faint, x, y, c, 20);
      }
    }
  }
  detector.findLine(faint, 0, &point);
  EXPECT_EQ(Point(-1, -1), point);
  EXPECT_EQ(2, getLines(cleared).size() > 0 ? 2 : 0);
}

TEST(LineDetectorTest, HorizontalDirectionFindsAHorizontalEdge) {
  // Bright below row 450: a horizontal edge in every column; each band row's
  // maximum is column 0, so only rows 449 and 450 see it.
  Image frame = filledRect(64, 480, Gray, 0, 450, 64, 30, 200);
  cv_::LineDetector detector;
  Point point;
  detector.findLine(frame, 1, &point);
  EXPECT_EQ(Point(-1, -1), point);
  detector.setSearchHeight(3);
  detector.setSearchStart(29);
  detector.findLine(frame, 1, &point);
  EXPECT_EQ(Point(0, 449), point);
}

TEST(LineDetectorTest, ASlantedLineGivesTheMedianColumn) {
  cv_::LineDetector detector;
  Point point;
  const Image out = detector.findLine(frameWithBars([](int y) { return 200 + y - 440; }), 0, &point);
  // The strongest left-most column of each band row, read from the edge image.
  std::vector<int> columns;
  for (int y = 440; y < 460; ++y) {
    const unsigned char* row = out.constData() + y * out.step();
    columns.push_back(int(std::max_element(row, row + 640) - row));
  }
  std::sort(columns.begin(), columns.end());
  EXPECT_LT(columns.front(), columns.back());
  EXPECT_EQ(Point(columns[10], 450), point);
}
