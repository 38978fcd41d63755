/*
 * Node for a strict "<" between two arithmetic operands; "a > b" does not end up here with swapped
 * operands, as the parser has a separate node for it.
 */
#ifndef MORLIN_EXPR_MODEL_LESSEXPRESSION_H
#define MORLIN_EXPR_MODEL_LESSEXPRESSION_H

#include "morlin/expr/model/ComparisonExpression.h"

namespace morlin {
namespace expr {
namespace model {

/// left < right.
class LessExpression : public ComparisonExpression {
public:
  static BooleanExpressionPtr create(const ArithExpressionPtr& left, const ArithExpressionPtr& right);
  ~LessExpression() override;

  // Must stay overridden per class, because it selects the visitor method.
  void acceptGenerator(tessil::gen::Generator& generator) override;

private:
  LessExpression(const ArithExpressionPtr& left, const ArithExpressionPtr& right);
};

} // namespace model
} // namespace expr
} // namespace morlin

#endif
