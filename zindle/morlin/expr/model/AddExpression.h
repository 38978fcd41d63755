/*
 * Declares the sum node, which adds only its factory and its dispatch to BinaryArithExpression and
 * so keeps the isTerm of ArithExpression: false, as a sum binds more loosely than a product.
 */
#ifndef MORLIN_EXPR_MODEL_ADDEXPRESSION_H
#define MORLIN_EXPR_MODEL_ADDEXPRESSION_H

#include "morlin/expr/model/BinaryArithExpression.h"

namespace morlin {
namespace expr {
namespace model {

/// left + right.
class AddExpression : public BinaryArithExpression {
public:
  static ArithExpressionPtr create(const ArithExpressionPtr& left, const ArithExpressionPtr& right);
  ~AddExpression() override;

  void acceptGenerator(tessil::gen::Generator& generator) override;

private:
  AddExpression(const ArithExpressionPtr& left, const ArithExpressionPtr& right);
};

} // namespace model
} // namespace expr
} // namespace morlin

#endif
