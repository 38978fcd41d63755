// The chart editor's help page, in each language, on writing a condition: every condition it shows
// parses (with the global variables its examples read), the one it calls refused is refused, each
// number it shows is read as one, and every operator it names is used by an example that parses.
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ConditionFixture.h"

namespace exprtest {
namespace {

// Reads one section of a help page, takes the texts in backticks and sorts them into numbers,
// decimal commas, conditions and operators. Each kind is then held against the parser, with the
// globals set up first so that the examples can resolve their names. The test runs once for each
// language, so a page whose examples drift from the grammar fails under its own name.
struct HelpPage {
  const char* name;
  const char* file;
  const char* section;
};

void PrintTo(const HelpPage& page, std::ostream* out) { *out << page.file; }

class HelpConditionsTest : public ConditionFixture, public ::testing::WithParamInterface<HelpPage> {
protected:
  void SetUp() override {
    ConditionFixture::SetUp();
    global("dist", "float", "0");
    // Besides serving the examples, t is the left side the test puts before each bare number, as
    // in "t >= 1.5".
    global("t", "float", "0");
    global("done", "bool", "0");
  }

  /// The texts in backticks of the page's section, its lines joined.
  static std::vector<std::string> examples(const HelpPage& page) {
    std::ifstream in(page.file);
    std::stringstream whole;
    whole << in.rdbuf();
    // Line breaks become spaces so that a quoted text wrapped over two lines is found whole; only
    // a break before "section " is kept, because it marks where a section ends.
    std::string text = std::regex_replace(whole.str(), std::regex("\n(?!section )"), " ");
    const std::string start = std::string("section ") + page.section + ":";
    const std::size_t from = text.find(start);
    // A file that cannot be opened leaves the text empty and ends here too; the size check in the
    // test then reports both.
    if (from == std::string::npos) {
      return {};
    }
    const std::size_t to = text.find("\nsection ", from);
    // The last section has no heading after it and runs to the end of the text.
    text = text.substr(from, to == std::string::npos ? std::string::npos : to - from);
    std::vector<std::string> found;
    const std::regex quoted("`([^`]+)`");
    for (std::sregex_iterator it(text.begin(), text.end(), quoted), end; it != end; ++it) {
      found.push_back((*it)[1].str());
    }
    return found;
  }
};

TEST_P(HelpConditionsTest, EveryConditionShownParsesAndEveryOperatorNamedHasAnExample) {
  const std::vector<std::string> shown = examples(GetParam());
  ASSERT_GE(shown.size(), 10U) << "no section \"" << GetParam().section << "\" in " << GetParam().file;
  const std::regex number("[0-9]+(\\.[0-9]+)?");
  const std::regex decimalComma("[0-9]+,[0-9]+");
  std::vector<std::string> operators;
  std::vector<std::string> conditions;
  for (const std::string& text : shown) {
    // The order matters: "1.5" and "1,5" contain digits and would otherwise be taken for
    // conditions. What holds no letter or digit, such as "&&", is an operator.
    if (std::regex_match(text, number)) {
      EXPECT_NE("null", describe(parse("t >= " + text))) << text << " is no number";
    } else if (std::regex_match(text, decimalComma)) {
      EXPECT_EQ("null", describe(parse("t >= " + text))) << text << " is called refused";
    } else if (std::regex_search(text, std::regex("[A-Za-z0-9]"))) {
      conditions.push_back(text);
    } else {
      operators.push_back(text);
    }
  }
  for (const std::string& condition : conditions) {
    if (condition == "done == true") {
      EXPECT_EQ("null", describe(parse(condition))) << "called refused";
    } else {
      EXPECT_NE("null", describe(parse(condition))) << condition;
    }
  }
  EXPECT_GE(operators.size(), 13U) << "the comparisons, && || ! and the arithmetic";
  for (const std::string& op : operators) {
    bool used = false;
    for (const std::string& condition : conditions) {
      // This is a substring search, so an example with "<=" also counts as a use of "<". The
      // refused condition is left out because it proves nothing about "==".
      used = used || (condition != "done == true" && condition.find(op) != std::string::npos);
    }
    EXPECT_TRUE(used) << "no example for " << op;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Languages, HelpConditionsTest,
    ::testing::Values(HelpPage{"English", HELP_SFC_DIR "/help.txt", "Writing a condition"},
                      HelpPage{"German", HELP_SFC_DIR "/help_de.txt", "Eine Bedingung schreiben"}),
    [](const ::testing::TestParamInfo<HelpPage>& info) { return std::string(info.param.name); });

} // namespace
} // namespace exprtest
