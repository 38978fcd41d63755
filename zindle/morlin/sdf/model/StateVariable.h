#ifndef MORLIN_SDF_MODEL_STATEVARIABLE_H
#define MORLIN_SDF_MODEL_STATEVARIABLE_H

#include <boost/shared_ptr.hpp>

#include "morlin/model/Variable.h"
#include "morlin/sdf/model/StateVariableType.h"

namespace morlin {
namespace sdf {

class Actor;
class StateVariable;
typedef boost::shared_ptr<StateVariable> StateVariablePtr;

/// A state variable of a unit instance: a typed, observable value kept between firings.
class StateVariable : public model::Variable {
public:
  /// `actor` owns the state variable and outlives it.
  static StateVariablePtr create(Actor* actor, const StateVariableTypePtr& stateVariableType,
                                 const model::TypePtr& type, model::VariableType::AccessMode accessMode);
  ~StateVariable() override;

  boost::shared_ptr<Actor> getActor() const;
  const StateVariableTypePtr& getStateVariableType() const { return _stateVariableType; }

  /// False for a plain data type; for a template, whether the unit lets its type be chosen.
  bool canSelectType() const override;

private:
  StateVariable(Actor* actor, const StateVariableTypePtr& stateVariableType, const model::TypePtr& type,
                model::VariableType::AccessMode accessMode);

  Actor* _actor;
  StateVariableTypePtr _stateVariableType;
};

} // namespace sdf
} // namespace morlin

#endif
