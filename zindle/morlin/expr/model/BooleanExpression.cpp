/*
 * Supplies the fallbacks for truth-value nodes: a dispatch to the general operation and a loose
 * binding.
 */
#include "morlin/expr/model/BooleanExpression.h"

#include "morlin/expr/gen/ExprVisitor.h"

namespace morlin {
namespace expr {
namespace model {

BooleanExpression::~BooleanExpression() = default;

void BooleanExpression::acceptGenerator(tessil::gen::Generator& generator) {
  gen::exprVisitor(generator).visitBooleanExpression(*this);
}

// AndExpression and BooleanVariableExpression override this with true.
bool BooleanExpression::isTerm() const { return false; }

} // namespace model
} // namespace expr
} // namespace morlin
