/*
 * Builds quotient nodes, sends a walker to its quotient operation and marks the node as tightly
 * binding.
 */
#include "morlin/expr/model/DivExpression.h"

#include "morlin/expr/gen/ExprVisitor.h"

namespace morlin {
namespace expr {
namespace model {

ArithExpressionPtr DivExpression::create(const ArithExpressionPtr& left, const ArithExpressionPtr& right) {
  return ArithExpressionPtr(new DivExpression(left, right));
}

DivExpression::DivExpression(const ArithExpressionPtr& left, const ArithExpressionPtr& right)
    : BinaryArithExpression(left, right) {}

DivExpression::~DivExpression() = default;

void DivExpression::acceptGenerator(tessil::gen::Generator& generator) {
  gen::exprVisitor(generator).visitDivExpression(*this);
}

// Replaces the false of ArithExpression: in a + b / c the quotient is an operand that needs no
// parentheses.
bool DivExpression::isTerm() const { return true; }

} // namespace model
} // namespace expr
} // namespace morlin
