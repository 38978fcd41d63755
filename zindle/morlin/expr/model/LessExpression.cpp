/*
 * Creates the "<" node and hands it to the generator's visitor; the operands themselves are kept
 * by the comparison base class.
 */
#include "morlin/expr/model/LessExpression.h"

#include "morlin/expr/gen/ExprVisitor.h"

namespace morlin {
namespace expr {
namespace model {

// Operand order carries the meaning: for "a < b" the parser passes a as left, although it builds b
// first.
BooleanExpressionPtr LessExpression::create(const ArithExpressionPtr& left, const ArithExpressionPtr& right) {
  return BooleanExpressionPtr(new LessExpression(left, right));
}

LessExpression::LessExpression(const ArithExpressionPtr& left, const ArithExpressionPtr& right)
    : ComparisonExpression(left, right) {}

LessExpression::~LessExpression() = default;

void LessExpression::acceptGenerator(tessil::gen::Generator& generator) {
  gen::exprVisitor(generator).visitLessExpression(*this);
}

} // namespace model
} // namespace expr
} // namespace morlin
