// The arithmetic nodes: operands in order, binding (isTerm), parenthesis hint (hasChildren) and the
// visit each calls.
#include <functional>

#include <gtest/gtest.h>

#include "ConditionFixture.h"
#include "VisitRecorder.h"
#include "morlin/expr/gen/NoExprVisitor.h"
#include "morlin/expr/model/AddExpression.h"
#include "morlin/expr/model/ArithVariableExpression.h"
#include "morlin/expr/model/DivExpression.h"
#include "morlin/expr/model/ModExpression.h"
#include "morlin/expr/model/MultExpression.h"
#include "morlin/expr/model/SubExpression.h"
#include "morlin/expr/model/UnaryMinusExpression.h"

namespace exprtest {
namespace {

using namespace morlin::expr::model;

// Builds arithmetic nodes from variable leaves, checks what each reports about itself, and sends
// it to a recorder to see which visit it calls. A table drives the binary nodes through one loop,
// pairing a factory with the visit name and the isTerm value expected: sums and differences are no
// terms, while products, quotients and remainders are. Unary minus and the variable leaf are
// checked apart, and a plain generator must be refused by leaf and composite alike.
struct BinaryCase {
  const char* visit;
  std::function<ArithExpressionPtr(const ArithExpressionPtr&, const ArithExpressionPtr&)> create;
  bool term;
};

class ArithExpressionTest : public ConditionFixture {
protected:
  ArithExpressionPtr leaf(const char* name) {
    return ArithVariableExpression::create(variable(name, "float", "1"));
  }
};

TEST_F(ArithExpressionTest, BinaryNodes) {
  const BinaryCase cases[] = {
      {"Add", AddExpression::create, false},  {"Sub", SubExpression::create, false},
      {"Mult", MultExpression::create, true}, {"Div", DivExpression::create, true},
      {"Mod", ModExpression::create, true},
  };
  for (const BinaryCase& c : cases) {
    const ArithExpressionPtr a = leaf("a"), b = leaf("b");
    const ArithExpressionPtr node = c.create(a, b);
    // The pointer form of the cast gives null for a wrong node type, so the assertion can stop
    // with the case's name before the operands are read.
    const auto* binary = dynamic_cast<const BinaryArithExpression*>(node.get());
    ASSERT_TRUE(binary) << c.visit;
    // Compares the pointers themselves, so swapped operands or an equal copy would fail.
    EXPECT_EQ(a, binary->getLeftExpression()) << c.visit;
    EXPECT_EQ(b, binary->getRightExpression()) << c.visit;
    EXPECT_EQ(c.term, node->isTerm()) << c.visit;
    EXPECT_TRUE(node->hasChildren()) << c.visit;
    EXPECT_EQ(node, node->getPtr()) << c.visit << ": owned through its shared pointer";
    VisitRecorder recorder;
    node->acceptGenerator(recorder);
    EXPECT_EQ(c.visit, recorder.called);
  }
}

TEST_F(ArithExpressionTest, UnaryMinusAndVariableNodes) {
  const ArithExpressionPtr a = leaf("a");
  const ArithExpressionPtr minus = UnaryMinusExpression::create(a);
  EXPECT_EQ(a, dynamic_cast<const UnaryMinusExpression&>(*minus).getExpression());
  EXPECT_FALSE(minus->isTerm());
  EXPECT_TRUE(minus->hasChildren());
  EXPECT_TRUE(a->isTerm());
  EXPECT_FALSE(a->hasChildren());
  VisitRecorder recorder;
  minus->acceptGenerator(recorder);
  EXPECT_EQ("UnaryMinus", recorder.called);
  // The recorder is used a second time, so the new visit has to replace the name left by the
  // first.
  a->acceptGenerator(recorder);
  EXPECT_EQ("ArithVar", recorder.called);
}

TEST_F(ArithExpressionTest, OtherGeneratorsAreRefused) {
  tessil::gen::Generator other;
  // The braced list needs one common element type, so these factories must return
  // ArithExpressionPtr itself, not a pointer to the concrete node.
  for (const ArithExpressionPtr& node :
       {leaf("a"), AddExpression::create(leaf("a"), leaf("b")), UnaryMinusExpression::create(leaf("a"))}) {
    EXPECT_THROW(node->acceptGenerator(other), morlin::expr::gen::NoExprVisitor);
  }
}

} // namespace
} // namespace exprtest
