/*
 * Holds what truth-value operations on two truth values share; comparisons have value operands and
 * derive from ComparisonExpression instead.
 */
#ifndef MORLIN_EXPR_MODEL_BINARYBOOLEANEXPRESSION_H
#define MORLIN_EXPR_MODEL_BINARYBOOLEANEXPRESSION_H

#include "morlin/expr/model/BooleanExpression.h"

namespace morlin {
namespace expr {
namespace model {

/// A truth-value operation on two truth values.
class BinaryBooleanExpression : public BooleanExpression {
public:
  ~BinaryBooleanExpression() override;

  void acceptGenerator(tessil::gen::Generator& generator) override;
  bool hasChildren() const override;

  BooleanExpressionPtr getLeftExpression() const { return _left; }
  BooleanExpressionPtr getRightExpression() const { return _right; }

protected:
  // Protected, so the class serves only as a base and nodes are made by the derived classes'
  // factories.
  BinaryBooleanExpression(const BooleanExpressionPtr& left, const BooleanExpressionPtr& right);

private:
  const BooleanExpressionPtr _left;
  const BooleanExpressionPtr _right;
};

} // namespace model
} // namespace expr
} // namespace morlin

#endif
