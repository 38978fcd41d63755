/*
 * Node for "*" with two arithmetic operands, each of which may be a whole subtree.
 */
#ifndef MORLIN_EXPR_MODEL_MULTEXPRESSION_H
#define MORLIN_EXPR_MODEL_MULTEXPRESSION_H

#include "morlin/expr/model/BinaryArithExpression.h"

namespace morlin {
namespace expr {
namespace model {

/// left * right.
class MultExpression : public BinaryArithExpression {
public:
  // Chains nest to the left: "a * b * c" takes two calls, the second with the node of "a * b" as
  // left.
  static ArithExpressionPtr create(const ArithExpressionPtr& left, const ArithExpressionPtr& right);
  ~MultExpression() override;

  void acceptGenerator(tessil::gen::Generator& generator) override;
  bool isTerm() const override;

private:
  MultExpression(const ArithExpressionPtr& left, const ArithExpressionPtr& right);
};

} // namespace model
} // namespace expr
} // namespace morlin

#endif
