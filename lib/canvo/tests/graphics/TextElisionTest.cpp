// The elision of texts to a width: the bisection gives exactly what the one-character-at-a-time
// loop gives, with a real text layout as the measure and with made-up measures.
#include <QFont>
#include <QTextDocument>

#include <gtest/gtest.h>

#include "canvo/graphics/TextElision.h"

using canvo::graphics::TextElision;

namespace {

// One row of the table: the text, the limit handed to both elision functions, and the name that
// ends up in the test's name. The width is in the unit of the measure, here the document's layout
// width.
struct ElisionCase {
  const char* name;
  QString text;
  double width;
};

class TextElisionTest : public ::testing::TestWithParam<ElisionCase> {};

// A document like the one of a text item, with the DejaVu font.
double documentWidth(QTextDocument& document, const QString& text) {
  // The call replaces the whole content and leaves the default font alone, so one document serves
  // all the measurements of a test.
  document.setPlainText(text);
  return document.idealWidth();
}

// Both functions get the same measure, so a different result can only come from the search. The
// answer is then checked against the widths themselves: dots at the end, an unchanged prefix
// before them, a fit, and no fit with one character more.
TEST_P(TextElisionTest, BisectionGivesTheLoopResult) {
  const ElisionCase& c = GetParam();
  QTextDocument document;
  document.setDefaultFont(QFont(QStringLiteral("DejaVu Sans"), 9));
  int loopLayouts = 0;
  int fastLayouts = 0;
  const QString byLoop = TextElision::elideByLoop(c.text, c.width, [&](const QString& t) {
    ++loopLayouts;
    return documentWidth(document, t);
  });
  const QString fast = TextElision::elide(c.text, c.width, [&](const QString& t) {
    ++fastLayouts;
    return documentWidth(document, t);
  });
  EXPECT_EQ(fast.toStdString(), byLoop.toStdString());
  if (documentWidth(document, c.text) <= c.width) {
    EXPECT_EQ(fast, c.text);
  } else {
    ASSERT_TRUE(fast.endsWith(QStringLiteral("...")));
    const int kept = fast.size() - 3;
    EXPECT_EQ(fast.left(kept), c.text.left(kept));
    // With nothing kept, the result is the bare dots even where they are wider than the limit, as
    // for NothingFits (2) and NegativeWidth (-10), so the width is checked only for a real prefix.
    if (kept > 0) {
      EXPECT_LE(documentWidth(document, fast), c.width);
    }
    // When all but the last character is kept, one more would be the whole text with dots added,
    // which is no shortening, so that case is left out.
    if (kept + 1 < c.text.size()) {
      EXPECT_GT(documentWidth(document, c.text.left(kept + 1) + "..."), c.width);
    }
  }
  // LongLatin has 28 * 40 = 1120 characters, which about eleven halvings narrow down to one
  // length; the limit leaves a few layouts for the ends. The direct calls of documentWidth above
  // do not count.
  if (c.text.size() > 100 && TextElision::hasMonotoneWidths(c.text)) {
    EXPECT_LT(fastLayouts, 16);
  }
}

const ElisionCase kCases[] = {
    {"Fits", "Step1", 71},
    {"Empty", "", 71},
    {"OneTooLong", "Init_the_robot_arm_now", 71},
    {"LongLatin", QString("move_forward_until_obstacle_").repeated(40), 71},
    {"WideLetters", "WWWWWWWWWWWWWWWWWWWW", 71},
    {"Narrow", "iiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiii", 71},
    {"NothingFits", "WWWW", 2},
    {"Condition", "sensor.distance < 0.25 && !bumper.pressed || timer > 10", 71},
    {"Cyrillic", QString::fromUtf8("Шаг_инициализации_робота"), 71},
    {"Cjk", QString::fromUtf8("初期化ステップの名前はとても長い"), 71},
    {"CombiningMarks", QString::fromUtf8("e\xcc\x81").repeated(12), 40},
    {"Arabic", QString::fromUtf8("خطوة_البداية_للروبوت_الطويلة"), 60},
    {"Hebrew", QString::fromUtf8("שלב_התחלה_ארוך_מאוד"), 60},
    {"LineBreak", "short\nand a much longer second line of the text", 71},
    {"Emoji",
     QString::fromUtf8("\xf0\x9f\x98\x80\xf0\x9f\x98\x80\xf0\x9f\x98\x80\xf0\x9f\x98\x80\xf0\x9f\x98\x80"
                       "\xf0\x9f\x98\x80\xf0\x9f\x98\x80"),
     40},
    {"NegativeWidth", "abc", -10},
};

// The row's name becomes part of the test's name, so it must be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Texts, TextElisionTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<ElisionCase>& info) { return info.param.name; });

TEST(TextElisionMeasureTest, NonMonotoneMeasureFallsBackToTheLoop) {
  // A measure under which a longer prefix can be narrower: the result must still be the loop's.
  const QString text = QString::fromUtf8("ab\xd9\x85\xd8\xb1"
                                         "cdefgh");
  // A string with U+0631 measures 1, any other ten per character, so a prefix gets narrower as
  // soon as it takes in that character.
  auto measure = [](const QString& t) { return t.contains(QChar(0x0631)) ? 1.0 : 10.0 * t.size(); };
  EXPECT_EQ(TextElision::elide(text, 20, measure), TextElision::elideByLoop(text, 20, measure));
}

TEST(TextElisionMeasureTest, MonotoneClassification) {
  EXPECT_TRUE(TextElision::hasMonotoneWidths("Step_1 (x > 2)"));
  // With a line break the dots move to the second line: "short..." is wider than "short" above
  // "a...", so a longer prefix can measure less.
  EXPECT_FALSE(TextElision::hasMonotoneWidths("a\nb"));
  EXPECT_FALSE(TextElision::hasMonotoneWidths(QString::fromUtf8("e\xcc\x81")));
  EXPECT_FALSE(TextElision::hasMonotoneWidths(QString::fromUtf8("\xd8\xb1")));
  EXPECT_FALSE(TextElision::hasMonotoneWidths(QString::fromUtf8("\xf0\x9f\x98\x80")));
  EXPECT_FALSE(TextElision::hasMonotoneWidths(QString::fromUtf8("a\xe2\x80\x8d")));
}

TEST(TextElisionMeasureTest, LinearMeasureKeepsTheLongestFittingPrefix) {
  auto measure = [](const QString& t) { return 5.0 * t.size(); };
  // "abcd..." is 35 wide; "abcde..." 40.
  EXPECT_EQ(TextElision::elide("abcdefghij", 35, measure), "abcd...");
  // Ten characters measure exactly 50: a width equal to the limit still fits.
  EXPECT_EQ(TextElision::elide("abcdefghij", 50, measure), "abcdefghij");
  // The dots alone measure 15, more than 3, and are returned all the same.
  EXPECT_EQ(TextElision::elide("abcdefghij", 3, measure), "...");
  // Six characters and the dots measure 45; seven would measure 50, just over 49.9.
  EXPECT_EQ(TextElision::elide("abcdefghij", 49.9, measure), "abcdef...");
}

} // namespace
