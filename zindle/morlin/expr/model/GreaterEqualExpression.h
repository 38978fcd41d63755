/*
 * Declares the "at least" comparison on top of ComparisonExpression.
 */
#ifndef MORLIN_EXPR_MODEL_GREATEREQUALEXPRESSION_H
#define MORLIN_EXPR_MODEL_GREATEREQUALEXPRESSION_H

#include "morlin/expr/model/ComparisonExpression.h"

namespace morlin {
namespace expr {
namespace model {

/// left >= right.
class GreaterEqualExpression : public ComparisonExpression {
public:
  // Left and right keep their written order: 3 >= 2 holds, but with the operands exchanged it does
  // not.
  static BooleanExpressionPtr create(const ArithExpressionPtr& left, const ArithExpressionPtr& right);
  ~GreaterEqualExpression() override;

  void acceptGenerator(tessil::gen::Generator& generator) override;

private:
  GreaterEqualExpression(const ArithExpressionPtr& left, const ArithExpressionPtr& right);
};

} // namespace model
} // namespace expr
} // namespace morlin

#endif
