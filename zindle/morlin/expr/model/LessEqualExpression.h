/*
 * Node for "<=" between two numbers, made by the parser once it has built both operand trees.
 */
#ifndef MORLIN_EXPR_MODEL_LESSEQUALEXPRESSION_H
#define MORLIN_EXPR_MODEL_LESSEQUALEXPRESSION_H

#include "morlin/expr/model/ComparisonExpression.h"

namespace morlin {
namespace expr {
namespace model {

/// left <= right.
class LessEqualExpression : public ComparisonExpression {
public:
  static BooleanExpressionPtr create(const ArithExpressionPtr& left, const ArithExpressionPtr& right);
  ~LessEqualExpression() override;

  void acceptGenerator(tessil::gen::Generator& generator) override;

private:
  // Private, so that code outside the class has to go through create() and gets the node already
  // held by its pointer type.
  LessEqualExpression(const ArithExpressionPtr& left, const ArithExpressionPtr& right);
};

} // namespace model
} // namespace expr
} // namespace morlin

#endif
