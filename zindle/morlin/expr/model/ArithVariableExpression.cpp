/*
 * Builds the leaf that reads a variable as a value and sends a walker to the matching operation,
 * which fetches the variable through getVariable.
 */
#include "morlin/expr/model/ArithVariableExpression.h"

#include "morlin/expr/gen/ExprVisitor.h"

namespace morlin {
namespace expr {
namespace model {

ArithExpressionPtr ArithVariableExpression::create(const morlin::model::VariablePtr& variable) {
  return ArithExpressionPtr(new ArithVariableExpression(variable));
}

ArithVariableExpression::ArithVariableExpression(const morlin::model::VariablePtr& variable)
    : _variable(variable) {}

ArithVariableExpression::~ArithVariableExpression() = default;

void ArithVariableExpression::acceptGenerator(tessil::gen::Generator& generator) {
  gen::exprVisitor(generator).visitArithVariableExpression(*this);
}

bool ArithVariableExpression::isTerm() const { return true; }

// A leaf has no operator inside it, so it needs no parentheses as an operand, in contrast to
// BooleanVariableExpression, which answers true.
bool ArithVariableExpression::hasChildren() const { return false; }

} // namespace model
} // namespace expr
} // namespace morlin
