#ifndef MORLIN_EXPR_MODEL_COMPARISONEXPRESSION_H
#define MORLIN_EXPR_MODEL_COMPARISONEXPRESSION_H

#include "morlin/expr/model/BooleanExpression.h"
#include "morlin/expr/model/ArithExpression.h"

namespace morlin {
namespace expr {
namespace model {

/// A comparison of two values. Never parenthesised by the C printer.
class ComparisonExpression : public BooleanExpression {
public:
  ~ComparisonExpression() override;

  void acceptGenerator(tessil::gen::Generator& generator) override;
  bool hasChildren() const override;

  ArithExpressionPtr getLeftExpression() const { return _left; }
  ArithExpressionPtr getRightExpression() const { return _right; }

protected:
  ComparisonExpression(const ArithExpressionPtr& left, const ArithExpressionPtr& right);

private:
  const ArithExpressionPtr _left;
  const ArithExpressionPtr _right;
};

} // namespace model
} // namespace expr
} // namespace morlin

#endif
