// The condition evaluator: values through the operator registry, reads through the run, no short
// circuit, the stack discipline and orderly failures.
#include <climits>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "ConditionFixture.h"
#include "morlin/expr/model/AndExpression.h"
#include "morlin/expr/model/BooleanVariableExpression.h"
#include "morlin/expr/model/OrExpression.h"
#include "morlin/expr/model/Parser.h"
#include "morlin/expr/sim/Simulator.h"
#include "morlin/model/Project.h"
#include "morlin/sim/session/SimulationSession.h"
#include "tessil/Exception.h"
#include "morlin/tests/CaseName.h"

namespace exprtest {
namespace {

using morlin::expr::model::BooleanExpressionPtr;
using morlin::expr::sim::Simulator;
using morlin::expr::sim::session::ExprSession;
using morlin::expr::sim::session::ExprSessionPtr;
using tyk::core::variant::Variant;

/// Globals of a project, valued by text, with the run's session tree over them.
class SimulatorTest : public ConditionFixture {
protected:
  // The order matters: add() needs the types and the globals of the base fixture, and the run is
  // created last, when the project already holds each variable with its value.
  void SetUp() override {
    ConditionFixture::SetUp();
    project = morlin::model::Project::create();
    add("a", "float", "2");
    add("b", "float", "3");
    add("c", "float", "0.5");
    add("x", "float", "-1");
    add("zeroF", "float", "0");
    add("count", "int32", "7");
    add("zero", "int32", "0");
    add("minusOne", "int32", "-1");
    add("intMin", "int32", std::to_string(INT_MIN));
    add("u", "uint32", "5");
    add("d", "double", "1.5");
    add("flag", "bool", "0");
    add("on", "bool", "1");
    run = morlin::sim::session::SimulationSession::create(project);
  }
  // Lets go in the reverse order of SetUp: the run before the project it was created over, and the
  // base fixture last.
  void TearDown() override {
    run.reset();
    project.reset();
    ConditionFixture::TearDown();
  }

  // Registers the variable twice: in the project, which the run is built over, and in globals,
  // where the parser looks names up. A failed ASSERT_TRUE leaves only this helper, so SetUp would
  // still go on with the next variable.
  void add(const std::string& name, const std::string& xmlId, const std::string& value) {
    ASSERT_TRUE(project->addGlobalVariable(name, type(xmlId)));
    const morlin::model::VariablePtr variable = project->globalVariableByName(name);
    variable->write(type(xmlId)->createInstance(util::XmlString(value)));
    globals->addInterface(name, variable, false);
  }

  /// Evaluates the condition and checks the stacks it leaves.
  bool evaluate(const BooleanExpressionPtr& expression) {
    // A new session for each condition, so the stack checks below see what this evaluation left
    // and nothing from an earlier one.
    const ExprSessionPtr session = ExprSession::create();
    Simulator simulator(session, run.get());
    expression->acceptGenerator(simulator);
    // Operators have to pop what their operands pushed. A leftover number, or a second truth
    // value, means that some step took too few operands.
    EXPECT_TRUE(session->arithStack().empty());
    EXPECT_EQ(1u, session->booleanStack().size());
    return session->getBooleanResult();
  }

  // A text that does not parse is reported as a failure and counts as false, so the null
  // expression is not dereferenced.
  bool evaluate(const std::string& text) {
    const BooleanExpressionPtr expression = parse(text);
    EXPECT_TRUE(expression) << text;
    return expression ? evaluate(expression) : false;
  }

