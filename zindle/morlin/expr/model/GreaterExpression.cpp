/*
 * Builds strict "greater than" comparisons and sends a walker to the matching operation.
 */
#include "morlin/expr/model/GreaterExpression.h"

#include "morlin/expr/gen/ExprVisitor.h"

namespace morlin {
namespace expr {
namespace model {

// The node shares ownership of both operands, so the caller may drop its own pointers afterwards.
BooleanExpressionPtr GreaterExpression::create(const ArithExpressionPtr& left,
                                               const ArithExpressionPtr& right) {
  return BooleanExpressionPtr(new GreaterExpression(left, right));
}

GreaterExpression::GreaterExpression(const ArithExpressionPtr& left, const ArithExpressionPtr& right)
    : ComparisonExpression(left, right) {}

GreaterExpression::~GreaterExpression() = default;

void GreaterExpression::acceptGenerator(tessil::gen::Generator& generator) {
  gen::exprVisitor(generator).visitGreaterExpression(*this);
}

} // namespace model
} // namespace expr
} // namespace morlin
