/*
 * Declares the strict "greater than" comparison on top of ComparisonExpression.
 */
#ifndef MORLIN_EXPR_MODEL_GREATEREXPRESSION_H
#define MORLIN_EXPR_MODEL_GREATEREXPRESSION_H

#include "morlin/expr/model/ComparisonExpression.h"

namespace morlin {
namespace expr {
namespace model {

/// left > right.
class GreaterExpression : public ComparisonExpression {
public:
  static BooleanExpressionPtr create(const ArithExpressionPtr& left, const ArithExpressionPtr& right);
  ~GreaterExpression() override;

  // Must stay apart from the operation of GreaterEqualExpression, as the two differ for equal
  // operands: 3 > 3 is false, 3 >= 3 true.
  void acceptGenerator(tessil::gen::Generator& generator) override;

private:
  GreaterExpression(const ArithExpressionPtr& left, const ArithExpressionPtr& right);
};

} // namespace model
} // namespace expr
} // namespace morlin

#endif
