/*
 * Checks the text forms of the core values in both directions: the parenthesised stream form, the
 * plain form for display, numbers that read back exactly, string lists and the Qt debug output.
 * Several readers handle bad text differently, so the tables state both the reported success and
 * the value left behind. TextForms.h comes first so that the preprocessor check sees only what it
 * includes.
 */
#include "tyk/core/TextForms.h"

// The value headers above must not pull in Qt (its keyword macros clash with
// code that uses the names signals, slots or emit).
#if defined(QT_VERSION) || defined(signals) || defined(slots) || defined(emit)
#error "TextForms.h and the headers it includes pull in Qt"
#endif

#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "TestValues.h"

#include <QString>

#include "tyk/core/TextFormsDebug.h"

using namespace tyk::core;

namespace {
template <class T> std::string streamed(const T& value) {
  std::ostringstream os;
  os << value;
  return os.str();
}
} // namespace

TEST(TextForms, StreamForm) {
  EXPECT_EQ(streamed(ints({1, 2, 3})), "(1 2 3)");
  EXPECT_EQ(streamed(ints({})), "()");
  EXPECT_EQ(streamed(floats({0.5f, 2})), "(0.5 2)");

  struct Case {
    const char* text;
    bool failed;
    Vector<int> appended;
  };
  // A failed read may still leave elements behind: "(1 x 3)" keeps the 1 and a 0 for the
  // unreadable x, then stops. A missing closing parenthesis is accepted, a missing opening one is
  // not.
  const Case cases[] = {
      {"1 2 3", true, ints({})},       {"( 1   2 )", false, ints({1, 2})},
      {"(1 x 3)", true, ints({1, 0})}, {"(4 5", false, ints({4, 5})},
      {"()", false, ints({})},
  };
  for (const Case& c : cases) {
    std::istringstream is(c.text);
    Vector<int> v;
    is >> v;
    EXPECT_EQ(is.fail(), c.failed) << c.text;
    EXPECT_EQ(v, c.appended) << c.text;
  }
}

TEST(TextForms, FriendlyForm) {
  // Numbers here have the stream's default six significant digits, so a million turns into 1e+06.
  EXPECT_EQ(vectorToFriendlyString(floats({0.5f, 1000000.0f})), "0.5 1e+06");
  EXPECT_EQ(vectorToFriendlyString(floats({1, 2.5f, 3})), "1 2.5 3");
  EXPECT_EQ(vectorToFriendlyString(floats({})), "");

  // The tolerant reader, kept for display paths.
  EXPECT_EQ(vectorFromFriendlyString<float>("1 2.5 3"), floats({1, 2.5f, 3}));
  EXPECT_EQ(vectorFromFriendlyString<float>(" 4 "), floats({4}));
  EXPECT_EQ(vectorFromFriendlyString<float>("  "), floats({}));
  // The x becomes 0 and reading stops there, so the 3 is lost.
  EXPECT_EQ(vectorFromFriendlyString<float>("1 x 3"), floats({1, 0}));

  // The checked reader for text that is stored: nothing is made up.
  struct Case {
    const char* text;
    bool ok;
    Vector<float> value;
  };
  const Case cases[] = {
      {"1 2.5 3", true, floats({1, 2.5f, 3})},
      {" 4 ", true, floats({4})},
      {"", true, floats({})},
      {"1 x 3", false, floats({})},
      {"1x 3", false, floats({})},
      {"1 (2)", false, floats({})},
  };
  for (const Case& c : cases) {
    // Starts as the opposite of the expected result, so a reader that never sets the flag fails
    // the test.
    bool ok = !c.ok;
    Vector<float> v = vectorFromFriendlyString<float>(std::string(c.text), &ok);
    EXPECT_EQ(ok, c.ok) << c.text;
    EXPECT_EQ(v, c.value) << c.text;
  }
}

TEST(TextForms, RoundTripNumbers) {
  struct Case {
    float value;
    const char* text;
  };
  // The text is short yet still names the same float: 0.1f gives "0.1" and not the longer digits
  // of its exact value.
  const Case cases[] = {{0.1f, "0.1"}, {1e6f, "1e+06"}, {100.0f, "100"}, {-2.5f, "-2.5"}, {1e-5f, "1e-05"}};
  for (const Case& c : cases) {
    EXPECT_EQ(toRoundTripString(c.value), c.text);
  }
  // 123456.79 needs eight digits; six would give 123457 and read back as another float.
  EXPECT_EQ(vectorToString(floats({0.1f, 123456.79f})), "(0.1 123456.79)");
  bool ok = false;
  EXPECT_EQ(vectorFromString<float>("(0.1 123456.79)", &ok), floats({0.1f, 123456.79f}));
  EXPECT_TRUE(ok);
}

TEST(TextForms, NumberReader) {
  EXPECT_EQ(fromString<unsigned int>("42", std::dec), 42u);
  // Leading blanks are skipped and text after the number is ignored; only text without a leading
  // number throws.
  EXPECT_EQ(fromString<unsigned int>(" 7abc", std::dec), 7u);
  EXPECT_EQ(fromString<unsigned int>("ff", std::hex), 255u);
  for (const char* bad : {"abc", ""}) {
    try {
      fromString<unsigned int>(bad, std::dec);
      ADD_FAILURE() << "\"" << bad << "\" read";
    } catch (const Exception& e) {
      EXPECT_STREQ(e.what(), "Bad conversion");
      EXPECT_EQ(e.getMessage(), "Bad conversion");
    }
  }
}

TEST(TextForms, RecordsAndStringLists) {
  EXPECT_EQ(toStdString(Line(1, 2, 3, 4)), "1;2;3;4");

  StringList l;
  l << "a b"
    << "\"q\"";
  // The element with quotes makes this round trip depend on escaping.
  const std::string text = toString(l);
  EXPECT_TRUE(stringListFromString(text) == l) << text;
  EXPECT_TRUE(stringListFromString("()").isEmpty());
  bool ok = true;
  StringList::fromString("(\"open", &ok);
  EXPECT_FALSE(ok);

  // Empty fields are kept, so two commas in a row give an empty middle part, and splitting an
  // empty text gives one part instead of none.
  StringList parts = split("a,,b", ',');
  ASSERT_EQ(parts.size(), 3);
  EXPECT_EQ(parts.at(1), "");
  parts = split("x::y::z", "::");
  ASSERT_EQ(parts.size(), 3);
  EXPECT_EQ(parts.at(2), "z");
  EXPECT_EQ(split("", ',').size(), 1);
}

TEST(TextForms, DebugPrinters) {
  QString out;
  {
    QDebug dbg(&out);
    // The top byte is alpha and is printed last: 80 FF 40 20 in hex gives red 255, green 64, blue
    // 32, alpha 128.
    dbg << Color(0x80FF4020u);
  }
  EXPECT_EQ(out.trimmed().toStdString(), "(255, 64, 32, 128)");
  out.clear();
  {
    QDebug dbg(&out);
    dbg << Point(3, -4);
  }
  EXPECT_EQ(out.trimmed().toStdString(), "(3, -4)");
  out.clear();
  {
    QDebug dbg(&out);
    dbg << Circle(Point(1, 2), 2.5f);
  }
  // The last group is the circle's own colour, all zeros when none was set; the centre prints
  // without its colour.
  EXPECT_EQ(out.trimmed().toStdString(), "((1, 2) ,  2.5 (0, 0, 0, 0) )");
}
