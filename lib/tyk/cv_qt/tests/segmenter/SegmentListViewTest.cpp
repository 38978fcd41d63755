/*
 * Checks that the list view shows one row per segment, labelled by position with a swatch of the
 * mean colour, and that selection changes report a position or -1.
 */
#include "tyk/cv_qt/segmenter/SegmentListView.h"

#include <QPixmap>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace tyk {
namespace cv_qt {
namespace segmenter {
namespace {

// Packs opaque alpha and the three parts into one 0xAARRGGBB word, e.g. (10, 20, 30) gives
// 0xFF0A141E. Parts must be 0 to 255, or they spill into neighbouring bits.
cv::Segment segment(const char* name, int r, int g, int b) {
  cv::Segment s;
  s.setName(name);
  s.setMeanColor(
      core::Color(0xFF000000u | (std::uint32_t(r) << 16) | (std::uint32_t(g) << 8) | std::uint32_t(b)));
  return s;
}

TEST(SegmentListViewTest, EntriesShowPositionAndMeanColour) {
  core::List<cv::Segment> list;
  // The names differ from the positions, so the text check fails if a row shows its segment's
  // name.
  list << segment("7", 255, 0, 0) << segment("a", 0, 128, 0) << segment("0", 10, 20, 30);
  SegmentListView view;
  EXPECT_EQ(view.minimumWidth(), 60);
  EXPECT_EQ(view.maximumWidth(), 60);
  view.setSegmentList(list);
  ASSERT_EQ(view.count(), 3);
  const QColor colours[] = {QColor(255, 0, 0), QColor(0, 128, 0), QColor(10, 20, 30)};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(view.item(i)->text(), QString::number(i));
    EXPECT_EQ(view.item(i)->data(256).toInt(), i);
    const QPixmap swatch = view.item(i)->data(Qt::DecorationRole).value<QPixmap>();
    EXPECT_EQ(swatch.size(), QSize(20, 20));
    EXPECT_EQ(swatch.toImage().pixel(10, 10), colours[i].rgb()) << i;
  }
  view.setSegmentList(core::List<cv::Segment>());
  EXPECT_EQ(view.count(), 0);
}

TEST(SegmentListViewTest, SelectionEmitsPositionOrMinusOne) {
  core::List<cv::Segment> list;
  list << segment("x", 1, 2, 3) << segment("y", 4, 5, 6);
  SegmentListView view;
  view.setSegmentList(list);
  QSignalSpy spy(&view, &SegmentListView::currentSegementChanged);
  view.setCurrentRow(1);
  ASSERT_EQ(spy.count(), 1);
  EXPECT_EQ(spy.at(0).at(0).toInt(), 1);
  // Clearing the selection leaves Qt's current row alone, so the -1 has to come from the selection
  // change.
  view.clearSelection();
  ASSERT_EQ(spy.count(), 2);
  EXPECT_EQ(spy.at(1).at(0).toInt(), -1);
}

} // namespace
} // namespace segmenter
} // namespace cv_qt
} // namespace tyk
