/*
 * Keeps the two compared values for the comparison classes, which add only the operator through
 * their dispatch.
 */
#include "morlin/expr/model/ComparisonExpression.h"

#include "morlin/expr/gen/ExprVisitor.h"

namespace morlin {
namespace expr {
namespace model {

ComparisonExpression::ComparisonExpression(const ArithExpressionPtr& left, const ArithExpressionPtr& right)
    : _left(left), _right(right) {}

ComparisonExpression::~ComparisonExpression() = default;

void ComparisonExpression::acceptGenerator(tessil::gen::Generator& generator) {
  gen::exprVisitor(generator).visitComparisonExpression(*this);
}

// False despite the two operands: the answer steers parentheses and does not describe the tree's
// shape.
bool ComparisonExpression::hasChildren() const { return false; }

} // namespace model
} // namespace expr
} // namespace morlin
