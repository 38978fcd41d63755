/*
 * Describes an input or output of a unit type: name and data type go to VariableType, while the
 * direction, the unit type's id and a fresh ConnectorTypeInfo stay here. Connectors made from this
 * description share that one info object until they change it.
 */
#include "morlin/sdf/model/ConnectorType.h"

namespace morlin {
namespace sdf {

ConnectorType::ConnectorType(const util::UniqueId<ActorType>& actorTypeId, const model::TypePtr& type,
                             ConnectorDirectionType direction, const std::string& name)
    : model::VariableType(type, name), _info(new ConnectorTypeInfo), _actorTypeId(actorTypeId),
      _direction(direction) {}

ConnectorType::~ConnectorType() = default;

ConnectorTypePtr ConnectorType::create(const util::UniqueId<ActorType>& actorTypeId,
                                       const model::TypePtr& type, ConnectorDirectionType direction,
                                       const std::string& name) {
  return ConnectorTypePtr(new ConnectorType(actorTypeId, type, direction, name));
}

std::string ConnectorType::getIdentifier(morlin::gen::session::SerializationIdSession&) const {
  return getVarName();
}

} // namespace sdf
} // namespace morlin
