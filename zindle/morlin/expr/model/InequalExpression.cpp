/*
 * Builds inequality nodes from two values and sends a walker to its inequality operation.
 */
#include "morlin/expr/model/InequalExpression.h"

#include "morlin/expr/gen/ExprVisitor.h"

namespace morlin {
namespace expr {
namespace model {

// Gives != a node of its own, so a walker needs no NotExpression around an EqualExpression to
// recognise it.
BooleanExpressionPtr InequalExpression::create(const ArithExpressionPtr& left,
                                               const ArithExpressionPtr& right) {
  return BooleanExpressionPtr(new InequalExpression(left, right));
}

InequalExpression::InequalExpression(const ArithExpressionPtr& left, const ArithExpressionPtr& right)
    : ComparisonExpression(left, right) {}

InequalExpression::~InequalExpression() = default;

void InequalExpression::acceptGenerator(tessil::gen::Generator& generator) {
  gen::exprVisitor(generator).visitInequalExpression(*this);
}

} // namespace model
} // namespace expr
} // namespace morlin
