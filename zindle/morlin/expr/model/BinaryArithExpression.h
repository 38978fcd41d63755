/*
 * Holds what arithmetic operations with two operands share, so that a derived class adds little
 * more than its factory and dispatch.
 */
#ifndef MORLIN_EXPR_MODEL_BINARYARITHEXPRESSION_H
#define MORLIN_EXPR_MODEL_BINARYARITHEXPRESSION_H

#include "morlin/expr/model/ArithExpression.h"

namespace morlin {
namespace expr {
namespace model {

/// An arithmetic operation on two values.
class BinaryArithExpression : public ArithExpression {
public:
  ~BinaryArithExpression() override;

  void acceptGenerator(tessil::gen::Generator& generator) override;
  bool hasChildren() const override;

  ArithExpressionPtr getLeftExpression() const { return _left; }
  ArithExpressionPtr getRightExpression() const { return _right; }

protected:
  BinaryArithExpression(const ArithExpressionPtr& left, const ArithExpressionPtr& right);

private:
  // Const, so an operand cannot be exchanged after construction; being shared, it lives at least
  // as long as this node.
  const ArithExpressionPtr _left;
  const ArithExpressionPtr _right;
};

} // namespace model
} // namespace expr
} // namespace morlin

#endif
