/*
 * Declares the subtraction node; the constructor is private, so callers get a new node from the
 * factory, already wrapped in an ArithExpressionPtr, with left and right kept in order.
 */
#ifndef MORLIN_EXPR_MODEL_SUBEXPRESSION_H
#define MORLIN_EXPR_MODEL_SUBEXPRESSION_H

#include "morlin/expr/model/BinaryArithExpression.h"

namespace morlin {
namespace expr {
namespace model {

/// left - right.
class SubExpression : public BinaryArithExpression {
public:
  static ArithExpressionPtr create(const ArithExpressionPtr& left, const ArithExpressionPtr& right);
  ~SubExpression() override;

  void acceptGenerator(tessil::gen::Generator& generator) override;

private:
  SubExpression(const ArithExpressionPtr& left, const ArithExpressionPtr& right);
};

} // namespace model
} // namespace expr
} // namespace morlin

#endif
