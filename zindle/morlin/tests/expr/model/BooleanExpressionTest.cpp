// The truth-value nodes: operands in order, binding (isTerm), parenthesis hint (hasChildren) and
// the visit each calls.
#include <functional>

#include <gtest/gtest.h>

#include "ConditionFixture.h"
#include "VisitRecorder.h"
#include "morlin/expr/gen/NoExprVisitor.h"
#include "morlin/expr/model/AndExpression.h"
#include "morlin/expr/model/ArithVariableExpression.h"
#include "morlin/expr/model/BooleanVariableExpression.h"
#include "morlin/expr/model/EqualExpression.h"
#include "morlin/expr/model/GreaterEqualExpression.h"
#include "morlin/expr/model/GreaterExpression.h"
#include "morlin/expr/model/InequalExpression.h"
#include "morlin/expr/model/LessEqualExpression.h"
#include "morlin/expr/model/LessExpression.h"
#include "morlin/expr/model/NotExpression.h"
#include "morlin/expr/model/OrExpression.h"

namespace exprtest {
namespace {

using namespace morlin::expr::model;

// Builds boolean nodes over two kinds of leaf, truth values and arithmetic values, and checks
// their operands, their two layout flags and the visit they call on a recorder. Conjunction and
// disjunction take boolean operands, whereas the six comparisons take arithmetic ones and yield a
// boolean node, so each group has its own table and factory signature. Negation and the variable
// leaf follow, and a generator of another kind must be refused with a fixed message.
class BooleanExpressionTest : public ConditionFixture {
protected:
  BooleanExpressionPtr flag(const char* name) {
    return BooleanVariableExpression::create(variable(name, "bool", "1"));
  }
  ArithExpressionPtr value(const char* name) {
    return ArithVariableExpression::create(variable(name, "float", "1"));
  }
};

TEST_F(BooleanExpressionTest, ConjunctionAndDisjunction) {
  const struct {
    const char* visit;
    std::function<BooleanExpressionPtr(const BooleanExpressionPtr&, const BooleanExpressionPtr&)> create;
    // And counts as a term and Or does not, which matches the parser's precedence, where a && b ||
    // c groups as Or(And(a,b),c).
    bool term;
  } cases[] = {{"And", AndExpression::create, true}, {"Or", OrExpression::create, false}};
  for (const auto& c : cases) {
    const BooleanExpressionPtr a = flag("a"), b = flag("b");
    const BooleanExpressionPtr node = c.create(a, b);
    // The reference form of the cast throws std::bad_cast for a wrong node type, which ends the
    // whole test as a failure instead of going on to the next row.
    const auto& binary = dynamic_cast<const BinaryBooleanExpression&>(*node);
    EXPECT_EQ(a, binary.getLeftExpression()) << c.visit;
    EXPECT_EQ(b, binary.getRightExpression()) << c.visit;
    EXPECT_EQ(c.term, node->isTerm()) << c.visit;
    EXPECT_TRUE(node->hasChildren()) << c.visit;
    VisitRecorder recorder;
    node->acceptGenerator(recorder);
    EXPECT_EQ(c.visit, recorder.called);
  }
}

TEST_F(BooleanExpressionTest, Comparisons) {
  const struct {
    const char* visit;
    // Both operands are arithmetic and the result is boolean, so this signature cannot share a
    // table with And and Or.
    std::function<BooleanExpressionPtr(const ArithExpressionPtr&, const ArithExpressionPtr&)> create;
  } cases[] = {{"Less", LessExpression::create},       {"LessEqual", LessEqualExpression::create},
               {"Greater", GreaterExpression::create}, {"GreaterEqual", GreaterEqualExpression::create},
               {"Equal", EqualExpression::create},     {"Inequal", InequalExpression::create}};
  for (const auto& c : cases) {
    const ArithExpressionPtr a = value("a"), b = value("b");
    const BooleanExpressionPtr node = c.create(a, b);
    const auto& comparison = dynamic_cast<const ComparisonExpression&>(*node);
    // Pointer equality again: for Less and Greater, swapped operands would turn the meaning round,
    // so the order has to be exact.
    EXPECT_EQ(a, comparison.getLeftExpression()) << c.visit;
    EXPECT_EQ(b, comparison.getRightExpression()) << c.visit;
    EXPECT_FALSE(node->isTerm()) << c.visit;
    EXPECT_FALSE(node->hasChildren()) << c.visit << ": never parenthesised as an operand";
    VisitRecorder recorder;
    node->acceptGenerator(recorder);
    EXPECT_EQ(c.visit, recorder.called);
  }
}

TEST_F(BooleanExpressionTest, NegationAndVariable) {
  const BooleanExpressionPtr a = flag("a");
  const BooleanExpressionPtr negation = NotExpression::create(a);
  EXPECT_EQ(a, dynamic_cast<const NotExpression&>(*negation).getExpression());
  EXPECT_FALSE(negation->isTerm());
  EXPECT_TRUE(negation->hasChildren());
  EXPECT_TRUE(a->isTerm());
  EXPECT_TRUE(a->hasChildren()) << "unlike the arithmetic variable node";
  VisitRecorder recorder;
  negation->acceptGenerator(recorder);
  EXPECT_EQ("Not", recorder.called);
  // The second visit goes to the same recorder and must overwrite "Not".
  a->acceptGenerator(recorder);
  EXPECT_EQ("BooleanVar", recorder.called);
}

TEST_F(BooleanExpressionTest, OtherGeneratorsAreRefusedWithTheirText) {
  tessil::gen::Generator other;
  for (const BooleanExpressionPtr& node :
       {flag("a"), NotExpression::create(flag("a")), LessExpression::create(value("a"), value("b"))}) {
    // The exception is caught by hand because its text is checked too, which EXPECT_THROW alone
    // does not do. Returning normally reaches ADD_FAILURE, and an exception of another type leaves
    // the handler unmatched and fails the test.
    try {
      node->acceptGenerator(other);
      ADD_FAILURE() << "no exception";
    } catch (const morlin::expr::gen::NoExprVisitor& e) {
      EXPECT_STREQ("Generator is not a ExprVisitor!", e.what());
    }
  }
}

} // namespace
} // namespace exprtest
