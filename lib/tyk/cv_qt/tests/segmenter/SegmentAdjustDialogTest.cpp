/*
 * Drives the dialog through its combo box and its + and - buttons, and checks the outcome on its
 * getters and on the colour index its child view shows. Each test gets a fresh dialog from the
 * fixture and feeds it lists from listOf, whose values tell which segment and channel they came
 * from. A list has to be set before the controls are enabled, so tests that use them set one
 * first.
 */
#include "tyk/cv_qt/segmenter/SegmentAdjustDialog.h"

#include <QComboBox>
#include <QPushButton>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include "FindWidget.h"
#include "tyk/cv_qt/segmenter/SegmentView.h"

namespace tyk {
namespace cv_qt {
namespace segmenter {
namespace {

// Builds segments 0 to count - 1, each named after its position. Up to 26 segments the values fit
// a byte and stay distinct; the last one then holds 250 to 252.
cv::SegmentList listOf(int count) {
  cv::SegmentList list;
  for (int i = 0; i < count; ++i) {
    cv::Segment segment;
    segment.setName(std::to_string(i));
    // Channel c of segment i holds the value 10 * i + c.
    for (int c = 0; c < 3; ++c) {
      // The cast lets the test write into the segment's own index through the const reference; the
      // segment itself is not const.
      const_cast<cv::SegmentColorIndex&>(segment.colorIndex(c)).set(std::uint8_t(10 * i + c), true);
    }
    list.append(segment);
  }
  return list;
}

class SegmentAdjustDialogTest : public ::testing::Test {
protected:
  QPushButton* button(const char* text) {
    return qt::tests::findByText<QPushButton>(_dialog, QLatin1String(text));
  }
  QComboBox* selector() { return _dialog.findChild<QComboBox*>(); }
  SegmentView* view() { return _dialog.findChild<SegmentView*>(); }

