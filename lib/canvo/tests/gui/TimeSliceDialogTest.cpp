// The time-slice dialog: the unit chosen for the time shown, conversions on unit changes, the
// bounds of each unit, and OK and Cancel driven by keys as a user would.
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <cmath>

#include <gtest/gtest.h>

#include "canvo/gui/TimeSliceDialog.h"
#include "tyk/qt/gui/widgets/DoubleSpinBox.h"

using canvo::gui::TimeSliceDialog;

namespace {

// The micro sign U+00B5, not the Greek letter U+03BC: they look alike but compare unequal, and
// this string is compared with the combo box's text and used to select its entry.
const QString kMicro = QString(QChar(0x00B5)) + "s";

// The time handed to the dialog in seconds, and the unit, number and formatted text it must open
// with.
struct OpenCase {
  const char* name;
  double seconds;
  QString unit;
  double shown;
  const char* text;
};

class TimeSliceDialogOpenTest : public ::testing::TestWithParam<OpenCase> {};

TEST_P(TimeSliceDialogOpenTest, ShowsTheTimeInItsUnit) {
  const OpenCase& c = GetParam();
  TimeSliceDialog dialog(nullptr, c.seconds);
  EXPECT_EQ(dialog.unitSelector()->currentText(), c.unit);
  EXPECT_EQ(dialog.currentUnit(), c.unit);
  // The tolerance grows with the number: 1e-9 up to 1, but about 1e-6 for 999, since the
  // conversion from seconds rounds in proportion.
  EXPECT_NEAR(dialog.valueField()->value(), c.shown, 1e-9 * std::max(1.0, c.shown));
  EXPECT_EQ(dialog.valueField()->text(), c.text);
}

// The unit is the largest one in which the number is at least 1: 0.999 s gives 999 ms and 0.0005 s
// gives 500 in the smallest unit. Zero opens in seconds, 12 is cut to the maximum of 10, and a
// negative time shows its magnitude. The texts have three decimals in s and ms, one in the
// smallest unit.
const OpenCase kOpenCases[] = {
    {"TenMilliseconds", 0.01, "ms", 10, "10.000"},
    {"HalfAMillisecond", 0.0005, kMicro, 500, "500.0"},
    {"Zero", 0, "s", 0, "0.000"},
    {"OneSecond", 1, "s", 1, "1.000"},
    {"TwoAndAHalf", 2.5, "s", 2.5, "2.500"},
    {"AlmostOne", 0.999, "ms", 999, "999.000"},
    {"OneMillisecond", 0.001, "ms", 1, "1.000"},
    {"AboveTheMaximum", 12, "s", 10, "10.000"},
    {"Negative", -0.02, "ms", 20, "20.000"},
};

INSTANTIATE_TEST_SUITE_P(Times, TimeSliceDialogOpenTest, ::testing::ValuesIn(kOpenCases),
                         [](const ::testing::TestParamInfo<OpenCase>& info) { return info.param.name; });

TEST(TimeSliceDialogTest, TitleIconAndLayout) {
  TimeSliceDialog dialog(nullptr, 0.5);
  EXPECT_EQ(dialog.windowTitle(), "Set time slice");
  EXPECT_FALSE(dialog.windowIcon().isNull());
  EXPECT_EQ(dialog.valueField()->width(), 80);
  EXPECT_GE(dialog.unitSelector()->width(), dialog.unitSelector()->sizeHint().width())
      << "its units are not cut";
  ASSERT_EQ(dialog.unitSelector()->count(), 3);
  EXPECT_EQ(dialog.unitSelector()->itemText(0), "s");
  EXPECT_EQ(dialog.unitSelector()->itemText(1), "ms");
  EXPECT_EQ(dialog.unitSelector()->itemText(2), kMicro);
  EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize());
  EXPECT_DOUBLE_EQ(TimeSliceDialog::MAX_SEC, 10.0);
}

TEST(TimeSliceDialogTest, SwitchingUnitsKeepsTheTime) {
  // Opens as 500 ms, so choosing "s" is a real change of unit.
  TimeSliceDialog half(nullptr, 0.5);
  half.unitSelector()->setCurrentText("s");
  EXPECT_DOUBLE_EQ(half.valueField()->value(), 0.5);
  half.unitSelector()->setCurrentText("ms");
  EXPECT_DOUBLE_EQ(half.valueField()->value(), 500);
  EXPECT_NEAR(half.getTime().toSeconds(), 0.5, 1e-9);

  // The longest time, 10 s, is 10,000,000 in the smallest unit; the field's maximum has to be
  // converted with the value, or the value would be cut.
  TimeSliceDialog ten(nullptr, 10);
  ten.unitSelector()->setCurrentText(kMicro);
  EXPECT_DOUBLE_EQ(ten.valueField()->value(), 10000000);
  EXPECT_DOUBLE_EQ(ten.valueField()->maximum(), 10000000);

  // One microsecond rounds to "0.000" in seconds, yet getTime still returns it: the time must not
  // be taken from the rounded text.
  TimeSliceDialog micro(nullptr, 0.000001);
  ASSERT_EQ(micro.currentUnit(), kMicro);
  micro.unitSelector()->setCurrentText("s");
  EXPECT_EQ(micro.valueField()->text(), "0.000");
  EXPECT_NEAR(micro.getTime().toSeconds(), 0.000001, 1e-12);
}

TEST(TimeSliceDialogTest, TheValueStaysWithinTheUnitsBounds) {
  // Opens in seconds with the bounds 0 and 10; after the change to ms the upper bound is 10000, so
  // 20000 is cut to that.
  TimeSliceDialog dialog(nullptr, 1);
  dialog.valueField()->setValue(-3.0);
  EXPECT_DOUBLE_EQ(dialog.valueField()->value(), 0);
  dialog.valueField()->setValue(11.0);
  EXPECT_DOUBLE_EQ(dialog.valueField()->value(), 10);
  dialog.unitSelector()->setCurrentText("ms");
  dialog.valueField()->setValue(20000.0);
  EXPECT_DOUBLE_EQ(dialog.valueField()->value(), 10000);
}

TEST(TimeSliceDialogTest, TypedValueAndOkGiveTheTime) {
  TimeSliceDialog dialog(nullptr, 0.01);
  // exec blocks until the dialog closes, so the input is queued beforehand and runs once the
  // dialog's event loop has started.
  QTimer::singleShot(0, [&dialog] {
    QLineEdit* const line = dialog.valueField()->findChild<QLineEdit*>();
    // Selected first, so that the typed digits replace "10.000"; the unit is still ms, which makes
    // 250 a quarter of a second.
    line->selectAll();
    QTest::keyClicks(line, "250");
    QTest::keyClick(line, Qt::Key_Return);
    // Return may already have accepted the dialog; OK is clicked only if it is still open.
    if (dialog.isVisible()) {
      dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    }
  });
  ASSERT_EQ(dialog.exec(), QDialog::Accepted);
  EXPECT_NEAR(dialog.getTime().toSeconds(), 0.25, 1e-9);
}

TEST(TimeSliceDialogTest, EscapeCancels) {
  TimeSliceDialog dialog(nullptr, 0.01);
  // Queued before exec for the same reason; if Escape did not close the dialog, exec would not
  // return.
  QTimer::singleShot(0, [&dialog] { QTest::keyClick(&dialog, Qt::Key_Escape); });
  EXPECT_EQ(dialog.exec(), QDialog::Rejected);
}

} // namespace
