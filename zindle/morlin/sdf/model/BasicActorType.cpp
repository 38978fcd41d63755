/*
 * Holds what a unit type declares: named inputs, outputs and state variables, plus type templates
 * that are looked up ahead of the process-wide catalogue. Connectors and state variables are added
 * the same way: hasVariableType is asked first, and a name it knows gives null, so callers must
 * test the result. Lookups by name share one helper and give null for an unknown name too. Each
 * description made here carries this type's id from getId().
 */
#include "morlin/sdf/model/BasicActorType.h"

#include "morlin/gen/session/SerializationIdSession.h"
#include "morlin/sdf/model/ActorTypeInfo.h"

namespace morlin {
namespace sdf {

namespace {

// A miss gives a value-initialized mapped_type, which is null for the shared pointers held here,
// and leaves the container as it was.
template <class Container>
typename Container::mapped_type findByName(const Container& container, const std::string& name) {
  const auto it = container.find(name);
  return it != container.end() ? it->second : typename Container::mapped_type();
}

} // namespace

// The catalogue is held by a plain pointer and not deleted here, so the singleton has to outlive
// the unit types that look types up in it.
BasicActorType::BasicActorType(const util::XmlString& xmlId)
    : ActorType(xmlId), _info(ActorTypeInfo::create()), _globalTypes(&model::TypeRegistry::singleton()) {}

BasicActorType::~BasicActorType() = default;

ActorTypePtr BasicActorType::create(const util::XmlString& xmlId) {
  return ActorTypePtr(new BasicActorType(xmlId));
}

bool BasicActorType::addType(const model::TypeId& id, const util::XmlString& xmlId,
                             const model::TypePtr& type) {
  return _ownTypes.addType(id, xmlId, type);
}

// The catalogue is asked only when the unit's own registry gives null.
model::TypePtr BasicActorType::getType(const model::TypeId& id) const {
  const model::TypePtr own = _ownTypes.getType(id);
  return own ? own : _globalTypes->getType(id);
}

// Same order as for the id, so a unit can shadow a catalogue type by using its XML id.
model::TypePtr BasicActorType::getType(const util::XmlString& xmlId) const {
  const model::TypePtr own = _ownTypes.getType(xmlId);
  return own ? own : _globalTypes->getType(xmlId);
}

ConnectorTypePtr BasicActorType::addConnectorType(ConnectorTypeContainer& container,
                                                  const model::TypePtr& type,
                                                  ConnectorDirectionType direction, const std::string& name) {
  // Tested before the connector is made, so a refused name leaves the container unchanged.
  if (hasVariableType(name)) {
    return ConnectorTypePtr();
  }
  const ConnectorTypePtr connector = ConnectorType::create(getId(), type, direction, name);
  container.insert(std::make_pair(name, connector));
  return connector;
}

ConnectorTypePtr BasicActorType::addInConnectorType(const model::TypePtr& type, const std::string& name) {
  return addConnectorType(_inConnectorTypes, type, CONNECTOR_IN, name);
}

ConnectorTypePtr BasicActorType::addOutConnectorType(const model::TypePtr& type, const std::string& name) {
  return addConnectorType(_outConnectorTypes, type, CONNECTOR_OUT, name);
}

ConnectorTypePtr BasicActorType::getInConnectorType(const std::string& name) const {
  return findByName(_inConnectorTypes, name);
}

std::uint32_t BasicActorType::getNumInConnectorTypes() const {
  return static_cast<std::uint32_t>(_inConnectorTypes.size());
}

ConnectorTypePtr BasicActorType::getOutConnectorType(const std::string& name) const {
  return findByName(_outConnectorTypes, name);
}

std::uint32_t BasicActorType::getNumOutConnectorTypes() const {
  return static_cast<std::uint32_t>(_outConnectorTypes.size());
}

std::uint32_t BasicActorType::getNumConnectors() const {
  return getNumInConnectorTypes() + getNumOutConnectorTypes();
}

StateVariableTypePtr BasicActorType::addStateVariableType(const model::TypePtr& type,
                                                          const std::string& name) {
  if (hasVariableType(name)) {
    return StateVariableTypePtr();
  }
  const StateVariableTypePtr variable = StateVariableType::create(getId(), type, name);
  _stateVariableTypes.insert(std::make_pair(name, variable));
  return variable;
}

StateVariableTypePtr BasicActorType::getStateVariableType(const std::string& name) const {
  return findByName(_stateVariableTypes, name);
}

std::uint32_t BasicActorType::getNumStateVariableTypes() const {
  return static_cast<std::uint32_t>(_stateVariableTypes.size());
}

std::string BasicActorType::getIdentifier(morlin::gen::session::SerializationIdSession& session) {
  return session.addActorType(this, getXmlId(), false, true);
}

} // namespace sdf
} // namespace morlin
