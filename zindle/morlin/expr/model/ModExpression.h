/*
 * Node for "%", which the parser builds in the same branch as the other binary arithmetic
 * operators, telling them apart by the operator text.
 */
#ifndef MORLIN_EXPR_MODEL_MODEXPRESSION_H
#define MORLIN_EXPR_MODEL_MODEXPRESSION_H

#include "morlin/expr/model/BinaryArithExpression.h"

namespace morlin {
namespace expr {
namespace model {

/// left % right.
class ModExpression : public BinaryArithExpression {
public:
  // Both operands are finished subtrees; in "a % 3" the right one wraps a constant of type
  // "float".
  static ArithExpressionPtr create(const ArithExpressionPtr& left, const ArithExpressionPtr& right);
  ~ModExpression() override;

  void acceptGenerator(tessil::gen::Generator& generator) override;
  bool isTerm() const override;

private:
  ModExpression(const ArithExpressionPtr& left, const ArithExpressionPtr& right);
};

} // namespace model
} // namespace expr
} // namespace morlin

#endif
