#include "morlin/sdf/model/ActorVariantDescriptor.h"

#include <stdexcept>

#include "morlin/device/model/DeviceInstance.h"
#include "morlin/model/Project.h"
#include "morlin/model/Type.h"
#include "morlin/sdf/model/Actor.h"
#include "morlin/sdf/model/ActorTypeRegistry.h"
#include "morlin/sdf/model/ActorVariantRegistry.h"
#include "tessil/Log.h"

namespace morlin {
namespace sdf {

namespace {

// Writes each preset into the variable of that name, parsed with the variable's current data type.
template <class Lookup>
void applyPresets(const ActorVariantDescriptor::VarNameToValueContainer& presets, const Lookup& lookup,
                  const char* kind, const util::XmlString& variantName) {
  for (const auto& preset : presets) {
    const auto variable = lookup(preset.first);
    if (!variable) {
      tessil::Log::singleton() << tessil::Log::Warning << "Attempted to initialize non-existing " << kind
                               << " \"" << preset.first << "\" with value \"" << preset.second.toStdString()
                               << "\" when instantiating actor variant type \"" << variantName.toStdString()
                               << "\"!" << '\n';
      continue;
    }
    variable->write(variable->getType()->createInstance(preset.second));
  }
}

} // namespace

ActorVariantDescriptorPtr
ActorVariantDescriptor::create(Model* program, device::model::DeviceInstance* deviceInstance,
                               const util::XmlString& variantName, const ActorTypeId& actorTypeId,
                               const VarNameToValueContainer& inConnectorPresets,
                               const VarNameToValueContainer& stateVarPresets,
                               const ActorTypeSpecializationDescriptorPtr& specialization) {
  ActorVariantDescriptorPtr variant(new ActorVariantDescriptor(program, deviceInstance, variantName,
                                                               actorTypeId, inConnectorPresets,
                                                               stateVarPresets, specialization));
  model::Project* project = deviceInstance ? deviceInstance->getProject() : nullptr;
  if (project && project->actorVariantRegistry()) {
    project->actorVariantRegistry()->addType(variant->_id, util::XmlString(variant->_id.toString()), variant);
  }
  return variant;
}

ActorVariantDescriptorPtr
ActorVariantDescriptor::createBoundDescriptor(const ActorVariantDescriptorPtr& variant, Model* program,
                                              device::model::DeviceInstance* deviceInstance) {
  if (!variant || !program || !deviceInstance) {
    throw std::invalid_argument("A variant is bound to a program of a device instance.");
  }
  ActorVariantDescriptorPtr bound =
      create(program, deviceInstance, variant->_variantName, variant->_actorTypeId,
             variant->_inConnectorPresets, variant->_stateVarPresets, variant->_specialization);
  bound->_requirements = variant->_requirements;
  bound->_guiInfo = variant->_guiInfo;
  bound->_attributes = variant->_attributes;
  return bound;
}

ActorVariantDescriptor::ActorVariantDescriptor(Model* program, device::model::DeviceInstance* deviceInstance,
                                               const util::XmlString& variantName,
                                               const ActorTypeId& actorTypeId,
                                               const VarNameToValueContainer& inConnectorPresets,
                                               const VarNameToValueContainer& stateVarPresets,
                                               const ActorTypeSpecializationDescriptorPtr& specialization)
    : _program(program), _deviceInstance(deviceInstance), _variantName(variantName),
      _actorTypeId(actorTypeId), _inConnectorPresets(inConnectorPresets), _stateVarPresets(stateVarPresets),
      _specialization(specialization), _numberOfInstances(0), _attributes(ActorVariantAttributes::create()) {}

ActorVariantDescriptor::~ActorVariantDescriptor() = default;

ActorTypePtr ActorVariantDescriptor::actorType() const {
  return ActorTypeRegistry::singleton()->getType(_actorTypeId);
}

bool ActorVariantDescriptor::allowsRename() const {
  return _attributes->getBooleanValue(ActorVariantAttributes::ALLOWRENAME, true);
}

std::string ActorVariantDescriptor::actorName(const std::string& fallback) const {
  return _attributes->getValue(ActorVariantAttributes::ACTORNAME, fallback);
}

void ActorVariantDescriptor::applyVariantSpecialization(Actor& actor) const {
  if (_specialization) {
    for (auto it = actor.getInConnectorsBegin(); it != actor.getInConnectorsEnd(); ++it) {
      _specialization->applyActorTypeSpecializations(
          actor, Actor::ConnectorContainer::connectorFromIterator(it).get());
    }
    for (auto it = actor.getOutConnectorsBegin(); it != actor.getOutConnectorsEnd(); ++it) {
      _specialization->applyActorTypeSpecializations(
          actor, Actor::ConnectorContainer::connectorFromIterator(it).get());
    }
    for (auto it = actor.getStateVariablesBegin(); it != actor.getStateVariablesEnd(); ++it) {
      _specialization->applyActorTypeSpecializations(
          actor, Actor::StateVariableContainer::stateVariableFromIterator(it).get());
    }
  }
  applyPresets(
      _inConnectorPresets, [&actor](const std::string& name) { return actor.getInConnector(name); },
      "input connector", _variantName);
  applyPresets(
      _stateVarPresets, [&actor](const std::string& name) { return actor.getStateVariable(name); },
      "state variable", _variantName);
}

void ActorVariantDescriptor::on_notify(const observer::DataRole& role, const observer::Observable*,
                                       const tyk::core::variant::Variant& value) {
  if (role != observer::GRAPH_ELEMENT_ADDED && role != observer::GRAPH_ELEMENT_REMOVED) {
    return;
  }
  // Only a unit's own notifications count; edges announce on the graph, not on units.
  bool isActor = false;
  value.get<ActorPtr>(&isActor);
  if (!isActor) {
    return;
  }
  // NEEDS: the device instance's resource claiming and its project-wide use count of the variant
  // name (claimResources, freeResources, increment/decrementActorVariantGlobalUseCount); until
  // devices carry them, only this bound copy counts its units.
  if (role == observer::GRAPH_ELEMENT_ADDED) {
    ++_numberOfInstances;
  } else if (_numberOfInstances > 0) {
    --_numberOfInstances;
  }
}

} // namespace sdf
} // namespace morlin
