// The edit tracking that SpinBox and DoubleSpinBox share, run on both boxes.
#include <QDialog>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tyk/qt/gui/widgets/DoubleSpinBox.h"
#include "tyk/qt/gui/widgets/SpinBox.h"

using tyk::qt::gui::widgets::DoubleSpinBox;
using tyk::qt::gui::widgets::SpinBox;
using tyk::qt::gui::widgets::Widget;

namespace {

// Maps each box to its value type, so that the fixture can pick the matching valueChanged
// overload.
template <class Box> struct Traits;
template <> struct Traits<SpinBox> { using Value = int; };
template <> struct Traits<DoubleSpinBox> { using Value = double; };

int g_userData = 0;

// A box with the user data, range 0 … 100, showing 3, and a log of its signals in order.
template <class Box> class EditTrackingTest : public ::testing::Test {
protected:
  using Value = typename Traits<Box>::Value;

  EditTrackingTest() : box(&g_userData) {
    box.setRange(0, 100);
    // Set before the signals are connected, so each test starts with an empty log and 3 as the
    // committed value.
    box.setValue(Value(3));
    QObject::connect(&box, qOverload<Value, void*>(&Box::valueChanged), [this](Value v, void* data) {
      log.push_back("value " + QString::number(v).toStdString());
      EXPECT_EQ(data, &g_userData);
    });
    QObject::connect(&box, qOverload<const QString&, void*>(&Box::valueChanged),
                     [this](const QString& text, void* data) {
                       log.push_back("text " + text.toStdString());
                       EXPECT_EQ(data, &g_userData);
                     });
    QObject::connect(&box, &Box::editingFinished, [this](void* data) {
      log.push_back("finished");
      EXPECT_EQ(data, &g_userData);
    });
    QObject::connect(&box, &Box::lostFocus, [this]() { log.push_back("lostFocus"); });
  }

  // Selecting everything first makes the keys replace the shown text; otherwise "7" would be added
  // to the 3 already there.
  void type(const QString& text) {
    box.selectAll();
    QTest::keyClicks(&box, text);
  }

  // The event is sent straight to the box, so no shown window or real focus change is needed.
  void loseFocus() {
    QFocusEvent event(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(&box, &event);
  }

  QString shown() { return box.template findChild<QLineEdit*>()->text(); }
  // Whether the line edit shows the value (and nothing typed).
  bool showsValue() { return shown().toDouble() == double(box.value()); }
  static Value value(int v) { return Value(v); }
  QColor base() const { return box.palette().color(QPalette::Active, QPalette::Base); }

  Box box;
  std::vector<std::string> log;
};

using Boxes = ::testing::Types<SpinBox, DoubleSpinBox>;
TYPED_TEST_SUITE(EditTrackingTest, Boxes);

// The background expected while typed text is not yet committed; tests compare it with base().
const QColor kPending(224, 224, 255);

TYPED_TEST(EditTrackingTest, SetValueEmitsValueTextThenFinished) {
  this->box.setValue(this->value(5));
  ASSERT_EQ(this->log.size(), 3u);
  // The text signal is expected before the number. Searching backwards from position 0 tests for a
  // prefix, so decimals after the 5 are accepted for the double box.
  EXPECT_EQ(this->log[0].rfind("text 5", 0), 0u);
  EXPECT_EQ(this->log[1], "value 5");
  EXPECT_EQ(this->log[2], "finished");
  EXPECT_FALSE(this->box.isModified());
}

TYPED_TEST(EditTrackingTest, DirectSetValueEmitsNothingAndIsCommitted) {
  this->box.directSetValue(this->value(5));
  EXPECT_TRUE(this->log.empty());
  EXPECT_EQ(this->box.value(), 5);
  EXPECT_FALSE(this->box.isModified());
  // Escape goes back to the committed value, so still reading 5 here proves that directSetValue
  // replaced the committed 3 and not just the display.
  QTest::keyClick(&this->box, Qt::Key_Escape);
  EXPECT_EQ(this->box.value(), 5);
  EXPECT_TRUE(this->log.empty());
}

TYPED_TEST(EditTrackingTest, TypingColoursAndReturnCommitsOnce) {
  const QColor original = this->base();
  this->type("7");
  EXPECT_TRUE(this->log.empty());
  // Typing alone changes neither the value nor the log; only the colour, the style and the
  // modified flag tell of the pending edit.
  EXPECT_EQ(this->box.value(), 3);
  EXPECT_EQ(this->base(), kPending);
  EXPECT_EQ(this->box.displayStyle(), Widget::Modified);
  EXPECT_TRUE(this->box.isModified());
  QTest::keyClick(&this->box, Qt::Key_Return);
  EXPECT_EQ(this->box.value(), 7);
  ASSERT_EQ(this->log.size(), 3u);
  EXPECT_EQ(this->log[1], "value 7");
  EXPECT_EQ(this->log[2], "finished");
  EXPECT_EQ(this->base(), original);
  EXPECT_FALSE(this->box.isModified());
}

TYPED_TEST(EditTrackingTest, EscapeRestoresTheCommittedValue) {
  const QColor original = this->base();
  this->type("42");
  QTest::keyClick(&this->box, Qt::Key_Escape);
  EXPECT_EQ(this->box.value(), 3);
  EXPECT_TRUE(this->showsValue());
  EXPECT_EQ(this->base(), original);
  EXPECT_TRUE(this->log.empty());
}

TYPED_TEST(EditTrackingTest, ReturnWithoutChangeIsSwallowed) {
  QDialog dialog;
  this->box.setParent(&dialog);
  QPushButton button(QStringLiteral("OK"), &dialog);
  // A Return that the box passed on would reach the dialog and click its default button, so a
  // click count of 0 shows that the box kept the key.
  button.setDefault(true);
  QSignalSpy clicked(&button, &QPushButton::clicked);
  dialog.show();
  QTest::keyClick(&this->box, Qt::Key_Return);
  EXPECT_TRUE(this->log.empty());
  EXPECT_EQ(clicked.count(), 0);
  EXPECT_EQ(this->box.template findChild<QLineEdit*>()->selectedText(), this->shown());
  // The dialog deletes its children when it goes out of scope, but the box is a member of the
  // fixture and must not be deleted that way, so it is detached first.
  this->box.setParent(nullptr);
}

TYPED_TEST(EditTrackingTest, FocusLossWithoutChangeOnlyReportsIt) {
  this->loseFocus();
  ASSERT_EQ(this->log.size(), 1u);
  EXPECT_EQ(this->log[0], "lostFocus");
}

TYPED_TEST(EditTrackingTest, FocusLossCommitsTypedText) {
  // The four entries are text, value, finished and lostFocus: the commit is complete before the
  // focus loss is reported.
  this->type("12");
  this->loseFocus();
  EXPECT_EQ(this->box.value(), 12);
  ASSERT_EQ(this->log.size(), 4u);
  EXPECT_EQ(this->log[1], "value 12");
  EXPECT_EQ(this->log[2], "finished");
  EXPECT_EQ(this->log[3], "lostFocus");
  EXPECT_EQ(this->box.displayStyle(), Widget::Normal);
}

TYPED_TEST(EditTrackingTest, OutOfRangeTypingLeavesAValidValue) {
  // Both ways of committing must cope with 250 when the maximum is 100. Which value results is
  // left open; it must lie within the range, match the display and leave no pending edit. The
  // second round starts from the result of the first.
  for (const bool byReturn : {true, false}) {
    this->type("250");
    if (byReturn) {
      QTest::keyClick(&this->box, Qt::Key_Return);
    } else {
      this->loseFocus();
    }
    EXPECT_GE(this->box.value(), 0);
    EXPECT_LE(this->box.value(), 100);
    EXPECT_TRUE(this->showsValue());
    EXPECT_EQ(this->box.displayStyle(), Widget::Normal);
    EXPECT_FALSE(this->box.isModified());
  }
}

TYPED_TEST(EditTrackingTest, NewBoxEscapesToZero) {
  TypeParam fresh;
  fresh.blockSignals(true);
  // The qualified call bypasses any override of stepBy, and blocked signals keep the change from
  // being announced. The box now shows a value that was never committed, so Escape must fall back
  // to the initial 0.
  fresh.QAbstractSpinBox::stepBy(4);
  fresh.blockSignals(false);
  ASSERT_NE(fresh.value(), 0);
  QTest::keyClick(&fresh, Qt::Key_Escape);
  EXPECT_EQ(fresh.value(), 0);
}

TYPED_TEST(EditTrackingTest, BoundThatMovesTheValueEndsTheEdit) {
  this->type("9");
  // The new maximum lies below the committed 3, so the value is clamped to 2 and the typed "9" is
  // dropped. The bound is a double for the int box too.
  this->box.setMaximum(2.0);
  EXPECT_EQ(this->box.value(), 2);
  EXPECT_EQ(this->box.displayStyle(), Widget::Normal);
  // NaN bounds are ignored, so the range stays at 0 to 2.
  this->box.setMinimum(std::nan(""));
  this->box.setMaximum(std::nan(""));
  EXPECT_EQ(this->box.minimum(), 0);
  EXPECT_EQ(this->box.maximum(), 2);
}

TYPED_TEST(EditTrackingTest, SteppingCommitsAtOnce) {
  this->box.stepBy(1);
  EXPECT_EQ(this->box.value(), 4);
  ASSERT_EQ(this->log.size(), 3u);
  EXPECT_EQ(this->log[2], "finished");
  // Escape keeps 4 because the step has already become the committed value; there is no pending
  // edit to undo.
  QTest::keyClick(&this->box, Qt::Key_Escape);
  EXPECT_EQ(this->box.value(), 4);
}

TEST(SpinBoxTest, DoubleBoundsSaturate) {
  struct Case {
    double minimum;
    double maximum;
    int expectedMinimum;
    int expectedMaximum;
  };
  // Bounds beyond the int range stop at its ends, and fractions are cut towards zero: -2.9 gives
  // -2, 7.9 gives 7 and 0.5 gives 0. The lowest int is written as a subtraction because 2147483648
  // does not fit an int literal.
  const Case cases[] = {
      {-1e12, 1e12, -2147483647 - 1, 2147483647}, {-2.9, 7.9, -2, 7}, {0.5, 1e300, 0, 2147483647}};
  for (const Case& c : cases) {
    SpinBox box;
    box.setMinimum(c.minimum);
    box.setMaximum(c.maximum);
    EXPECT_EQ(box.minimum(), c.expectedMinimum) << c.minimum;
    EXPECT_EQ(box.maximum(), c.expectedMaximum) << c.maximum;
  }
}

TEST(DoubleSpinBoxTest, FloatTakesItsDecimalForm) {
  DoubleSpinBox box;
  // Widened directly, 0.1f would be about 0.1000000015 and differ from the double 0.1. Equality
  // holds only if the float is taken over by its short decimal form.
  box.setValue(0.1f);
  EXPECT_EQ(box.value(), 0.1);
  box.directSetValue(2.7f);
  EXPECT_EQ(box.value(), 2.7);
  EXPECT_FALSE(box.isModified());
}

TEST(DoubleSpinBoxTest, MaximumRangeIsTheLargestDouble) {
  DoubleSpinBox box;
  box.setRange(0.0, 1.0);
  box.useMaximumRange();
  EXPECT_EQ(box.maximum(), std::numeric_limits<double>::max());
  // The lower end is the negated maximum, since min() of a double is the smallest positive normal
  // number.
  EXPECT_EQ(box.minimum(), -std::numeric_limits<double>::max());
}

TEST(DoubleSpinBoxTest, UntouchedFractionSurvivesFocusLossInGerman) {
  const QLocale previous;
  // A widget takes up the default locale when it is created, so this must precede the box. The
  // inner block destroys the box before the previous default returns.
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  {
    DoubleSpinBox box;
    box.setValue(0.01);
    EXPECT_EQ(box.findChild<QLineEdit*>()->text().toStdString(), "0,01");
    EXPECT_FALSE(box.isModified());
    QFocusEvent event(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(&box, &event);
    EXPECT_EQ(box.value(), 0.01);
  }
  QLocale::setDefault(previous);
}

TEST(DoubleSpinBoxTest, RoundedDisplayOfAnUntouchedValueIsNoEdit) {
  DoubleSpinBox box;
  // The sum is 0.30000000000000004, which a rounded display cannot show in full. Reading that text
  // back on focus loss would yield a different number, so an untouched box must keep its stored
  // value.
  box.setValue(0.1 + 0.2);
  EXPECT_FALSE(box.isModified());
  QFocusEvent event(QEvent::FocusOut, Qt::TabFocusReason);
  QApplication::sendEvent(&box, &event);
  EXPECT_EQ(box.value(), 0.1 + 0.2);
}

TEST(DoubleSpinBoxTest, ScientificTextIsCommitted) {
  DoubleSpinBox box;
  box.selectAll();
  // The keys "e" and "-" must get past validation one by one, and 0.0015 must not be rounded to
  // two decimals.
  QTest::keyClicks(&box, QStringLiteral("1.5e-3"));
  QTest::keyClick(&box, Qt::Key_Return);
  EXPECT_EQ(box.value(), 1.5e-3);
}

} // namespace
