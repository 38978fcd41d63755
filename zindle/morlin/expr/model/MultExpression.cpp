/*
 * Makes the "*" node over two operand trees and passes it to the visitor; no product is computed
 * here, even when both operands are constants.
 */
#include "morlin/expr/model/MultExpression.h"

#include "morlin/expr/gen/ExprVisitor.h"

namespace morlin {
namespace expr {
namespace model {

ArithExpressionPtr MultExpression::create(const ArithExpressionPtr& left, const ArithExpressionPtr& right) {
  return ArithExpressionPtr(new MultExpression(left, right));
}

MultExpression::MultExpression(const ArithExpressionPtr& left, const ArithExpressionPtr& right)
    : BinaryArithExpression(left, right) {}

MultExpression::~MultExpression() = default;

void MultExpression::acceptGenerator(tessil::gen::Generator& generator) {
  gen::exprVisitor(generator).visitMultExpression(*this);
}

// Answers true even if an operand is a sum, as in "(a + b) * c".
bool MultExpression::isTerm() const { return true; }

} // namespace model
} // namespace expr
} // namespace morlin
