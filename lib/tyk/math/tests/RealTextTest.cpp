/*
 * Runs readReal over a table of texts and checks the failure state, the value with its sign, and
 * where in the stream reading stopped.
 */
#include <cmath>
#include <iterator>
#include <limits>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "tyk/math/RealText.h"

using tyk::math::readReal;

namespace {

TEST(RealTextTest, ReadRealReadsNumbersAndTheWordsOfNonFiniteValues) {
  const float inf = std::numeric_limits<float>::infinity();
  // A sign is put back when no word follows it, so "-2e3" is parsed as an ordinary number. A word
  // is consumed up to the first non-letter, which leaves the closing parenthesis for the vector
  // reader.
  struct Case {
    const char* text;
    bool fails;
    float value; // NaN: a NaN of the sign given by negative
    bool negative;
    const char* rest; // what follows the real in the stream
  } cases[] = {
      {"1.5)", false, 1.5f, false, ")"},
      {"  -2e3 x", false, -2000.0f, true, " x"},
      {"+7", false, 7.0f, false, ""},
      {"nan)", false, NAN, false, ")"},
      {"-nan)", false, NAN, true, ")"},
      {"NaN", false, NAN, false, ""},
      {"inf)", false, inf, false, ")"},
      {"-inf", false, -inf, true, ""},
      {"+Infinity)", false, inf, false, ")"},
      {"-x", true, 0.0f, false, "x"},
      {"nonsense)", true, 0.0f, false, ")"},
      {"n", true, 0.0f, false, ""},
      {"", true, 0.0f, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::istringstream is(c.text);
    float x = 99.0f;
    readReal(is, x);
    EXPECT_EQ(c.fails, is.fail());
    if (c.fails) {
      continue;
    }
    // NaN never equals itself, so it needs its own test; signbit below then tells "-nan" from
    // "nan".
    if (std::isnan(c.value)) {
      EXPECT_TRUE(std::isnan(x));
    } else {
      EXPECT_EQ(c.value, x);
    }
    EXPECT_EQ(c.negative, std::signbit(x));
    is.clear();
    // The buffer iterator keeps white space, which the expected " x" relies on.
    std::string rest(std::istreambuf_iterator<char>(is), {});
    EXPECT_EQ(c.rest, rest);
  }
}

} // namespace