  SegmentAdjustDialog _dialog;
};

TEST_F(SegmentAdjustDialogTest, StartsDisabledWithTheRgbChannels) {
  EXPECT_FALSE(selector()->isEnabled());
  EXPECT_FALSE(selector()->isEditable());
  EXPECT_FALSE(button("+")->isEnabled());
  EXPECT_FALSE(button("-")->isEnabled());
  ASSERT_EQ(selector()->count(), 3);
  EXPECT_EQ(selector()->itemText(0), QStringLiteral("Red"));
}

TEST_F(SegmentAdjustDialogTest, CurrentSegmentFollowsTheList) {
  struct Case {
    int current, size, expected;
  };
  // The cases are a position that still fits (2 of 3), one past the shorter list that falls back
  // to 0 (2 of 1), an empty list that gives -1, and no selection, where a filled list selects 0.
  const Case cases[] = {{2, 3, 2}, {2, 1, 0}, {0, 0, -1}, {-1, 2, 0}};
  for (const Case& c : cases) {
    _dialog.setSegmentList(listOf(3));
    _dialog.setCurrentSegment(c.current);
    _dialog.setSegmentList(listOf(c.size));
    EXPECT_EQ(_dialog.currentSegment(), c.expected) << c.current << " of " << c.size;
    const bool valid = c.expected >= 0;
    EXPECT_EQ(selector()->isEnabled(), valid);
    EXPECT_EQ(button("+")->isEnabled(), valid);
    if (valid) {
      EXPECT_TRUE(view()->segmentColorIndex().at(std::uint8_t(10 * c.expected)));
    }
  }
}

TEST_F(SegmentAdjustDialogTest, SelectedChannelShowsItsIndex) {
  _dialog.setSegmentList(listOf(2));
  _dialog.setCurrentSegment(1);
  selector()->setCurrentIndex(2);
  EXPECT_EQ(_dialog.currentChannel(), 2);
  // Segment 1 holds 10, 11 and 12; channel 2 is shown, so 12 is in and channel 0's 10 is out.
  EXPECT_TRUE(view()->segmentColorIndex().at(12));
  EXPECT_FALSE(view()->segmentColorIndex().at(10));
}

TEST_F(SegmentAdjustDialogTest, GrowAndShrinkTheCurrentChannel) {
  cv::SegmentList list = listOf(1);
  cv::SegmentColorIndex& index = const_cast<cv::SegmentColorIndex&>(list[0].colorIndex(1));
  // The channel already holds 1 from listOf, which lies outside the range 95 to 115 checked below.
  for (int v = 100; v <= 110; ++v) {
    index.set(std::uint8_t(v), true);
  }
  _dialog.setSegmentList(list);
  selector()->setCurrentIndex(1);
  QSignalSpy spy(&_dialog, &SegmentAdjustDialog::segmentListChanged);
  button("+")->click();
  EXPECT_EQ(spy.count(), 1);
  const cv::SegmentColorIndex grown = _dialog.segmentList().at(0).colorIndex(1);
  for (int v = 95; v <= 115; ++v) {
    EXPECT_EQ(grown.at(std::uint8_t(v)), v >= 99 && v <= 111) << v;
  }
  // Growing changes the index itself; the separate dilate setting stays 0.
  EXPECT_EQ(_dialog.segmentList().at(0).getDilate(1), 0);
  // The caller's list is untouched.
  EXPECT_FALSE(list.at(0).colorIndex(1).at(99));

  // Each click takes one value off both ends: 99..111 becomes 100..110, then 101..109. The signal
  // count is 1 from growing plus 2.
  button("-")->click();
  button("-")->click();
  EXPECT_EQ(spy.count(), 3);
  const cv::SegmentColorIndex shrunk = _dialog.segmentList().at(0).colorIndex(1);
  for (int v = 95; v <= 115; ++v) {
    EXPECT_EQ(shrunk.at(std::uint8_t(v)), v >= 101 && v <= 109) << v;
  }
}

TEST_F(SegmentAdjustDialogTest, FormatsRefillTheSelector) {
  _dialog.setSegmentList(listOf(1));
  selector()->setCurrentIndex(2);
  _dialog.setCurrentFormat(core::image::HSV);
  ASSERT_EQ(selector()->count(), 3);
  EXPECT_EQ(selector()->currentIndex(), 2);
  EXPECT_EQ(selector()->itemText(0), QString::fromStdString(core::image::friendlyName(core::image::HSV, 0)));

  // A one-channel image has no channel 2, so the choice falls back to 0.
  _dialog.setImage(core::image::Image(core::image::ImageInfo(4, 4, core::image::Gray)));
  ASSERT_EQ(selector()->count(), 1);
  EXPECT_EQ(_dialog.currentChannel(), 0);

  // A null image counts as RGB.
  _dialog.setImage(core::image::Image());
  EXPECT_EQ(selector()->count(), 3);
  EXPECT_EQ(selector()->itemText(0), QStringLiteral("Red"));
}

TEST_F(SegmentAdjustDialogTest, FourthChannelCannotBeAdjusted) {
  _dialog.setSegmentList(listOf(1));
  _dialog.setCurrentFormat(core::image::BGRA);
  ASSERT_EQ(selector()->count(), 4);
  selector()->setCurrentIndex(3);
  EXPECT_EQ(_dialog.currentChannel(), 3);
  EXPECT_TRUE(selector()->isEnabled());
  EXPECT_FALSE(button("+")->isEnabled());
  EXPECT_FALSE(button("-")->isEnabled());
  // Value 0 belongs to channel 0 of this segment, so its absence shows that the view dropped that
  // channel's index.
  EXPECT_FALSE(view()->segmentColorIndex().at(0));
  // Selecting the segment again keeps them disabled.
  _dialog.setCurrentSegment(0);
  EXPECT_FALSE(button("+")->isEnabled());
  selector()->setCurrentIndex(0);
  EXPECT_TRUE(button("+")->isEnabled());
  EXPECT_TRUE(view()->segmentColorIndex().at(0));
}

} // namespace
} // namespace segmenter
} // namespace cv_qt
} // namespace tyk
