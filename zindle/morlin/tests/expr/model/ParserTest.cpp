// The condition parser: grammar, precedence, lexical rules, name resolution, types and messages.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../../model/ModelTestSupport.h"
#include "ConditionFixture.h"
#include "morlin/expr/model/Parser.h"
#include "tessil/Log.h"
#include "morlin/tests/CaseName.h"

namespace exprtest {
namespace {

using morlin::expr::model::Parser;

// Feeds condition texts to the parser and checks four results: the tree, the variables it resolves
// to, the warnings logged and the diagnosis given for a refused text. The fixture declares globals
// of several types, and the tables of texts are resolved against them. The grammar and type tables
// serve twice: once for the parse itself, and once to check that a diagnosis appears exactly where
// no tree comes out. The remaining tests cover hidden names, sharing, sums on their own and the
// nesting limit.
class ParserTest : public ConditionFixture {
protected:
  void SetUp() override {
    ConditionFixture::SetUp();
    // trueCount begins with a literal's spelling, so it resolves only if the lexer reads the whole
    // word before deciding that it is a literal.
    for (const char* name : {"a", "b", "c", "x", "speed", "trueCount", "ready"}) {
      global(name, "float", "0");
    }
    // These names resemble the literals: false_alarm starts with one, TRUE and False differ only
    // in case. All must be read as variables.
    for (const char* name : {"flag", "false_alarm", "TRUE", "False"}) {
      global(name, "bool", "0");
    }
    global("count", "int32", "0");
    global("u", "uint32", "0");
    global("d", "double", "0");
    global("s", "string", "text");
    // The type here is spelled "int", not "int32". The type table expects "n > 0" to be refused,
    // while "count != 0" on an int32 parses.
    global("n", "int", "0");
  }
};

struct ParseCase {
  const char* text;
  const char* tree; // "null": no tree
};

// GoogleTest finds this by argument-dependent lookup and prints the text in failures instead of
// the bytes of the struct.
void PrintTo(const ParseCase& c, std::ostream* out) { *out << "\"" << c.text << "\""; }

class ParserGrammarTest : public ParserTest, public ::testing::WithParamInterface<ParseCase> {};

TEST_P(ParserGrammarTest, Parses) {
  // The tree is written in prefix form with its operands in order and numbers marked by #, so
  // grouping that the text leaves implicit becomes visible.
  EXPECT_EQ(GetParam().tree, describe(parse(GetParam().text))) << GetParam().text;
}

// Equal operators group to the left: "a - b - c > 0" gives Sub(Sub(a,b),c), not a - (b - c). A !
// reaches over a whole comparison but stops at &&, so "! a < b" is Not(Less(a,b)) and "!a && b" is
// And(Not(a),b). Spaces and tabs are blanks, line breaks are not. The largest whole number is
// 4294967295, shown as 4294967296 because that is the nearest float; 4294967296 itself is refused,
// though 4294967296.5 with its point is read.
const ParseCase grammarCases[] = {
    // Literals and names.
    {"false", "false"},
    {"true", "true"},
    {"(true)", "true"},
    {"!false", "Not(false)"},
    {"  ready  ", "ready"},
    {"\tready", "ready"},
    {"ready\n", "null"},
    {"ready\r", "null"},
    {"ready \t \t", "ready"},
    {"ready\n ", "null"},
    {"trueCount > 3", "Greater(trueCount,#3)"},
    {"false_alarm", "false_alarm"},
    {"TRUE", "TRUE"},
    {"False", "False"},
    {"true == x", "null"},
    {"x == true", "null"}, // looks for a variable named true
    // Comparisons and their lexemes.
    {"x<3", "Less(x,#3)"},
    {"x < 3", "Less(x,#3)"},
    {"x <= 3", "LessEqual(x,#3)"},
    {"x < = 3", "null"},
    {"x = 3", "null"},
    {"x == 3", "Equal(x,#3)"},
    {"x != 3", "Inequal(x,#3)"},
    {"x >= 3", "GreaterEqual(x,#3)"},
    {"x > 3", "Greater(x,#3)"},
    {"x > = 3", "null"},
    {"x = = 3", "null"},
    {"a < b < c", "null"},
    {"(a && b) == c", "null"},
    {"a + 1", "null"},
    // Precedence and grouping.
    {"a && b || c", "Or(And(a,b),c)"},
    {"a || b && c", "Or(a,And(b,c))"},
    {"a || b || c", "Or(Or(a,b),c)"},
    {"a && b && c", "And(And(a,b),c)"},
    {"!a && b", "And(Not(a),b)"},
    {"! a < b", "Not(Less(a,b))"},
    {"!!a", "Not(Not(a))"},
    {"a - b - c > 0", "Greater(Sub(Sub(a,b),c),#0)"},
    {"a - - b > 0", "Greater(Sub(a,UnaryMinus(b)),#0)"},
    {"--a > 0", "Greater(UnaryMinus(UnaryMinus(a)),#0)"},
    {"x > -2", "Greater(x,UnaryMinus(#2))"},
    {"a + b * c < 3", "Less(Add(a,Mult(b,c)),#3)"},
    {"(a + b) * c < 3", "Less(Mult(Add(a,b),c),#3)"},
    {"a / b % c == a * b", "Equal(Mod(Div(a,b),c),Mult(a,b))"},
    {"a * (b / c) == 0", "Equal(Mult(a,Div(b,c)),#0)"},
    {"(a < b) || (b < c)", "Or(Less(a,b),Less(b,c))"},
    {"((ready))", "ready"},
    {"((a + b)) > 0", "Greater(Add(a,b),#0)"},
    // Numbers.
    // A condition is code: a decimal comma is no number (the diagnosis says to write a point).
    {"x >= 1,5", "null"},
    {"x >= 1.5.2", "null"},
    {"x >= 1.5", "GreaterEqual(x,#1.5)"},
    {"x > .5", "Greater(x,#0.5)"},
    {"x > 5.", "null"},
    {"x > 1e3", "null"},
    {"x > 4294967295", "Greater(x,#4294967296)"},
    {"x > 4294967296", "null"},
    {"x > 4294967296.5", "Greater(x,#4294967296)"},
    {"x > +5", "null"},
    {"x > 1 .5", "null"},
    // Broken texts.
    {"", "null"},
    {"   ", "null"},
    {"\t \t", "null"},
    {"a &&", "null"},
    {"a ||", "null"},
    {"(a", "null"},
    {"a)", "null"},
    {"()", "null"},
    {"a & b", "null"},
    {"a and b", "null"},
    {"x ** 2 > 0", "null"},
    {"x ^ 2 > 0", "null"},
    {"a.b", "null"},
    {"grüße", "null"},
    {"a\x01", "null"},
};

INSTANTIATE_TEST_SUITE_P(Texts, ParserGrammarTest, ::testing::ValuesIn(grammarCases),
                         [](const ::testing::TestParamInfo<ParseCase>& info) {
                           // GoogleTest needs unique names without blanks or operators, and these
                           // texts are full of both, so the index goes into the name along with
                           // the text.
                           return caseName(info.index, info.param.text);
                         });

struct TypeCase {
  const char* text;
  bool parses;
};

void PrintTo(const TypeCase& c, std::ostream* out) { *out << "\"" << c.text << "\""; }

class ParserTypeTest : public ParserTest, public ::testing::WithParamInterface<TypeCase> {};

TEST_P(ParserTypeTest, ChecksTheTypeAtItsPlace) {
  EXPECT_EQ(GetParam().parses, static_cast<bool>(parse(GetParam().text))) << GetParam().text;
}

// Whether a type fits depends on where the name stands. A bool or float may stand alone as a truth
// value; an int32 or double may not, but can be compared with a number. A bool cannot be compared,
// and a string fits in neither place. A row here is also run through the diagnosis, which must be
// empty exactly when the row says true.
const TypeCase typeCases[] = {
    {"flag", true},     {"flag == 1", false},   {"flag && ready", true},
    {"count", false},   {"count != 0", true},   {"speed", true},
    {"d", false},       {"d > 0", true},        {"u > 0", true},
    {"s", false},       {"s == 1", false},      {"n > 0", false},
    {"unknown", false}, {"unknown > 0", false},
};

INSTANTIATE_TEST_SUITE_P(Names, ParserTypeTest, ::testing::ValuesIn(typeCases),
                         [](const ::testing::TestParamInfo<TypeCase>& info) {
                           return caseName(info.index, info.param.text);
                         });

TEST_F(ParserTest, InterfaceNamesHideGlobals) {
  // This has the same name as a float global from SetUp. Either variable would let "ready" parse,
  // so only the pointer comparison below shows which one was chosen.
  const morlin::model::VariablePtr hidden = interface("ready", "bool", "1");
  const morlin::expr::model::BooleanExpressionPtr expression = parse("ready");
  ASSERT_TRUE(expression);
  EXPECT_EQ(hidden.get(), Parser::resolveVariable("ready", *globals, *interfaces));
  EXPECT_NE(globals->interfaces().at("ready").get(), Parser::resolveVariable("ready", *globals, *interfaces));
  // A name found in neither set gives null rather than an exception.
  EXPECT_EQ(nullptr, Parser::resolveVariable("nothing", *globals, *interfaces));
}

TEST_F(ParserTest, ResolvedVariablesAreSharedNotCopied) {
  const morlin::model::VariablePtr a = globals->interfaces().at("a");
  // Taken after the local pointer a exists, so that holder is already counted. The one extra
  // holder expected later is the tree, which must still be alive at that point; a copied variable
  // would leave the count unchanged.
  const long before = a.use_count();
  const morlin::expr::model::BooleanExpressionPtr expression = parse("a > 1");
  ASSERT_TRUE(expression);
  EXPECT_EQ(before + 1, a.use_count());
}

TEST_F(ParserTest, TheArithmeticEntryParsesOneSum) {
  EXPECT_EQ("Sub(Sub(a,b),c)", describe(parseArith("a - b - c")));
  EXPECT_EQ("Mult(Add(a,#1),#2)", describe(parseArith("(a + 1) * 2")));
  // The sum has to use up the whole text: after "a" the "<" is left over, so there is no tree.
  EXPECT_EQ("null", describe(parseArith("a < b")));
  EXPECT_EQ("null", describe(parseArith("ready && a")));
  EXPECT_EQ("null", describe(parseArith("unknown + 1")));
  EXPECT_EQ("null", describe(parseArith("")));
}

struct MessageCase {
  const char* text;
  const char* message; // empty: nothing logged without quiet either
};

void PrintTo(const MessageCase& c, std::ostream* out) { *out << "\"" << c.text << "\""; }

class ParserMessageTest : public ParserTest, public ::testing::WithParamInterface<MessageCase> {};

TEST_P(ParserMessageTest, WarnsOnlyWithoutQuiet) {
  {
    // The inner block ends this capture before the next begins, so the quiet run and the warning
    // run are judged apart.
    modeltest::LogCapture log;
    EXPECT_FALSE(parse(GetParam().text, true));
    EXPECT_TRUE(log.messages().empty());
  }
  modeltest::LogCapture log;
  EXPECT_FALSE(parse(GetParam().text, false));
  const std::vector<modeltest::LogCapture::Message> messages = log.messages();
  // An empty message marks a syntax error, which gives no tree and logs nothing even without
  // quiet.
  if (std::string(GetParam().message).empty()) {
    EXPECT_TRUE(messages.empty());
    return;
  }
  // One failure logs one warning, even where two names are unknown, as in "p && q".
  ASSERT_EQ(1u, messages.size());
  EXPECT_EQ(tessil::Log::VerbosityWarning, messages[0].first);
  EXPECT_EQ(GetParam().message, log.texts().at(0));
}

// The right operand is judged first, and the first failure ends the matter. So "p && q" names q,
// "p && count" reports the type of count although p is unknown, and "count && p" names p. Changing
// the order in which operands are built would change these messages.
const MessageCase messageCases[] = {
    {"speedy",
     "The variable \"speedy\", which was used as part of a transition condition, could not be resolved."},
    {"p && q",
     "The variable \"q\", which was used as part of a transition condition, could not be resolved."},
    {"p > q", "The variable \"q\", which was used as part of a transition condition, could not be resolved."},
    {"q + flag > p",
     "The variable \"p\", which was used as part of a transition condition, could not be resolved."},
    {"count", "Type mismatch."},
    {"flag > 0", "Type mismatch."},
    {"count && p",
     "The variable \"p\", which was used as part of a transition condition, could not be resolved."},
    {"p && count", "Type mismatch."},
    {"(a", ""},
    {"", ""},
};

INSTANTIATE_TEST_SUITE_P(Failures, ParserMessageTest, ::testing::ValuesIn(messageCases),
                         [](const ::testing::TestParamInfo<MessageCase>& info) {
                           return caseName(info.index, info.param.text);
                         });

TEST_F(ParserTest, ANumberWithADecimalCommaGivesNoConditionAndNoConversionWarning) {
  modeltest::LogCapture log;
  EXPECT_EQ("null", describe(parse("x >= 1,5")));
  EXPECT_FALSE(log.contains("Unable to convert value \"1,5\" to type \"float\"!"));
}

TEST_F(ParserTest, DeepNestingIsRefusedNotOverflowed) {
  // Parentheses, ! and unary minus can each nest without end, so each is tried by itself.
  // Recursion that followed 100000 levels could exhaust the stack, so the parser has to give up at
  // a bound and return no tree.
  const std::string deep = std::string(100000, '(') + "ready" + std::string(100000, ')');
  EXPECT_FALSE(parse(deep));
  EXPECT_FALSE(parse(std::string(100000, '!') + "ready"));
  EXPECT_FALSE(parse("x > " + std::string(100000, '-') + "1"));
  // A long flat chain is refused as well: its tree would nest as deep as it is long.
  std::string chain = "x";
  // Sums group to the left, so x + x + x is Add(Add(x,x),x) and each further term puts the tree
  // one level deeper.
  for (int i = 0; i < 5000; ++i) {
    chain += " + x";
  }
  EXPECT_FALSE(parse(chain + " > 0"));
  // Written conditions stay well inside the limits.
  EXPECT_TRUE(parse(std::string(20, '(') + "ready" + std::string(20, ')')));
  // Twenty levels lie well under the bound of 64 that the refusal message names.
  EXPECT_TRUE(parse(std::string(20, '!') + "ready"));
}

TEST_F(ParserTest, ARefusalIsWarnedUnlessQuiet) {
  // One sign more than maxNesting is the smallest count over the bound: 65 where the limit is 64.
  const std::string text = "x > " + std::string(Parser::maxNesting + 1, '-') + "1";
  // The refusal is worked out from the text alone, without any variables. Its message quotes just
  // the beginning of a long text, followed by dots.
  const std::string why = Parser::refusal(util::XmlString(text));
  EXPECT_EQ("The transition condition \"x > ------------------------------------...\" is nested more than 64 "
            "levels deep and will never hold.",
            why);
  {
    modeltest::LogCapture log;
    EXPECT_FALSE(parse(text, true));
    EXPECT_TRUE(log.messages().empty());
  }
  modeltest::LogCapture log;
  EXPECT_FALSE(parse(text, false));
  ASSERT_EQ(1u, log.messages().size());
  EXPECT_EQ(tessil::Log::VerbosityWarning, log.messages()[0].first);
  // The logged warning must be the same string that refusal returns, so the two cannot drift apart
  // in wording.
  EXPECT_EQ(why, log.texts()[0]);
  EXPECT_EQ("", Parser::refusal(util::XmlString("x > -1"))) << "within the bounds";
}

// Every text the parser refuses gets a reason, and none that it accepts.
TEST_F(ParserTest, DiagnosesExactlyTheTextsThatGiveNoCondition) {
  for (const ParseCase& c : grammarCases) {
    const std::string why = Parser::diagnose(util::XmlString(c.text), *globals, *interfaces);
    // The tree is wrapped in a std::string because comparing two char pointers would compare
    // addresses. Both sides are then truth values: "null" must go with a reason, and a tree with
    // an empty one.
    EXPECT_EQ(std::string(c.tree) == "null", !why.empty()) << "\"" << c.text << "\": " << why;
  }
  for (const TypeCase& c : typeCases) {
    const std::string why = Parser::diagnose(util::XmlString(c.text), *globals, *interfaces);
    // Here the sense is the other way round: a row that parses must give an empty reason.
    EXPECT_EQ(c.parses, why.empty()) << "\"" << c.text << "\": " << why;
  }
}

// An empty why stands for a text that is accepted.
struct DiagnosisCase {
  const char* text;
  const char* why;
};

void PrintTo(const DiagnosisCase& c, std::ostream* out) { *out << "\"" << c.text << "\""; }

class ParserDiagnosisTest : public ParserTest, public ::testing::WithParamInterface<DiagnosisCase> {};

TEST_P(ParserDiagnosisTest, NamesTheFaultAndItsColumn) {
  // Columns count from 1. In "ready && !d" the name d stands at column 11, after five letters, a
  // blank, two signs, a blank and the !.
  EXPECT_EQ(GetParam().why, Parser::diagnose(util::XmlString(GetParam().text), *globals, *interfaces));
}

// When something is missing, the column is that of the operator or bracket left waiting, not the
// end of the text: "x >= " points to column 3. Size is judged by value, not by digits, so
// 04294967295 with its leading zero is still within the limit. A comma number gets a corrected
// spelling only when one replacement mends it: "1,5" suggests 1.5, while "1,5,2" gets the general
// rule. "5e" is told as a bad number, but in "5else" the 5 stands and "else" is the stray word.
const DiagnosisCase diagnosisCases[] = {
    {"dist >", "Expected a value after \">\" at column 6"},
    {"x >", "Expected a value after \">\" at column 3"},
    {"x >= ", "Expected a value after \">=\" at column 3"},
    {"dst >= 100", "Unknown variable \"dst\" at column 1"},
    {"x > 1 && dst", "Unknown variable \"dst\" at column 10"},
    // Of two faults the leftmost is told (the build meets the right one first).
    {"p && q", "Unknown variable \"p\" at column 1"},
    {"x == true", "Unknown variable \"true\" at column 6"},
    {"count", "Variable \"count\" of type \"int32\" is not a truth value at column 1 (compare it, for "
              "example \"count != 0\")"},
    {"ready && !d", "Variable \"d\" of type \"double\" is not a truth value at column 11 (compare it, for "
                    "example \"d != 0\")"},
    {"flag == 1", "Variable \"flag\" of type \"bool\" is not a number at column 1"},
    {"x + s > 0", "Variable \"s\" of type \"string\" is not a number at column 5"},
    {"a &&", "Expected a condition after \"&&\" at column 3"},
    {"a ||", "Expected a condition after \"||\" at column 3"},
    {"!", "Expected a condition after \"!\" at column 1"},
    {"x > -", "Expected a value after \"-\" at column 5"},
    {"(a", "Missing \")\" for the \"(\" at column 1"},
    {"x > (1 + (2)", "Missing \")\" for the \"(\" at column 5"},
    {"a)", "Unexpected \")\" at column 2"},
    {"()", "Expected a condition at column 2, found \")\""},
    {"x > )", "Expected a value at column 5, found \")\""},
    {"a + 1", "Expected a comparison operator after \"1\" at column 5"},
    {"a < b < c", "Unexpected \"<\" at column 7"},
    {"true == x", "Unexpected \"==\" at column 6"},
    {"x = 3", "Unexpected \"=\" at column 3: compare with \"==\""},
    {"x < = 3", "Unexpected \"=\" at column 5: compare with \"==\""},
    {"a & b", "Unexpected \"&\" at column 3: write \"&&\""},
    {"a and b", "Unexpected \"and\" at column 3: write \"&&\""},
    {"a or b", "Unexpected \"or\" at column 3: write \"||\""},
    {"x > 5.", "Unexpected \".\" at column 6"},
    // A number the language cannot read, with how to write it.
    {"dist >= 1,5", "Number \"1,5\" at column 9 cannot be read: write 1.5 with a point"},
    {"x > ,5", "Number \",5\" at column 5 cannot be read: write .5 with a point"},
    {"x > 1.5.2", "Number \"1.5.2\" at column 5 cannot be read: write digits with at most one point, for "
                  "example 1.5"},
    {"x > 1,5,2", "Number \"1,5,2\" at column 5 cannot be read: write digits with at most one point, for "
                  "example 1.5"},
    {"x > 5e && ready", "Number \"5e\" at column 5 cannot be read: write digits with at most one point, for "
                        "example 1.5"},
    {"x > 1e3", "Number \"1e3\" at column 5 cannot be read: write digits with at most one point, for "
                "example 1.5"},
    {"x > 1,5 && dst", "Number \"1,5\" at column 5 cannot be read: write 1.5 with a point"},
    {"x > 5else", "Unexpected \"else\" at column 6"},
    {"x > 4294967296", "Number \"4294967296\" is too large at column 5 (the largest is 4294967295)"},
    // At the boundary inside a failing text the real fault is told: the largest number is no fault.
    {"x > 4294967295 +", "Expected a value after \"+\" at column 16"},
    {"x > 4294967296 +", "Number \"4294967296\" is too large at column 5 (the largest is 4294967295)"},
    {"x > 04294967295 +", "Expected a value after \"+\" at column 17"},
    {"grüße > 1", "Unexpected \"ü\" at column 3"},
    {"x > 1 && grüße", "Unexpected \"ü\" at column 12"},
    {"ready\n", "Unexpected line break at column 6"},
    {"", "The condition is empty"},
    {"  \t", "The condition is empty"},
    {"x > 3", ""},
    {"ready", ""},
};

INSTANTIATE_TEST_SUITE_P(Faults, ParserDiagnosisTest, ::testing::ValuesIn(diagnosisCases),
                         [](const ::testing::TestParamInfo<DiagnosisCase>& info) {
                           return caseName(info.index, info.param.text);
                         });

TEST_F(ParserTest, DiagnosesASumAndARefusal) {
  // The last argument asks for a sum instead of a condition. "x + 1" is then complete, whereas as
  // a condition it would lack a comparison operator.
  EXPECT_EQ("", Parser::diagnose(util::XmlString("x + 1"), *globals, *interfaces, true));
  // The sum ends after x, so the ">" is left over and becomes the fault.
  EXPECT_EQ("Unexpected \">\" at column 3",
            Parser::diagnose(util::XmlString("x > 1"), *globals, *interfaces, true));
  // Alone as a condition flag would be accepted; as a sum it has to be a number.
  EXPECT_EQ("Variable \"flag\" of type \"bool\" is not a number at column 1",
            Parser::diagnose(util::XmlString("flag"), *globals, *interfaces, true));
  const std::string deep = "x > " + std::string(Parser::maxNesting + 1, '-') + "1";
  // For a text nested too deeply the diagnosis is the refusal message itself, with no column.
  EXPECT_EQ(Parser::refusal(util::XmlString(deep)),
            Parser::diagnose(util::XmlString(deep), *globals, *interfaces));
}

} // namespace
} // namespace exprtest
