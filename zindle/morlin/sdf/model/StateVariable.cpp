#include "morlin/sdf/model/StateVariable.h"

#include <stdexcept>

namespace morlin {
namespace sdf {

StateVariablePtr StateVariable::create(Actor*, const StateVariableTypePtr&, const model::TypePtr&,
                                       model::VariableType::AccessMode) {
  throw std::logic_error("StateVariable is not built yet.");
}
StateVariable::~StateVariable() = default;
boost::shared_ptr<Actor> StateVariable::getActor() const { return {}; }
bool StateVariable::canSelectType() const { return false; }

} // namespace sdf
} // namespace morlin
