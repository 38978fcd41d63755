/*
 * Declares the conjunction node, whose operands live in BinaryBooleanExpression.
 */
#ifndef MORLIN_EXPR_MODEL_ANDEXPRESSION_H
#define MORLIN_EXPR_MODEL_ANDEXPRESSION_H

#include "morlin/expr/model/BinaryBooleanExpression.h"

namespace morlin {
namespace expr {
namespace model {

/// left && right (both always evaluated).
class AndExpression : public BinaryBooleanExpression {
public:
  // The only way to get a node, since the constructor is private; the base pointer type lets the
  // result serve directly as an operand elsewhere.
  static BooleanExpressionPtr create(const BooleanExpressionPtr& left, const BooleanExpressionPtr& right);
  ~AndExpression() override;

  void acceptGenerator(tessil::gen::Generator& generator) override;
  bool isTerm() const override;

private:
  AndExpression(const BooleanExpressionPtr& left, const BooleanExpressionPtr& right);
};

} // namespace model
} // namespace expr
} // namespace morlin

#endif
