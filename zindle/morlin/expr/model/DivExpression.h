/*
 * Declares the quotient node on top of BinaryArithExpression.
 */
#ifndef MORLIN_EXPR_MODEL_DIVEXPRESSION_H
#define MORLIN_EXPR_MODEL_DIVEXPRESSION_H

#include "morlin/expr/model/BinaryArithExpression.h"

namespace morlin {
namespace expr {
namespace model {

/// left / right.
class DivExpression : public BinaryArithExpression {
public:
  // Operand order and nesting count: 8 / 4 / 2 needs 8 / 4 as left and gives 1, while 4 / 2 as
  // right would give 4.
  static ArithExpressionPtr create(const ArithExpressionPtr& left, const ArithExpressionPtr& right);
  ~DivExpression() override;

  void acceptGenerator(tessil::gen::Generator& generator) override;
  bool isTerm() const override;

private:
  DivExpression(const ArithExpressionPtr& left, const ArithExpressionPtr& right);
};

} // namespace model
} // namespace expr
} // namespace morlin

#endif