  morlin::model::ProjectPtr project;
  morlin::sim::session::ExecutionSessionPtr run;
};

struct EvaluationCase {
  const char* text;
  bool result;
};

// gtest finds this by the argument's type and prints the condition; otherwise it would dump the
// bytes of the struct.
void PrintTo(const EvaluationCase& c, std::ostream* out) { *out << "\"" << c.text << "\""; }

class SimulatorCaseTest : public SimulatorTest, public ::testing::WithParamInterface<EvaluationCase> {};

TEST_P(SimulatorCaseTest, Evaluates) {
  EXPECT_EQ(GetParam().result, evaluate(GetParam().text)) << GetParam().text;
}

// With a = 2, b = 3 and c = 0.5, a + b * c is 2 + 1.5 = 3.5 but (a + b) * c is 2.5, which pins
// precedence. Likewise a - b - c is -1.5 from the left, while a - (b - c) is -0.5. "count != 7.5"
// fails if 7.5 is cut to an integer. The intMin rows end in "|| true" because they check that
// evaluation finishes: the left side is still computed, as nothing is short-circuited.
const EvaluationCase cases[] = {
    {"true", true},
    {"false", false},
    {"!false", true},
    {"(true)", true},
    {"on", true},
    {"flag", false},
    {"a", true},      // a float alone is read as a truth value
    {"zeroF", false}, //
    {"a < b", true},
    {"a > b", false},
    {"a <= 2", true},
    {"a >= 2.5", false},
    {"a == 2", true},
    {"a != 2", false},
    {"a + b * c == 3.5", true},
    {"(a + b) * c == 2.5", true},
    {"a - b - c == -1.5", true},
    {"a - (b - c) == -0.5", true},
    {"b / a == 1.5", true},
    {"x > -2", true},
    {"x < -2", false},
    {"--a == 2", true},
    {"-a * -b == 6", true},
    {"count > 6", true},
    {"count == 7", true},
    {"count != 7.5", true},
    {"u < 6", true},
    {"d > 1", true},
    {"d + a == 3.5", true},
    {"flag && a < b", false},
    {"flag || a < b", true},
    {"on && !flag", true},
    {"!(a < b) || flag", false},
    {"a < b && b < a || on", true},
    {"1.5 < 2", true},
    {".5 == 0.5", true},
    // Division and remainder by zero and the one overflowing remainder give an orderly value.
    {"count / zero == 0", false},
    {"count % zero == 0", false},
    {"intMin % minusOne == 0 || true", true},
    {"intMin / minusOne == 0 || true", true},
    {"a / zeroF > 1000", true},
};

INSTANTIATE_TEST_SUITE_P(Conditions, SimulatorCaseTest, ::testing::ValuesIn(cases),
                         [](const ::testing::TestParamInfo<EvaluationCase>& info) {
                           // Conditions contain operators and blanks, which gtest does not accept
                           // in a test name, so index and text go through caseName().
                           return caseName(info.index, info.param.text);
                         });

TEST_F(SimulatorTest, ReadsTheRunsValueNotTheModels) {
  const morlin::model::VariablePtr a = project->globalVariableByName("a");
  // Changes a in the run only. The model still holds 2, so "a > 5" can be true only if the 10 is
  // read from the run.
  ASSERT_TRUE(run->write(a, Variant(10.0f)));
  EXPECT_TRUE(evaluate("a > 5"));
  EXPECT_EQ(2.0f, a->read().get<float>()) << "the model keeps its value";
}

TEST_F(SimulatorTest, AVariableTheRunDoesNotHoldIsReadFromTheModel) {
  const morlin::model::VariablePtr outside = variable("outside", "float", "4");
  // Known to the parser through interfaces but not added to the project, so the run created in
  // SetUp has no value for it. The second write below shows that the model is read afresh at each
  // evaluation.
  interfaces->addInterface("outside", outside, false);
  EXPECT_TRUE(evaluate("outside == 4"));
  outside->write(Variant(1.0f));
  EXPECT_TRUE(evaluate("outside == 1"));
}

TEST_F(SimulatorTest, BothOperandsOfAndAndOrAreEvaluated) {
  // A right operand without variable fails when read: reaching it proves it was evaluated.
  const BooleanExpressionPtr broken =
      morlin::expr::model::BooleanVariableExpression::create(morlin::model::VariablePtr());
  // "false &&" and "true ||" are the two cases that a short circuit would settle without looking
  // at the right operand.
  EXPECT_THROW(evaluate(morlin::expr::model::AndExpression::create(parse("false"), broken)), util::Exception);
  EXPECT_THROW(evaluate(morlin::expr::model::OrExpression::create(parse("true"), broken)), util::Exception);
}

TEST_F(SimulatorTest, WithoutARunTheEvaluationFailsInOrder) {
  const ExprSessionPtr session = ExprSession::create();
  // The session is valid and only the run is null. Even the literal "true", which reads no
  // variable, is refused.
  Simulator simulator(session, nullptr);
  EXPECT_THROW(parse("true")->acceptGenerator(simulator), util::Exception);
}

TEST_F(SimulatorTest, StackHelpersRefuseMissingOperands) {
  ExprSession::Stack stack;
  Variant left, right;
  EXPECT_THROW(Simulator::popOperand(stack, left), util::Exception);
  stack.push(Variant(1));
  EXPECT_THROW(Simulator::popOperands(stack, left, right), util::Exception);
  // The refused call above must have left the 1 on the stack: once 2 is pushed, the pair comes out
  // as left 1 and right 2. The right operand is on top because it is evaluated last.
  stack.push(Variant(2));
  Simulator::popOperands(stack, left, right);
  EXPECT_EQ(1, left.get<int>());
  EXPECT_EQ(2, right.get<int>());
  EXPECT_TRUE(stack.empty());
  // A session in which nothing was evaluated has no result to give, and says so instead of
  // returning false.
  EXPECT_THROW(ExprSession::create()->getBooleanResult(), util::Exception);
}

/// A condition exactly at one of the parser's bounds, and the same condition one step past it.
struct BoundCase {
  const char* name;
  // A function rather than a fixed text, because the test asks for the same condition at bound and
  // at bound + 1.
  std::function<std::string(std::size_t)> text; // the condition at a size
  std::size_t bound;
  const char* refusal; // what the refusal says one past the bound
};

void PrintTo(const BoundCase& c, std::ostream* out) { *out << c.name; }

class SimulatorBoundTest : public SimulatorTest, public ::testing::WithParamInterface<BoundCase> {};

// The first half needs a condition that is true at the bound, not merely one that parses. The
// second half gets the reason in two ways, through the out parameter and from Parser::refusal(),
// and both must give the same text.
TEST_P(SimulatorBoundTest, AtTheParsersBoundAConditionHoldsOnePastItIsRefused) {
  const BoundCase& c = GetParam();
  EXPECT_TRUE(evaluate(c.text(c.bound)));
  const util::XmlString past(c.text(c.bound + 1));
  std::string refused;
  EXPECT_FALSE(morlin::expr::model::Parser::singleton().parseBooleanExpression(past, *globals, *interfaces,
                                                                               true, &refused));
  EXPECT_NE(std::string::npos, refused.find(c.refusal)) << refused;
  EXPECT_EQ(refused, morlin::expr::model::Parser::refusal(past));
}

// Zero times gives an empty string.
std::string repeated(const std::string& part, std::size_t times) {
  std::string text;
  for (std::size_t i = 0; i < times; ++i) {
    text += part;
  }
  return text;
}

using morlin::expr::model::Parser;

// Each builder must hit its count exactly and be true at the bound. Negations put "flag" (false)
// behind an odd number of "!" and "on" behind an even one. Disjunctions use n - 1 times "|| flag"
// and one "|| on", so n operators. In Comparisons each " && a < b" counts two: 500 gives 250
// repeats, and 501 gives the same 250 plus the "!" in front. Length pads "on" with n - 2 blanks.
const BoundCase boundCases[] = {
    {"Parentheses", [](std::size_t n) { return repeated("(", n) + "on" + repeated(")", n); },
     Parser::maxNesting, "nested more than 64 levels deep"},
    {"Negations", [](std::size_t n) { return repeated("!", n) + (n % 2 ? "flag" : "on"); },
     Parser::maxNesting, "nested more than 64 levels deep"},
    {"NegationsWithBlanks", [](std::size_t n) { return repeated("! ", n) + (n % 2 ? "flag" : "on"); },
     Parser::maxNesting, "nested more than 64 levels deep"},
    {"UnaryMinus", [](std::size_t n) { return "a == " + repeated("-", n) + "2"; }, Parser::maxNesting,
     "nested more than 64 levels deep"},
    {"Disjunctions", [](std::size_t n) { return "flag" + repeated(" || flag", n - 1) + " || on"; },
     Parser::maxOperators, "has 501 operators, more than 500,"},
    {"Comparisons", [](std::size_t n) { return (n % 2 ? "!flag" : "on") + repeated(" && a < b", n / 2); },
     Parser::maxOperators, "has 501 operators, more than 500,"},
    {"Length", [](std::size_t n) { return repeated(" ", n - 2) + "on"; }, Parser::maxLength,
     "is 16385 characters long, more than 16384,"},
};

INSTANTIATE_TEST_SUITE_P(Bounds, SimulatorBoundTest, ::testing::ValuesIn(boundCases),
                         [](const ::testing::TestParamInfo<BoundCase>& info) { return info.param.name; });

} // namespace
} // namespace exprtest
