/*
 * Builds the leaf that reads a variable as a truth value and sends a walker to the matching
 * operation.
 */
#include "morlin/expr/model/BooleanVariableExpression.h"

#include "morlin/expr/gen/ExprVisitor.h"

namespace morlin {
namespace expr {
namespace model {

// The variable is shared with the caller, not copied.
BooleanExpressionPtr BooleanVariableExpression::create(const morlin::model::VariablePtr& variable) {
  return BooleanExpressionPtr(new BooleanVariableExpression(variable));
}

BooleanVariableExpression::BooleanVariableExpression(const morlin::model::VariablePtr& variable)
    : _variable(variable) {}

BooleanVariableExpression::~BooleanVariableExpression() = default;

void BooleanVariableExpression::acceptGenerator(tessil::gen::Generator& generator) {
  gen::exprVisitor(generator).visitBooleanVariableExpression(*this);
}

// A single name binds as tightly as can be, so it can stand in a conjunction unparenthesised
// although hasChildren answers true.
bool BooleanVariableExpression::isTerm() const { return true; }

bool BooleanVariableExpression::hasChildren() const { return true; }

} // namespace model
} // namespace expr
} // namespace morlin
