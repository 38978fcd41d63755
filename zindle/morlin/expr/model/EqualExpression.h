/*
 * Declares the equality node; its operands, hasChildren and accessors come from
 * ComparisonExpression.
 */
#ifndef MORLIN_EXPR_MODEL_EQUALEXPRESSION_H
#define MORLIN_EXPR_MODEL_EQUALEXPRESSION_H

#include "morlin/expr/model/ComparisonExpression.h"

namespace morlin {
namespace expr {
namespace model {

/// left == right.
class EqualExpression : public ComparisonExpression {
public:
  static BooleanExpressionPtr create(const ArithExpressionPtr& left, const ArithExpressionPtr& right);
  ~EqualExpression() override;

  // The operator is stored nowhere in the node: this dispatch alone tells a walker which
  // comparison it has.
  void acceptGenerator(tessil::gen::Generator& generator) override;

private:
  EqualExpression(const ArithExpressionPtr& left, const ArithExpressionPtr& right);
};

} // namespace model
} // namespace expr
} // namespace morlin

#endif
