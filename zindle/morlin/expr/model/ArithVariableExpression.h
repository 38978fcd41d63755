#ifndef MORLIN_EXPR_MODEL_ARITHVARIABLEEXPRESSION_H
#define MORLIN_EXPR_MODEL_ARITHVARIABLEEXPRESSION_H

#include "morlin/expr/model/ArithExpression.h"
#include "morlin/model/Variable.h"

namespace morlin {
namespace expr {
namespace model {

/// A value read from a variable (a global, an interface connector or a literal's constant).
class ArithVariableExpression : public ArithExpression {
public:
  static ArithExpressionPtr create(const morlin::model::VariablePtr& variable);
  ~ArithVariableExpression() override;

  void acceptGenerator(tessil::gen::Generator& generator) override;
  bool isTerm() const override;
  bool hasChildren() const override;

  morlin::model::VariablePtr getVariable() const { return _variable; }

private:
  explicit ArithVariableExpression(const morlin::model::VariablePtr& variable);

  const morlin::model::VariablePtr _variable;
};

} // namespace model
} // namespace expr
} // namespace morlin

#endif
