/*
 * Keeps the two operands for truth-value operations such as AndExpression and gives them a common
 * hasChildren.
 */
#include "morlin/expr/model/BinaryBooleanExpression.h"

#include "morlin/expr/gen/ExprVisitor.h"

namespace morlin {
namespace expr {
namespace model {

BinaryBooleanExpression::BinaryBooleanExpression(const BooleanExpressionPtr& left,
                                                 const BooleanExpressionPtr& right)
    : _left(left), _right(right) {}

BinaryBooleanExpression::~BinaryBooleanExpression() = default;

void BinaryBooleanExpression::acceptGenerator(tessil::gen::Generator& generator) {
  gen::exprVisitor(generator).visitBinaryBooleanExpression(*this);
}

// An operator joins two operands here, so parentheses can matter: !(a && b) differs from !a && b.
bool BinaryBooleanExpression::hasChildren() const { return true; }

} // namespace model
} // namespace expr
} // namespace morlin
