/*
 * Pins down how a ScienceSpinBox turns numbers into text and back: notation, locale separators,
 * verdicts on half-typed input, clean-up of text, and stepping. Many cases call one stage
 * directly, such as validate, stripped or textFromValue, on a box that is not shown; others send
 * key presses and read the value. The default locale is state of the whole process, so the fixture
 * swaps it around each case, and a case that needs another locale sets it before it builds its
 * box. The last two tests call the static digit search by itself, which needs no locale.
 */
#include <QLineEdit>
#include <QLocale>
#include <QSignalSpy>
#include <QTest>

#include <limits>

#include <gtest/gtest.h>

#include "tyk/qt/gui/widgets/ScienceSpinBox.h"

using tyk::qt::gui::widgets::ScienceSpinBox;

namespace {

// Every box of these tests writes and reads in the C locale unless a case sets another.
class ScienceSpinBoxTest : public ::testing::Test {
protected:
  void SetUp() override {
    // A default-constructed QLocale is the current default, so this saves it for TearDown; without
    // the restore the C locale would leak into other tests of the process.
    _previous = QLocale();
    QLocale::setDefault(QLocale::c());
  }
  void TearDown() override { QLocale::setDefault(_previous); }

  // The text is taken by value because validate wants a modifiable string and cursor; whatever it
  // changes in them is dropped and just the verdict is returned. The cursor stands at the end, as
  // after typing.
  static QValidator::State check(ScienceSpinBox& box, QString text) {
    int pos = text.size();
    return box.validate(text, pos);
  }

private:
  QLocale _previous;
};

TEST_F(ScienceSpinBoxTest, WritesNumbersWithADecimalPoint) {
  struct Case {
    double value;
    const char* text;
  };
  // Whole numbers keep a ".0", in the mantissa too (1e20 gives "1.0e+20"), so the text still reads
  // as a floating-point number.
  const Case cases[] = {{0.0, "0.0"},        {5.0, "5.0"},   {1234.5, "1234.5"}, {1e20, "1.0e+20"},
                        {1.5e-7, "1.5e-07"}, {-2.0, "-2.0"}, {0.25, "0.25"}};
  ScienceSpinBox box;
  for (const Case& c : cases) {
    EXPECT_EQ(box.textFromValue(c.value).toStdString(), c.text) << c.value;
  }
}

TEST_F(ScienceSpinBoxTest, ShowsTheValueInItsLineEdit) {
  ScienceSpinBox box;
  box.setValue(1e20);
  EXPECT_EQ(box.text().toStdString(), "1.0e+20");
  EXPECT_EQ(box.value(), 1e20);
}

TEST_F(ScienceSpinBoxTest, PlainNotationUsesTheDisplayDecimals) {
  ScienceSpinBox box;
  box.setForceNonScientific(true);
  box.setDecimals(3);
  // Here the decimals count places after the point and pad with zeros: 2.5 with 3 decimals is
  // "2.500".
  EXPECT_EQ(box.textFromValue(2.5).toStdString(), "2.500");
  EXPECT_EQ(box.decimals(), 3);
}

TEST_F(ScienceSpinBoxTest, GroupingLocaleWritesNoGroupSeparators) {
  // A widget without a parent takes the default locale when it is built, so this has to come
  // before the box.
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  ScienceSpinBox box;
  EXPECT_EQ(box.groupSeparator(), QChar(','));
  EXPECT_EQ(box.decimalPoint(), QChar('.'));
  EXPECT_EQ(box.textFromValue(12345.5).toStdString(), "12345.5");
}

TEST_F(ScienceSpinBoxTest, GermanLocaleReadsItsOwnText) {
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  ScienceSpinBox box;
  EXPECT_EQ(box.decimalPoint(), QChar(','));
  EXPECT_EQ(box.textFromValue(0.01).toStdString(), "0,01");
  EXPECT_EQ(box.textFromValue(3.0).toStdString(), "3,0");
  QString text = QStringLiteral("0,01");
  int pos = 0;
  QValidator::State state = QValidator::Invalid;
  EXPECT_EQ(box.validateAndInterpret(text, pos, state).toDouble(), 0.01);
  EXPECT_EQ(state, QValidator::Acceptable);
}

TEST_F(ScienceSpinBoxTest, ProbeOfAnotherLengthTakesTheLocaleSeparators) {
  // Arabic writes Arabic-Indic digits and its own separators; the probe is not cut by position.
  const QLocale arabic(QLocale::Arabic, QLocale::Egypt);
  QLocale::setDefault(arabic);
  ScienceSpinBox box;
  EXPECT_EQ(box.decimalPoint(), arabic.decimalPoint());
  EXPECT_FALSE(box.decimalPoint().isNull());
  // A default QChar is U+0000; finding one in the text would mean that a separator was never
  // determined.
  EXPECT_FALSE(box.textFromValue(5.0).contains(QChar()));
}

TEST_F(ScienceSpinBoxTest, ValidationInTheDefaultRange) {
  struct Case {
    const char* text;
    QValidator::State state;
  };
  // Spaces around a number are accepted, spaces inside it are not. "1e400" is well formed but
  // beyond the largest double, about 1.8e308, so it is Invalid and not merely out of range.
  const Case cases[] = {
      {"", QValidator::Intermediate},  {"-", QValidator::Intermediate},  {"+", QValidator::Intermediate},
      {".", QValidator::Intermediate}, {"-.", QValidator::Intermediate}, {"1.5e-3", QValidator::Acceptable},
      {"1.5 e3", QValidator::Invalid}, {"42", QValidator::Acceptable},   {"  42  ", QValidator::Acceptable},
      {"abc", QValidator::Invalid},    {"1e400", QValidator::Invalid},   {"-7.25", QValidator::Acceptable},
      {"4 2", QValidator::Invalid},    {"42  ", QValidator::Acceptable},
  };
  ScienceSpinBox box;
  for (const Case& c : cases) {
    EXPECT_EQ(check(box, c.text), c.state) << c.text;
  }
}

TEST_F(ScienceSpinBoxTest, LoneMinusNeedsANonPositiveMinimum) {
  ScienceSpinBox box;
  // With a minimum of 0 a lone minus can still grow into "-0", so it stays Intermediate; from 1
  // upwards no negative text can become valid.
  box.setRange(0.0, 10.0);
  EXPECT_EQ(check(box, "-"), QValidator::Intermediate);
  box.setRange(1.0, 10.0);
  EXPECT_EQ(check(box, "-"), QValidator::Invalid);
}

TEST_F(ScienceSpinBoxTest, OutOfRangeNumbersThatCanStillBeTyped) {
  struct Case {
    double min;
    double max;
    const char* text;
    QValidator::State state;
  };
  // An out-of-range number stays Intermediate if its digits occur in order in some number of the
  // range: "3" can become 13 in 10 to 20, while "5" occurs in none of 10, 11 and 12. The sign
  // counts too, so "-3" can become -13 but "3" is Invalid below zero. A range of one value leaves
  // nothing to type towards, so even empty text is Invalid there.
  const Case cases[] = {
      {10, 12, "1", QValidator::Intermediate}, {10, 12, "5", QValidator::Invalid},
      {10, 20, "3", QValidator::Intermediate}, {10, 20, "25", QValidator::Invalid},
      {10, 20, "15", QValidator::Acceptable},  {-20, -10, "-3", QValidator::Intermediate},
      {-20, -10, "3", QValidator::Invalid},    {5, 5, "4", QValidator::Invalid},
      {5, 5, "", QValidator::Invalid},         {10, 12, "1.", QValidator::Intermediate},
  };
  for (const Case& c : cases) {
    ScienceSpinBox box;
    box.setRange(c.min, c.max);
    EXPECT_EQ(check(box, c.text), c.state) << c.min << " … " << c.max << ": " << c.text;
  }
}

TEST_F(ScienceSpinBoxTest, InvalidTextGivesABound) {
  ScienceSpinBox box;
  box.setRange(10.0, 20.0);
  QString text = QStringLiteral("x");
  int pos = 1;
  QValidator::State state = QValidator::Acceptable;
  // For text that is no number the result is the bound nearer to zero in both ranges: 10 for 10 to
  // 20, and -10 for -20 to -10.
  EXPECT_EQ(box.validateAndInterpret(text, pos, state).toDouble(), 10.0);
  EXPECT_EQ(state, QValidator::Invalid);
  box.setRange(-20.0, -10.0);
  EXPECT_EQ(box.validateAndInterpret(text, pos, state).toDouble(), -10.0);
}

TEST_F(ScienceSpinBoxTest, CacheForgetsAfterABoundChanges) {
  ScienceSpinBox box;
  box.setRange(0.0, 100.0);
  // The same text is checked before and after each change on purpose: a remembered verdict that
  // outlived setRange or setPrefix would come back here as Acceptable.
  EXPECT_EQ(check(box, "50"), QValidator::Acceptable);
  box.setRange(0.0, 40.0);
  EXPECT_EQ(check(box, "50"), QValidator::Invalid);
  box.setPrefix(QStringLiteral("$"));
  EXPECT_EQ(check(box, "$20"), QValidator::Acceptable);
  box.setPrefix(QString());
  EXPECT_EQ(check(box, "$20"), QValidator::Invalid);
}

TEST_F(ScienceSpinBoxTest, PrefixAndSuffixAreStripped) {
  ScienceSpinBox box;
  box.setPrefix(QStringLiteral("t="));
  box.setSuffix(QStringLiteral(" s"));
  int pos = 9;
  // The suffix " s" takes one of the two spaces before the s; the other one and the space after
  // the prefix are trimmed. The cursor moves back by 2, from 9 to 7, so it is not an index into
  // the three characters that are left.
  EXPECT_EQ(box.stripped(QStringLiteral("t= 2.5  s"), &pos).toStdString(), "2.5");
  EXPECT_EQ(pos, 7);
  EXPECT_EQ(box.valueFromText(QStringLiteral("t=2.5 s")), 2.5);
}

TEST_F(ScienceSpinBoxTest, FixupRemovesGroupSeparators) {
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  ScienceSpinBox box;
  QString text = QStringLiteral("1,234,567.5");
  box.fixup(text);
  EXPECT_EQ(text.toStdString(), "1234567.5");
}

TEST_F(ScienceSpinBoxTest, PageUpMovesOneSingleStep) {
  ScienceSpinBox box;
  box.setRange(0.0, 100.0);
  box.setSingleStep(0.5);
  box.setValue(1.0);
  // A plain Qt spin box moves ten steps for a page key; this one moves a single step, from 1.0 to
  // 1.5.
  QTest::keyClick(&box, Qt::Key_PageUp);
  EXPECT_EQ(box.value(), 1.5);
  QTest::keyClick(&box, Qt::Key_PageDown);
  QTest::keyClick(&box, Qt::Key_PageDown);
  EXPECT_EQ(box.value(), 0.5);
  // Ten steps of 0.5 down from 0.5 would give -4.5, so the value stops at the minimum.
  box.stepBy(-10);
  EXPECT_EQ(box.value(), 0.0);
}

TEST_F(ScienceSpinBoxTest, ReturnInterpretsScientificText) {
  ScienceSpinBox box;
  // With the old text selected, the typed characters replace it instead of being added to it.
  box.findChild<QLineEdit*>()->selectAll();
  QTest::keyClicks(&box, QStringLiteral("2.5e3"));
  QTest::keyClick(&box, Qt::Key_Return);
  EXPECT_EQ(box.value(), 2500.0);
  // Return also rewrites the text in the box's own notation, so "2.5e3" is shown as "2500.0".
  EXPECT_EQ(box.text().toStdString(), "2500.0");
}

TEST_F(ScienceSpinBoxTest, RoundKeepsTheDisplayDigits) {
  ScienceSpinBox box;
  box.setDecimals(3);
  // Here 3 means significant digits, giving 3.14; three places after the point would give 3.142.
  EXPECT_DOUBLE_EQ(box.round(3.14159), 3.14);
}

TEST(ScienceSpinBoxDigitSearch, FindsTheDigitsInOrder) {
  qint64 match = 0;
  // 3 lies outside 10 to 20, and 13 is the one number in that range with a 3 in it.
  EXPECT_TRUE(ScienceSpinBox::isIntermediateValueHelper(3, 10, 20, &match));
  EXPECT_EQ(match, 13);
  // A number already inside the range is its own match.
  EXPECT_TRUE(ScienceSpinBox::isIntermediateValueHelper(15, 10, 20, &match));
  EXPECT_EQ(match, 15);
  EXPECT_FALSE(ScienceSpinBox::isIntermediateValueHelper(5, 10, 12, &match));
  // Each number from 100 to 105 contains a 0; the match is 105 because the search runs down from
  // the maximum.
  EXPECT_TRUE(ScienceSpinBox::isIntermediateValueHelper(0, 100, 105, &match));
  EXPECT_EQ(match, 105);
  EXPECT_TRUE(ScienceSpinBox::isIntermediateValueHelper(-3, -20, -10, &match));
  EXPECT_EQ(match, -13);
}

TEST(ScienceSpinBoxDigitSearch, StopsAfter500001Numbers) {
  // Seven eights appear in no number from 999999999999 down to 999999499999; the search gives up
  // there and lets the text through.
  const qint64 max = 999999999999LL;
  qint64 match = 0;
  EXPECT_TRUE(ScienceSpinBox::isIntermediateValueHelper(8888888, 100000000000LL, max, &match));
  EXPECT_EQ(match, 8888888);
  // One number fewer in the range and the search ends without a find.
  EXPECT_FALSE(ScienceSpinBox::isIntermediateValueHelper(8888888, max - 499999, max, &match));
  // The full extremes of 64 bits do not overflow.
  EXPECT_TRUE(ScienceSpinBox::isIntermediateValueHelper(std::numeric_limits<qint64>::min(),
                                                        std::numeric_limits<qint64>::min(),
                                                        std::numeric_limits<qint64>::max(), &match));
}

} // namespace
