/*
 * Builds conjunction nodes, sends a walker to its conjunction operation and marks the node as
 * tightly binding.
 */
#include "morlin/expr/model/AndExpression.h"

#include "morlin/expr/gen/ExprVisitor.h"

namespace morlin {
namespace expr {
namespace model {

BooleanExpressionPtr AndExpression::create(const BooleanExpressionPtr& left,
                                           const BooleanExpressionPtr& right) {
  return BooleanExpressionPtr(new AndExpression(left, right));
}

AndExpression::AndExpression(const BooleanExpressionPtr& left, const BooleanExpressionPtr& right)
    : BinaryBooleanExpression(left, right) {}

AndExpression::~AndExpression() = default;

void AndExpression::acceptGenerator(tessil::gen::Generator& generator) {
  gen::exprVisitor(generator).visitAndExpression(*this);
}

// Replaces the false of BooleanExpression because && binds tighter than ||: in a && b || c the
// conjunction can stand as an operand without parentheses.
bool AndExpression::isTerm() const { return true; }

} // namespace model
} // namespace expr
} // namespace morlin
