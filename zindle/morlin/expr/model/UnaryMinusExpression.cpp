/*
 * Wraps one operand in a negation node and passes the node to the generator's expression visitor,
 * which decides what negating means.
 */
#include "morlin/expr/model/UnaryMinusExpression.h"

#include "morlin/expr/gen/ExprVisitor.h"

namespace morlin {
namespace expr {
namespace model {

ArithExpressionPtr UnaryMinusExpression::create(const ArithExpressionPtr& operand) {
  return ArithExpressionPtr(new UnaryMinusExpression(operand));
}

UnaryMinusExpression::UnaryMinusExpression(const ArithExpressionPtr& operand) : _operand(operand) {}

UnaryMinusExpression::~UnaryMinusExpression() = default;

void UnaryMinusExpression::acceptGenerator(tessil::gen::Generator& generator) {
  gen::exprVisitor(generator).visitUnaryMinusExpression(*this);
}

// Constant, because a negation has its operand as a child whatever that operand is.
bool UnaryMinusExpression::hasChildren() const { return true; }

} // namespace model
} // namespace expr
} // namespace morlin
