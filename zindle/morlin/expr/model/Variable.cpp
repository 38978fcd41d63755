/*
 * Makes a read-only variable from a type description and answers that its type cannot be selected.
 */
#include "morlin/expr/model/Variable.h"

namespace morlin {
namespace expr {
namespace model {

morlin::model::VariablePtr Variable::create(const morlin::model::VariableTypePtr& description) {
  return observing(new Variable(description));
}

// The description is dereferenced for its type, so it must not be null.
Variable::Variable(const morlin::model::VariableTypePtr& description)
    : morlin::model::Variable(description, description->getType(), morlin::model::VariableType::READ_ONLY) {}

Variable::~Variable() = default;

bool Variable::canSelectType() const { return false; }

} // namespace model
} // namespace expr
} // namespace morlin
