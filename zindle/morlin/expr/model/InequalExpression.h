/*
 * Syntax tree node for "!=" in a condition: both operands are arithmetic, yet the node itself is a
 * truth value, so the parser can place it under "!", "&&" or "||".
 */
#ifndef MORLIN_EXPR_MODEL_INEQUALEXPRESSION_H
#define MORLIN_EXPR_MODEL_INEQUALEXPRESSION_H

#include "morlin/expr/model/ComparisonExpression.h"

namespace morlin {
namespace expr {
namespace model {

/// left != right.
class InequalExpression : public ComparisonExpression {
public:
  // Returns the Boolean base pointer, so callers never hold the concrete type.
  static BooleanExpressionPtr create(const ArithExpressionPtr& left, const ArithExpressionPtr& right);
  ~InequalExpression() override;

  void acceptGenerator(tessil::gen::Generator& generator) override;

private:
  InequalExpression(const ArithExpressionPtr& left, const ArithExpressionPtr& right);
};

} // namespace model
} // namespace expr
} // namespace morlin

#endif
