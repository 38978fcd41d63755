/*
 * Builds sum nodes and sends a walker to its sum operation; the operands are kept by the binary
 * base class.
 */
#include "morlin/expr/model/AddExpression.h"

#include "morlin/expr/gen/ExprVisitor.h"

namespace morlin {
namespace expr {
namespace model {

ArithExpressionPtr AddExpression::create(const ArithExpressionPtr& left, const ArithExpressionPtr& right) {
  return ArithExpressionPtr(new AddExpression(left, right));
}

AddExpression::AddExpression(const ArithExpressionPtr& left, const ArithExpressionPtr& right)
    : BinaryArithExpression(left, right) {}

AddExpression::~AddExpression() = default;

// Without this override the inherited version would call visitBinaryArithExpression, which does
// nothing by default.
void AddExpression::acceptGenerator(tessil::gen::Generator& generator) {
  gen::exprVisitor(generator).visitAddExpression(*this);
}

} // namespace model
} // namespace expr
} // namespace morlin
