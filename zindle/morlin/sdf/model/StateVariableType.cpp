/*
 * Builds the type-level record of a state variable: the base class takes data type and name, and
 * the unit type is remembered by id only, so the record holds no pointer to it.
 */
#include "morlin/sdf/model/StateVariableType.h"

namespace morlin {
namespace sdf {

StateVariableType::StateVariableType(const util::UniqueId<ActorType>& actorTypeId, const model::TypePtr& type,
                                     const std::string& name)
    : model::VariableType(type, name), _actorTypeId(actorTypeId) {}

StateVariableType::~StateVariableType() = default;

StateVariableTypePtr StateVariableType::create(const util::UniqueId<ActorType>& actorTypeId,
                                               const model::TypePtr& type, const std::string& name) {
  return StateVariableTypePtr(new StateVariableType(actorTypeId, type, name));
}

} // namespace sdf
} // namespace morlin
