/*
 * Exercises the six spin boxes as one unit: two whole-number hue boxes and four percent boxes with
 * one decimal. Values enter through setRanges() or the keyboard and leave through the single
 * getters, which keep fractions, or ranges(), which cuts them to integers. valuesChanged is
 * expected only when a box really changes.
 */
#include "tyk/qt/colorrangefinder/SpinBoxGroup.h"

#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>

#include <limits>

#include <gtest/gtest.h>

#include "Bounds.h"

namespace tyk {
namespace qt {
namespace colorrangefinder {
namespace {

TEST(SpinBoxGroupTest, BoxesHaveTheirRangesStepsAndSuffixes) {
  SpinBoxGroup group(Qt::Horizontal);
  // QSpinBox and QDoubleSpinBox are siblings in Qt, neither derived from the other, so each search
  // finds only its own kind.
  const QList<QSpinBox*> hue = group.findChildren<QSpinBox*>();
  const QList<QDoubleSpinBox*> percent = group.findChildren<QDoubleSpinBox*>();
  ASSERT_EQ(hue.size(), 2);
  ASSERT_EQ(percent.size(), 4);
  for (QSpinBox* box : hue) {
    EXPECT_EQ(box->maximum(), 360);
    EXPECT_EQ(box->singleStep(), 10);
    EXPECT_EQ(box->suffix(), QString::fromUtf8(" \xC2\xB0"));
  }
  for (QDoubleSpinBox* box : percent) {
    EXPECT_EQ(box->maximum(), 100.0);
    EXPECT_EQ(box->singleStep(), 10.0);
    EXPECT_EQ(box->decimals(), 1);
    EXPECT_EQ(box->suffix(), QStringLiteral(" %"));
  }
}

TEST(SpinBoxGroupTest, SameValuesTwiceEmitOnce) {
  SpinBoxGroup group(Qt::Horizontal);
  QSignalSpy spy(&group, &SpinBoxGroup::valuesChanged);
  group.setRanges(10, 20, 30.5, 40.25, 50, 60.9);
  group.setRanges(10, 20, 30.5, 40.25, 50, 60.9);
  EXPECT_EQ(spy.count(), 1);
  // Fractions are cut, not rounded: 60.9 becomes 60, although valMax() still returns 60.9.
  EXPECT_EQ(group.ranges(), six(10, 20, 30, 40, 50, 60));
  EXPECT_DOUBLE_EQ(group.satMin(), 30.5);
  EXPECT_DOUBLE_EQ(group.valMax(), 60.9);
  // A hue that rounds to the value already set is no change either.
  group.setRanges(10.2, 19.8, 30.5, 40.25, 50, 60.9);
  EXPECT_EQ(spy.count(), 1);
}

TEST(SpinBoxGroupTest, OutOfRangeBoundsClampAndNonNumbersKeepTheBox) {
  SpinBoxGroup group(Qt::Horizontal);
  QSignalSpy spy(&group, &SpinBoxGroup::valuesChanged);
  // Each number is clamped to its own box: 400 becomes 360 for hue, 150 becomes 100 for
  // saturation, and even 1e300 ends at 100.
  group.setRanges(-10, 400, -5, 150, 1e300, -1e300);
  EXPECT_EQ(group.ranges(), six(0, 360, 0, 100, 100, 0));
  EXPECT_EQ(spy.count(), 1);
  // The same out-of-range request again changes nothing.
  group.setRanges(-10, 400, -5, 150, 1e300, -1e300);
  EXPECT_EQ(spy.count(), 1);
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  // Infinity counts as a non-number and is not clamped. Only the third and sixth bounds change, to
  // 20 and 30; the others keep what the clamping left.
  group.setRanges(nan, inf, 20, -inf, nan, 30);
  EXPECT_EQ(group.ranges(), six(0, 360, 20, 100, 100, 30));
}

TEST(SpinBoxGroupTest, TypedBoundEmitsAndFinishesEditing) {
  SpinBoxGroup group(Qt::Horizontal);
  group.show();
  QSignalSpy changed(&group, &SpinBoxGroup::valuesChanged);
  QSignalSpy finished(&group, &SpinBoxGroup::editingFinished);
  // Index 2 is the value minimum, the fifth entry of ranges().
  QDoubleSpinBox* box = group.findChildren<QDoubleSpinBox*>().at(2);
  box->setFocus();
  box->selectAll();
  QTest::keyClicks(box, QStringLiteral("42.5"));
  QTest::keyClick(box, Qt::Key_Return);
  // Intermediate texts may also emit while typing, so the exact count is left open.
  EXPECT_GE(changed.count(), 1);
  EXPECT_GE(finished.count(), 1);
  EXPECT_DOUBLE_EQ(group.valMin(), 42.5);
  EXPECT_EQ(group.ranges().at(4), 42);
}

TEST(SpinBoxGroupTest, OrientationPlacesTheGroups) {
  for (Qt::Orientation orientation : {Qt::Horizontal, Qt::Vertical}) {
    SpinBoxGroup group(orientation);
    // The group is never shown, so it is sized here before positions are compared.
    group.adjustSize();
    const QList<QGroupBox*> boxes = group.findChildren<QGroupBox*>();
    ASSERT_EQ(boxes.size(), 3);
    if (orientation == Qt::Horizontal) {
      EXPECT_EQ(boxes[0]->y(), boxes[2]->y());
      EXPECT_LT(boxes[0]->x(), boxes[1]->x());
      EXPECT_LT(boxes[1]->x(), boxes[2]->x());
    } else {
      EXPECT_EQ(boxes[0]->x(), boxes[2]->x());
      EXPECT_LT(boxes[0]->y(), boxes[1]->y());
      EXPECT_LT(boxes[1]->y(), boxes[2]->y());
    }
    EXPECT_EQ(boxes[0]->title(), QStringLiteral("Hue"));
    EXPECT_EQ(boxes[1]->title(), QStringLiteral("Saturation"));
    EXPECT_EQ(boxes[2]->title(), QStringLiteral("Value"));
  }
}

} // namespace
} // namespace colorrangefinder
} // namespace qt
} // namespace tyk
