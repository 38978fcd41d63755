/*
 * Keeps the two operands for the arithmetic operations and gives them a common hasChildren.
 */
#include "morlin/expr/model/BinaryArithExpression.h"

#include "morlin/expr/gen/ExprVisitor.h"

namespace morlin {
namespace expr {
namespace model {

BinaryArithExpression::BinaryArithExpression(const ArithExpressionPtr& left, const ArithExpressionPtr& right)
    : _left(left), _right(right) {}

BinaryArithExpression::~BinaryArithExpression() = default;

// Reached only by a node whose class does not override it; the operation called is empty unless
// the walker defines it.
void BinaryArithExpression::acceptGenerator(tessil::gen::Generator& generator) {
  gen::exprVisitor(generator).visitBinaryArithExpression(*this);
}

bool BinaryArithExpression::hasChildren() const { return true; }

} // namespace model
} // namespace expr
} // namespace morlin
