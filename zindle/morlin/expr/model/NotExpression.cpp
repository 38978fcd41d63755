/*
 * Wraps one Boolean tree in a negation and sends it to the visitor, which can reach the wrapped
 * tree through getExpression().
 */
#include "morlin/expr/model/NotExpression.h"

#include "morlin/expr/gen/ExprVisitor.h"

namespace morlin {
namespace expr {
namespace model {

BooleanExpressionPtr NotExpression::create(const BooleanExpressionPtr& operand) {
  return BooleanExpressionPtr(new NotExpression(operand));
}

NotExpression::NotExpression(const BooleanExpressionPtr& operand) : _operand(operand) {}

NotExpression::~NotExpression() = default;

void NotExpression::acceptGenerator(tessil::gen::Generator& generator) {
  gen::exprVisitor(generator).visitNotExpression(*this);
}

// Constant, since a node made by the parser always has its one operand.
bool NotExpression::hasChildren() const { return true; }

} // namespace model
} // namespace expr
} // namespace morlin
