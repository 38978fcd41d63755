/*
 * Checks the conversion between ints and hexadecimal text in both directions, first by calling the
 * conversion and validation methods directly, then by typing into the box. Padding and letter case
 * affect the text written, while reading accepts either case.
 */
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include "tyk/qt/gui/widgets/HexSpinBox.h"

using tyk::qt::gui::widgets::HexSpinBox;

namespace {

TEST(HexSpinBoxTest, WritesPaddedHex) {
  struct Case {
    int width;
    bool upper;
    int value;
    const char* text;
  };
  // The width is a minimum: 171 is padded to "00AB" at width 4, while 4095 keeps all three digits
  // at width 1.
  const Case cases[] = {
      {2, false, 255, "ff"}, {4, true, 171, "00AB"}, {2, false, 10, "0a"}, {1, true, 4095, "FFF"}};
  for (const Case& c : cases) {
    HexSpinBox box;
    box.setTextWidth(c.width);
    box.setUpperCase(c.upper);
    EXPECT_EQ(box.textFromValue(c.value).toStdString(), c.text);
  }
}

TEST(HexSpinBoxTest, ShowsTheValueAfterTheNextUpdate) {
  HexSpinBox box;
  box.setTextWidth(4);
  box.setUpperCase(true);
  box.setValue(171);
  EXPECT_EQ(box.text().toStdString(), "00AB");
  EXPECT_EQ(box.property("textWidth").toInt(), 4);
}

TEST(HexSpinBoxTest, ValidatesAndReadsHex) {
  struct Case {
    const char* text;
    QValidator::State state;
    int value; // -1: the current value
  };
  // Validation and reading are separate: "80000000" is one above the largest int, yet its eight
  // digits are acceptable and it reads as 0. Text that is empty, too long or not hexadecimal
  // leaves the current 5 as the result.
  const Case cases[] = {{"1g", QValidator::Invalid, -1},
                        {"", QValidator::Intermediate, -1},
                        {"7fffffff", QValidator::Acceptable, 2147483647},
                        {"80000000", QValidator::Acceptable, 0},
                        {"Ab", QValidator::Acceptable, 171},
                        {"123456789", QValidator::Invalid, -1}};
  HexSpinBox box;
  box.setValue(5);
  for (const Case& c : cases) {
    QString text = c.text;
    int pos = 0;
    EXPECT_EQ(box.validate(text, pos), c.state) << c.text;
    EXPECT_EQ(box.valueFromText(c.text), c.value < 0 ? 5 : c.value) << c.text;
  }
}

TEST(HexSpinBoxTest, PrefixAndSuffixAreCutOff) {
  HexSpinBox box;
  box.setPrefix(QStringLiteral("0x"));
  box.setSuffix(QStringLiteral("h"));
  EXPECT_EQ(box.valueFromText(QStringLiteral("0x1fh")), 31);
}

TEST(HexSpinBoxTest, TypedHexIsInterpreted) {
  HexSpinBox box;
  box.selectAll();
  // Hexadecimal c8 is 12 * 16 + 8 = 200.
  QTest::keyClicks(&box, QStringLiteral("c8"));
  QTest::keyClick(&box, Qt::Key_Return);
  EXPECT_EQ(box.value(), 200);
}

} // namespace
