/*
 * Builds "at least" comparisons and sends a walker to the matching operation.
 */
#include "morlin/expr/model/GreaterEqualExpression.h"

#include "morlin/expr/gen/ExprVisitor.h"

namespace morlin {
namespace expr {
namespace model {

BooleanExpressionPtr GreaterEqualExpression::create(const ArithExpressionPtr& left,
                                                    const ArithExpressionPtr& right) {
  return BooleanExpressionPtr(new GreaterEqualExpression(left, right));
}

GreaterEqualExpression::GreaterEqualExpression(const ArithExpressionPtr& left,
                                               const ArithExpressionPtr& right)
    : ComparisonExpression(left, right) {}

GreaterEqualExpression::~GreaterEqualExpression() = default;

// Without this override the call would end in visitComparisonExpression, which is empty by
// default, and a walker that leaves it so would pass over the comparison without any error.
void GreaterEqualExpression::acceptGenerator(tessil::gen::Generator& generator) {
  gen::exprVisitor(generator).visitGreaterEqualExpression(*this);
}

} // namespace model
} // namespace expr
} // namespace morlin
