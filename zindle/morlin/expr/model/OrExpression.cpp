/*
 * Implements the "||" node: the two Boolean operands go to the binary base class, and generation
 * goes through the visitor.
 */
#include "morlin/expr/model/OrExpression.h"

#include "morlin/expr/gen/ExprVisitor.h"

namespace morlin {
namespace expr {
namespace model {

BooleanExpressionPtr OrExpression::create(const BooleanExpressionPtr& left,
                                          const BooleanExpressionPtr& right) {
  return BooleanExpressionPtr(new OrExpression(left, right));
}

OrExpression::OrExpression(const BooleanExpressionPtr& left, const BooleanExpressionPtr& right)
    : BinaryBooleanExpression(left, right) {}

OrExpression::~OrExpression() = default;

// Only the node is passed on; whoever implements the visitor method has to fetch the operands from
// it.
void OrExpression::acceptGenerator(tessil::gen::Generator& generator) {
  gen::exprVisitor(generator).visitOrExpression(*this);
}

} // namespace model
} // namespace expr
} // namespace morlin
