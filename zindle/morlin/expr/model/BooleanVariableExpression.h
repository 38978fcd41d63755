#ifndef MORLIN_EXPR_MODEL_BOOLEANVARIABLEEXPRESSION_H
#define MORLIN_EXPR_MODEL_BOOLEANVARIABLEEXPRESSION_H

#include "morlin/expr/model/BooleanExpression.h"
#include "morlin/model/Variable.h"

namespace morlin {
namespace expr {
namespace model {

/// A truth value read from a variable; it counts as having children, so the C printer
/// parenthesises it under "!".
class BooleanVariableExpression : public BooleanExpression {
public:
  static BooleanExpressionPtr create(const morlin::model::VariablePtr& variable);
  ~BooleanVariableExpression() override;

  void acceptGenerator(tessil::gen::Generator& generator) override;
  bool isTerm() const override;
  bool hasChildren() const override;

  morlin::model::VariablePtr getVariable() const { return _variable; }

private:
  explicit BooleanVariableExpression(const morlin::model::VariablePtr& variable);

  const morlin::model::VariablePtr _variable;
};

} // namespace model
} // namespace expr
} // namespace morlin

#endif
