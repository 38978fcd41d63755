/*
 * Builds equality nodes from two values and sends a walker to its equality operation.
 */
#include "morlin/expr/model/EqualExpression.h"

#include "morlin/expr/gen/ExprVisitor.h"

namespace morlin {
namespace expr {
namespace model {

// Takes values but returns a truth value, so the result can go into an AndExpression but not into
// another comparison.
BooleanExpressionPtr EqualExpression::create(const ArithExpressionPtr& left,
                                             const ArithExpressionPtr& right) {
  return BooleanExpressionPtr(new EqualExpression(left, right));
}

EqualExpression::EqualExpression(const ArithExpressionPtr& left, const ArithExpressionPtr& right)
    : ComparisonExpression(left, right) {}

EqualExpression::~EqualExpression() = default;

void EqualExpression::acceptGenerator(tessil::gen::Generator& generator) {
  gen::exprVisitor(generator).visitEqualExpression(*this);
}

} // namespace model
} // namespace expr
} // namespace morlin
