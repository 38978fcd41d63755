// Typed value texts read as a variable's type: the cleaning of pose and vector texts, the C locale,
// and refusals.
#include <gtest/gtest.h>

#include "canvo/project/GlobalVariable.h"
#include "canvo/variablemanager/ValueText.h"
#include "tyk/navigation/Pose.h"

using canvo::variablemanager::valueFromText;

namespace {

struct TextCase {
  const char* name;
  const char* type;
  const char* text;
  /// The read value's display text; null for a refusal.
  const char* shown;
};

class ValueTextTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(ValueTextTest, ReadsOrRefuses) {
  const TextCase& c = GetParam();
  // Starts as true, so a refusal passes only if the reader really clears it.
  bool ok = true;
  const auto value = valueFromText(c.type, QString::fromUtf8(c.text), &ok);
  EXPECT_EQ(ok, c.shown != nullptr);
  if (c.shown) {
    EXPECT_EQ(canvo::project::GlobalVariable::valueText(c.type, value), QString::fromUtf8(c.shown));
  } else {
    EXPECT_TRUE(value.isEmpty());
  }
}

// Parentheses are dropped wherever they stand, so "((1 2) 90)" reads as "1 2 90" and an unclosed
// one does no harm. Blank texts depend on the type: a pose becomes "0 0", a float vector stays
// empty and a float is refused. 1e99 lies beyond the largest float, about 3.4e38, and 32768 is one
// more than int16 holds.
const TextCase kTexts[] = {
    {"PoseBlanksAndParentheses", "pose", "(1,5 2 90)", "1.5 2 90"},
    {"PoseNested", "pose", "((1 2) 90)", "1 2 90"},
    {"PoseBlankIsNull", "pose", "  ", "0 0"},
    {"PoseInfinityRefused", "pose", "inf 2", nullptr},
    {"PoseOverflowRefused", "pose", "1e99 2", nullptr},
    {"VectorEmpty", "floatvector", "", ""},
    {"VectorCommas", "floatvector", "1,5 2,5", "1.5 2.5"},
    {"VectorOpenParenthesisOnly", "floatvector", "(1 2", "1 2"},
    {"FloatComma", "float", "1,5", nullptr},
    {"FloatBlank", "float", "", nullptr},
    {"Int16Beyond", "int16", "32768", nullptr},
    {"Int16Lowest", "int16", "-32768", "-32768"},
    {"UnknownType", "no such type", "1", nullptr},
    {"BoolWord", "bool", "true", "true"},
    {"BoolOther", "bool", "maybe", nullptr},
};
INSTANTIATE_TEST_SUITE_P(Texts, ValueTextTest, ::testing::ValuesIn(kTexts),
                         [](const ::testing::TestParamInfo<TextCase>& info) { return info.param.name; });

TEST(PoseTextTest, CheckedReaderKeepsTheOrientationOptional) {
  bool ok = false;
  const auto pose = tyk::navigation::poseFromFriendlyString("1.5 -2", &ok);
  EXPECT_TRUE(ok);
  EXPECT_FLOAT_EQ(pose.x(), 1.5f);
  EXPECT_FLOAT_EQ(pose.y(), -2.0f);
  // Two numbers are a complete pose whose orientation stays unset; it is not filled in as 0.
  EXPECT_FALSE(pose.hasValidOrientation());
  // The flag is still true from the first call, so the reader has to clear it. Three good numbers
  // don't excuse the text left over behind them.
  tyk::navigation::poseFromFriendlyString("1 2 3 junk", &ok);
  EXPECT_FALSE(ok);
}

} // namespace
