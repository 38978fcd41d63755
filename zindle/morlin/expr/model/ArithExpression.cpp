/*
 * Supplies the fallbacks for value nodes: a dispatch to the general operation and a loose binding.
 */
#include "morlin/expr/model/ArithExpression.h"

#include "morlin/expr/gen/ExprVisitor.h"

namespace morlin {
namespace expr {
namespace model {

ArithExpression::~ArithExpression() = default;

void ArithExpression::acceptGenerator(tessil::gen::Generator& generator) {
  gen::exprVisitor(generator).visitArithExpression(*this);
}

// Nodes that bind tightly, such as DivExpression, must override this.
bool ArithExpression::isTerm() const { return false; }

} // namespace model
} // namespace expr
} // namespace morlin
