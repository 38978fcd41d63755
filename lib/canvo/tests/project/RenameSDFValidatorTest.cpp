/*
 * Checks which subprogram names the validator accepts and that it changes neither the text nor the
 * cursor. A table of names is judged against one list of names already taken, and a separate test
 * replaces that list. Each test builds its own validator, so no list carries over. The verdicts
 * used are Acceptable and Intermediate; in Qt the latter lets a field keep the text while it is
 * not yet valid.
 */
#include <QStringList>

#include <gtest/gtest.h>

#include "canvo/project/RenameSDFValidator.h"

namespace {

struct NameCase {
  // Becomes part of the test's name, so it must be unique and hold no blanks or signs.
  const char* name;
  const char* input;
  QValidator::State verdict;
};

class RenameSDFValidatorTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(RenameSDFValidatorTest, JudgesTheName) {
  canvo::project::RenameSDFValidator validator;
  validator.setInvalidNames({QStringLiteral("Count"), QStringLiteral("Double")});
  QString input = QString::fromUtf8(GetParam().input);
  // For the empty input this lies behind the end of the text, and it must still come back as 2.
  int pos = 2;
  EXPECT_EQ(GetParam().verdict, validator.validate(input, pos));
  EXPECT_EQ(2, pos) << "the cursor stays";
  EXPECT_EQ(QString::fromUtf8(GetParam().input), input) << "the text stays";
}

// Case matters twice: "nop" and "Count" are held back, while "Nop" and "count" pass. A blank is
// accepted inside a name but not at either end.
INSTANTIATE_TEST_SUITE_P(Names, RenameSDFValidatorTest,
                         ::testing::Values(NameCase{"Empty", "", QValidator::Intermediate},
                                           NameCase{"LeadingMinus", "-x", QValidator::Intermediate},
                                           NameCase{"LeadingBlank", " x", QValidator::Intermediate},
                                           NameCase{"TrailingBlank", "x ", QValidator::Intermediate},
                                           NameCase{"Nop", "nop", QValidator::Intermediate},
                                           NameCase{"Dot", "a.b", QValidator::Intermediate},
                                           NameCase{"Listed", "Count", QValidator::Intermediate},
                                           NameCase{"NewLine", "ab\n", QValidator::Intermediate},
                                           NameCase{"Umlaut", "Zähler", QValidator::Intermediate},
                                           NameCase{"Blank", "Motor control", QValidator::Acceptable},
                                           NameCase{"NopCapital", "Nop", QValidator::Acceptable},
                                           NameCase{"Bar", "a|b", QValidator::Acceptable},
                                           NameCase{"Signs", "#1_A-b", QValidator::Acceptable},
                                           NameCase{"ListedOtherCase", "count", QValidator::Acceptable}),
                         [](const ::testing::TestParamInfo<NameCase>& info) {
                           return std::string(info.param.name);
                         });

TEST(RenameSDFValidatorListTest, SetInvalidNamesReplacesTheList) {
  canvo::project::RenameSDFValidator validator(nullptr);
  QString name = QStringLiteral("Count");
  int pos = 0;
  validator.setInvalidNames({name});
  EXPECT_EQ(QValidator::Intermediate, validator.validate(name, pos));
  // The same name is judged again, so the changed verdict can only come from the new list.
  validator.setInvalidNames({QStringLiteral("Other")});
  EXPECT_EQ(QValidator::Acceptable, validator.validate(name, pos));
}

} // namespace
