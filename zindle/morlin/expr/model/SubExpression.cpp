/*
 * Builds the node for a subtraction and hands it to the generator's expression visitor, so that
 * visitor, not this class, decides what is done with the two operands.
 */
#include "morlin/expr/model/SubExpression.h"

#include "morlin/expr/gen/ExprVisitor.h"

namespace morlin {
namespace expr {
namespace model {

ArithExpressionPtr SubExpression::create(const ArithExpressionPtr& left, const ArithExpressionPtr& right) {
  return ArithExpressionPtr(new SubExpression(left, right));
}

SubExpression::SubExpression(const ArithExpressionPtr& left, const ArithExpressionPtr& right)
    : BinaryArithExpression(left, right) {}

SubExpression::~SubExpression() = default;

void SubExpression::acceptGenerator(tessil::gen::Generator& generator) {
  gen::exprVisitor(generator).visitSubExpression(*this);
}

} // namespace model
} // namespace expr
} // namespace morlin
