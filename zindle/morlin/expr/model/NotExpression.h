/*
 * Node for the prefix "!", the one Boolean operator here with a single operand; "!(a || b)"
 * becomes this node around an or node.
 */
#ifndef MORLIN_EXPR_MODEL_NOTEXPRESSION_H
#define MORLIN_EXPR_MODEL_NOTEXPRESSION_H

#include "morlin/expr/model/BooleanExpression.h"

namespace morlin {
namespace expr {
namespace model {

/// The negated truth value of the operand.
class NotExpression : public BooleanExpression {
public:
  static BooleanExpressionPtr create(const BooleanExpressionPtr& operand);
  ~NotExpression() override;

  void acceptGenerator(tessil::gen::Generator& generator) override;
  bool hasChildren() const override;

  BooleanExpressionPtr getExpression() const { return _operand; }

private:
  explicit NotExpression(const BooleanExpressionPtr& operand);

  // Set once in the constructor; being const, it also rules out assigning one node to another.
  const BooleanExpressionPtr _operand;
};

} // namespace model
} // namespace expr
} // namespace morlin

#endif
