/*
 * Implements the "%" node, which is arithmetic in operands and result, so it can be an operand of
 * further arithmetic or of a comparison.
 */
#include "morlin/expr/model/ModExpression.h"

#include "morlin/expr/gen/ExprVisitor.h"

namespace morlin {
namespace expr {
namespace model {

ArithExpressionPtr ModExpression::create(const ArithExpressionPtr& left, const ArithExpressionPtr& right) {
  return ArithExpressionPtr(new ModExpression(left, right));
}

ModExpression::ModExpression(const ArithExpressionPtr& left, const ArithExpressionPtr& right)
    : BinaryArithExpression(left, right) {}

ModExpression::~ModExpression() = default;

void ModExpression::acceptGenerator(tessil::gen::Generator& generator) {
  gen::exprVisitor(generator).visitModExpression(*this);
}

// Fixed for the class: the answer does not depend on the operands.
bool ModExpression::isTerm() const { return true; }

} // namespace model
} // namespace expr
} // namespace morlin
