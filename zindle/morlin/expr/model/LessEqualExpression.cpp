/*
 * Builds the "<=" node and routes generation: the operands go unchanged to the comparison base
 * class, and the generator decides what the node turns into.
 */
#include "morlin/expr/model/LessEqualExpression.h"

#include "morlin/expr/gen/ExprVisitor.h"

namespace morlin {
namespace expr {
namespace model {

BooleanExpressionPtr LessEqualExpression::create(const ArithExpressionPtr& left,
                                                 const ArithExpressionPtr& right) {
  return BooleanExpressionPtr(new LessEqualExpression(left, right));
}

LessEqualExpression::LessEqualExpression(const ArithExpressionPtr& left, const ArithExpressionPtr& right)
    : ComparisonExpression(left, right) {}

LessEqualExpression::~LessEqualExpression() = default;

// Double dispatch: the virtual call picks the node class, then the visitor obtained from the
// generator gets the method for exactly that class.
void LessEqualExpression::acceptGenerator(tessil::gen::Generator& generator) {
  gen::exprVisitor(generator).visitLessEqualExpression(*this);
}

} // namespace model
} // namespace expr
} // namespace morlin
