#include "morlin/sdf/model/Actor.h"

#include <stdexcept>

#include "morlin/sdf/model/ActorFactory.h"

namespace morlin {
namespace sdf {

ActorPtr Actor::create(const boost::shared_ptr<SDFGraph>& graph, const ActorTypeId& actorTypeId,
                       const util::XmlString& name, device::model::DeviceInstance* deviceInstance,
                       const VariantId& variantId) {
  return ActorFactory::singleton().create(graph, actorTypeId, name, deviceInstance, variantId);
}

Actor::Actor(const boost::shared_ptr<SDFGraph>& graph, const ActorTypeId& actorTypeId,
             const util::XmlString& name, device::model::DeviceInstance* deviceInstance,
             const VariantId& variantId)
    : model::Program(nullptr, 1), _guiVisible(false), _graph(graph.get()), _actorTypeId(actorTypeId),
      _name(name), _variantId(variantId), _globalTypes(&model::TypeRegistry::singleton()),
      _deviceInstance(deviceInstance) {
  throw std::logic_error("Actor is not built yet.");
}

Actor::~Actor() = default;
void Actor::setName(const util::XmlString&) {}
ActorTypePtr Actor::getActorType() const { return {}; }
Model* Actor::getModel() const { return nullptr; }
boost::shared_ptr<ActorVariantDescriptor> Actor::getVariant() const { return {}; }
ConnectorPtr Actor::getInConnector(const std::string&) const { return {}; }
ConnectorPtr Actor::getOutConnector(const std::string&) const { return {}; }
StateVariablePtr Actor::getStateVariable(const std::string&) const { return {}; }
bool Actor::hasInConnector(const ConnectorPtr&) const { return false; }
bool Actor::hasOutConnector(const ConnectorPtr&) const { return false; }
bool Actor::isGlobalVariable() const { return false; }
bool Actor::canSelectType(const model::TypeTemplate*) const { return false; }
model::TypePtr Actor::cloneTypeIfNeeded(const model::TypePtr& type) { return type; }
bool Actor::addType(const model::TypeId&, const util::XmlString&, const model::TypePtr&) { return false; }
model::TypePtr Actor::getType(const model::TypeId&) const { return {}; }
model::TypePtr Actor::getType(const util::XmlString&) const { return {}; }
std::string Actor::getIdentifier(morlin::gen::session::SerializationIdSession&) { return {}; }
void Actor::acceptGenerator(tessil::gen::Generator&) {}
void Actor::on_notify(const observer::DataRole&, const observer::Observable*,
                      const tyk::core::variant::Variant&) {}
void Actor::registerInputBufferSize(const char*, unsigned int) {}
void Actor::registerOutputBufferSize(const char*, unsigned int) {}
void Actor::registerStateVariableBufferSize(const char*, unsigned int) {}
void Actor::registerConfigVariableBufferSize(const char*, unsigned int) {}
void Actor::deregisterInputBufferSize(const char*, unsigned int) {}
void Actor::deregisterOutputBufferSize(const char*, unsigned int) {}
void Actor::deregisterStateVariableBufferSize(const char*, unsigned int) {}
void Actor::deregisterConfigVariableBufferSize(const char*, unsigned int) {}
const char* Actor::basePath() const { return ""; }
Actor::Variant Actor::readInput(const char*) const { return {}; }
void Actor::writeInput(const char*, const Variant&) {}
Actor::Variant Actor::getInputProperty(const char*, const char*) const { return {}; }
bool Actor::setInputProperty(const char*, const char*, const Variant&) { return false; }
Actor::Variant Actor::readOutput(const char*) const { return {}; }
void Actor::writeOutput(const char*, const Variant&) {}
Actor::Variant Actor::getOutputProperty(const char*, const char*) const { return {}; }
bool Actor::setOutputProperty(const char*, const char*, const Variant&) { return false; }
Actor::Variant Actor::readStateVariable(const char*) const { return {}; }
void Actor::writeStateVariable(const char*, const Variant&) {}
Actor::Variant Actor::getStateVariableProperty(const char*, const char*) const { return {}; }
bool Actor::setStateVariableProperty(const char*, const char*, const Variant&) { return false; }
Actor::Variant Actor::readConfigVariable(const char*) const { return {}; }
void Actor::writeConfigVariable(const char*, const Variant&) {}
Actor::Variant Actor::getConfigVariableProperty(const char*, const char*) const { return {}; }
bool Actor::setConfigVariableProperty(const char*, const char*, const Variant&) { return false; }
void Actor::beginTransaction(const QString&) {}
void Actor::endTransaction() {}
void Actor::setValueChangedAsync() {}
plugin::simulation::DeviceCallback* Actor::getDeviceCallback() const { return nullptr; }
const char* Actor::getVariantName() const { return ""; }
void Actor::lockExclusive(model::Program::ScopedLock& lock) { getExclusiveLock(lock); }

} // namespace sdf
} // namespace morlin
