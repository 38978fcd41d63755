/*
 * Ties a typed variable to the unit that owns it: data type, access mode and value handling go to
 * the base class, and questions about the owner are passed on to the unit.
 */
#include "morlin/sdf/model/StateVariable.h"

#include <boost/pointer_cast.hpp>

#include "morlin/model/TypeTemplate.h"
#include "morlin/sdf/model/Actor.h"

namespace morlin {
namespace sdf {

StateVariablePtr StateVariable::create(Actor* actor, const StateVariableTypePtr& stateVariableType,
                                       const model::TypePtr& type,
                                       model::VariableType::AccessMode accessMode) {
  return observing(new StateVariable(actor, stateVariableType, type, accessMode));
}

StateVariable::StateVariable(Actor* actor, const StateVariableTypePtr& stateVariableType,
                             const model::TypePtr& type, model::VariableType::AccessMode accessMode)
    : model::Variable(stateVariableType, type, accessMode), _actor(actor),
      _stateVariableType(stateVariableType) {}

StateVariable::~StateVariable() = default;

// The stored pointer does not keep the unit alive; the shared pointer returned here does, for as
// long as the caller holds it.
boost::shared_ptr<Actor> StateVariable::getActor() const { return _actor->getPtr(); }

// The cast gives null for a type that is not a template, and the unit is then not asked at all.
bool StateVariable::canSelectType() const {
  const auto typeTemplate = boost::dynamic_pointer_cast<model::TypeTemplate>(getType());
  return typeTemplate && _actor->canSelectType(typeTemplate.get());
}

} // namespace sdf
} // namespace morlin
