#ifndef MORLIN_EXPR_MODEL_VARIABLE_H
#define MORLIN_EXPR_MODEL_VARIABLE_H

#include "morlin/model/Variable.h"

namespace morlin {
namespace expr {
namespace model {

/// The anonymous, read-only constant that carries a literal of a condition: its type and value
/// are the description's.
class Variable : public morlin::model::Variable {
public:
  static morlin::model::VariablePtr create(const morlin::model::VariableTypePtr& description);
  ~Variable() override;

  /// A literal's type is fixed.
  bool canSelectType() const override;

private:
  explicit Variable(const morlin::model::VariableTypePtr& description);
};

} // namespace model
} // namespace expr
} // namespace morlin

#endif
