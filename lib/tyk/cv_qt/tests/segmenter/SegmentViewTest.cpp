/*
 * Renders a colour index through the view and checks pixels of the unscaled picture, of the
 * stretched widget, and of the picture after clear.
 */
#include "tyk/cv_qt/segmenter/SegmentView.h"

#include <QColor>

#include <gtest/gtest.h>

namespace tyk {
namespace cv_qt {
namespace segmenter {
namespace {

bool black(const QImage& image, int x, int y) { return image.pixelColor(x, y) == QColor(Qt::black); }

TEST(SegmentViewTest, MarksEveryValueOfTheIndex) {
  cv::SegmentColorIndex index;
  for (int v : {0, 100, 101, 255}) {
    index.set(static_cast<std::uint8_t>(v), true);
  }
  SegmentView view;
  view.setSegmentColorIndex(index);
  const QImage& picture = view.picture();
  ASSERT_EQ(picture.size(), QSize(270, 20));
  ASSERT_EQ(picture.format(), QImage::Format_Mono);
  int marks = 0;
  for (int y = 0; y < 20; ++y) {
    for (int x = 0; x < 270; ++x) {
      marks += black(picture, x, y);
    }
  }
  // Four values give three pixels each, and an exact 12 rules out stray marks. The loop below pins
  // them to column v + 5, so 0 lands on 5 and 255 on 260.
  EXPECT_EQ(marks, 4 * 3);
  for (int v : {0, 100, 101, 255}) {
    for (int y : {9, 10, 11}) {
      EXPECT_TRUE(black(picture, v + 5, y)) << v << "," << y;
    }
  }

  // Painted stretched over the widget.
  view.resize(540, 40);
  const QImage grabbed = view.grab().toImage();
  // At twice the picture's size, its pixel (105, 10), which marks value 100, lands on (210, 20).
  EXPECT_TRUE(black(grabbed, 2 * 105, 2 * 10));
  EXPECT_FALSE(black(grabbed, 2 * 105, 2 * 8));
  EXPECT_FALSE(black(grabbed, 2 * 50, 2 * 10));

  view.clear();
  EXPECT_FALSE(black(view.picture(), 105, 10));
  EXPECT_FALSE(view.segmentColorIndex().at(100));
}

} // namespace
} // namespace segmenter
} // namespace cv_qt
} // namespace tyk
