/*
 * Node for "||", whose operands are truth values and may be comparisons, negations or Boolean
 * variables.
 */
#ifndef MORLIN_EXPR_MODEL_OREXPRESSION_H
#define MORLIN_EXPR_MODEL_OREXPRESSION_H

#include "morlin/expr/model/BinaryBooleanExpression.h"

namespace morlin {
namespace expr {
namespace model {

/// left || right (both always evaluated).
class OrExpression : public BinaryBooleanExpression {
public:
  // "a || b || c" becomes an or node whose left operand is the node of "a || b", so long chains
  // deepen the tree.
  static BooleanExpressionPtr create(const BooleanExpressionPtr& left, const BooleanExpressionPtr& right);
  ~OrExpression() override;

  void acceptGenerator(tessil::gen::Generator& generator) override;

private:
  OrExpression(const BooleanExpressionPtr& left, const BooleanExpressionPtr& right);
};

} // namespace model
} // namespace expr
} // namespace morlin

#endif
