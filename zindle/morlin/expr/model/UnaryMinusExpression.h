/*
 * Declares the negation node, whose operand is chosen at construction and is then reached by
 * visitors through the getter.
 */
#ifndef MORLIN_EXPR_MODEL_UNARYMINUSEXPRESSION_H
#define MORLIN_EXPR_MODEL_UNARYMINUSEXPRESSION_H

#include "morlin/expr/model/ArithExpression.h"

namespace morlin {
namespace expr {
namespace model {

/// The negated value of the operand.
class UnaryMinusExpression : public ArithExpression {
public:
  static ArithExpressionPtr create(const ArithExpressionPtr& operand);
  ~UnaryMinusExpression() override;

  void acceptGenerator(tessil::gen::Generator& generator) override;
  bool hasChildren() const override;

  ArithExpressionPtr getExpression() const { return _operand; }

private:
  explicit UnaryMinusExpression(const ArithExpressionPtr& operand);

  // Being const, it ties the node to one operand for life and also rules out assigning one node to
  // another.
  const ArithExpressionPtr _operand;
};

} // namespace model
} // namespace expr
} // namespace morlin

#endif
