/*
 * Keeps one device's variable values during a run, each in a VariableSession found by the
 * variable's name. The constructor fills four maps from the device instance and then an index by
 * variable pointer; access by name goes to the map of its kind, access by Variable goes through
 * the index. Reading and writing configuration by name, and questions about variants and
 * connectors, are passed to the device instance instead. Polling walks the sessions of inputs,
 * outputs and state variables.
 */
#include "morlin/device/sim/session/DeviceExecutionSession.h"

#include <string>

#include "morlin/device/model/DeviceInstance.h"
#include "morlin/device/model/MissingDeviceVariable.h"
#include "tessil/Log.h"
#include "tessil/PathConversions.h"
#include "tessil/pluginloader/PluginInfo.h"

namespace morlin {
namespace device {
namespace sim {
namespace session {

using morlin::sim::session::VariableSession;
using morlin::sim::session::VariableSessionPtr;
using tyk::core::variant::Variant;

namespace {

/// The kind of variable the warnings about a name the device lacks tell.
const missing::Kind inputKind = missing::InputConnector;
// Configuration variables need no such constant, because reading and writing them by name goes to
// the device instance and raises no warning here.
const missing::Kind outputKind = missing::OutputConnector;
const missing::Kind stateKind = missing::State;

// A null name counts as unknown; it is sorted out first because the map look-up needs a real
// string.
VariableSessionPtr find(const DeviceExecutionSession::VariableSessionContainer& sessions, const char* name) {
  if (!name) {
    return VariableSessionPtr();
  }
  const auto found = sessions.find(name);
  return found == sessions.end() ? VariableSessionPtr() : found->second;
}

VariableSessionPtr find(const DeviceExecutionSession::VariableSessionContainer& sessions,
                        const std::string& name) {
  const auto found = sessions.find(name);
  return found == sessions.end() ? VariableSessionPtr() : found->second;
}

// Takes a snapshot: the sessions belong to the variables the device has at this moment. Should a
// name occur twice in the range, the later variable's session replaces the earlier one.
void fill(DeviceExecutionSession::VariableSessionContainer& sessions,
          model::DeviceInstance::VariableContainer::order_iterator begin,
          model::DeviceInstance::VariableContainer::order_iterator end) {
  for (auto it = begin; it != end; ++it) {
    sessions[model::DeviceInstance::VariableContainer::nameFromIterator(it)] =
        VariableSession::create(model::DeviceInstance::VariableContainer::variableFromIterator(it).get());
  }
}

} // namespace

DeviceExecutionSessionPtr DeviceExecutionSession::create(model::DeviceInstance* device) {
  return DeviceExecutionSessionPtr(new DeviceExecutionSession(device));
}

// The device must not be null, as its variables are read at once.
DeviceExecutionSession::DeviceExecutionSession(model::DeviceInstance* device) : _deviceInstance(device) {
  fill(_inputSessions, device->getInputsBegin(), device->getInputsEnd());
  fill(_outputSessions, device->getOutputsBegin(), device->getOutputsEnd());
  fill(_stateVariableSessions, device->getStateVarsBegin(), device->getStateVarsEnd());
  fill(_configVariableSessions, device->getConfigVarsBegin(), device->getConfigVarsEnd());
  // Runs after all four maps are filled, since findByName searches them all. Storing its result,
  // not the entry at hand, makes a look-up by pointer agree with a look-up by name.
  for (const VariableSessionContainer* sessions :
       {&_inputSessions, &_outputSessions, &_stateVariableSessions, &_configVariableSessions}) {
    for (const auto& entry : *sessions) {
      const morlin::model::Variable* const variable = entry.second->getVariable();
      _byVariable.emplace(variable, findByName(variable));
    }
  }
  // The plug-in information does not change during a run: the text is made once, so that plug-in
  // threads asking for it at the same time read the same string.
  if (const boost::shared_ptr<util::PluginInfo> info = model::DeviceInstance::getPluginInfo(device)) {
    _basePath = util::pathToStdString(info->getPath());
  }
}

DeviceExecutionSession::~DeviceExecutionSession() = default;

namespace {

void warn(const tyk::core::Message& message) {
  tessil::Log::singleton() << tessil::Log::Warning << message << '\n';
}

// Common path of the reads by name. An unknown variable is logged with its kind and the device's
// name and the caller gets an empty Variant, so a misspelt name shows in the log while the caller
// carries on.
Variant readFrom(const DeviceExecutionSession::VariableSessionContainer& sessions, const char* name,
                 missing::Kind kind, const model::DeviceInstance& device) {
  const VariableSessionPtr session = find(sessions, name);
  if (!session) {
    warn(missing::variable(missing::ReadFromAccess, kind, name, device.instanceName().toStdString()));
    return Variant();
  }
  return session->read();
}

// A write to an unknown variable is logged and dropped; no session is created for it.
void writeTo(const DeviceExecutionSession::VariableSessionContainer& sessions, const char* name,
             const Variant& value, missing::Kind kind, const model::DeviceInstance& device) {
  const VariableSessionPtr session = find(sessions, name);
  if (!session) {
    warn(missing::variable(missing::WriteToAccess, kind, name, device.instanceName().toStdString()));
    return;
  }
  session->write(value);
}

Variant propertyOf(const DeviceExecutionSession::VariableSessionContainer& sessions, const char* name,
                   const char* property, missing::Kind kind, const model::DeviceInstance& device) {
  const VariableSessionPtr session = find(sessions, name);
  if (!session) {
    warn(missing::variable(missing::RetrievePropertyAccess, kind, name, device.instanceName().toStdString(),
                           property));
    return Variant();
  }
  // A null property name is passed on as an empty one, so the session gets a valid string.
  return session->getProperty(property ? property : "");
}

// False is returned, after a warning, when the device has no such variable; otherwise the result
// is the session's own answer.
bool setPropertyOf(const DeviceExecutionSession::VariableSessionContainer& sessions, const char* name,
                   const char* property, const Variant& value, missing::Kind kind,
                   const model::DeviceInstance& device) {
  const VariableSessionPtr session = find(sessions, name);
  if (!session) {
    warn(missing::variable(missing::SetPropertyAccess, kind, name, device.instanceName().toStdString(),
                           property));
    return false;
  }
  return session->setProperty(property ? property : "", value);
}

// Unlike a read or a write, a size for an unknown variable is passed over without a warning.
void registerSize(const DeviceExecutionSession::VariableSessionContainer& sessions, const char* name,
                  unsigned int size) {
  if (const VariableSessionPtr session = find(sessions, name)) {
    session->registerBufferSize(size);
  }
}

void deregisterSize(const DeviceExecutionSession::VariableSessionContainer& sessions, const char* name,
                    unsigned int size) {
  if (const VariableSessionPtr session = find(sessions, name)) {
    session->deregisterBufferSize(size);
  }
}

} // namespace

// This and the input, output and state accessors that follow differ in the map and the kind they
// pass on. readInput("x") searches the input map alone, so an output called "x" is not found and
// the warning speaks of an input connector.
Variant DeviceExecutionSession::readInput(const char* name) const {
  return readFrom(_inputSessions, name, inputKind, *_deviceInstance);
}
void DeviceExecutionSession::writeInput(const char* name, const Variant& value) {
  writeTo(_inputSessions, name, value, inputKind, *_deviceInstance);
}
Variant DeviceExecutionSession::getInputProperty(const char* name, const char* property) const {
  return propertyOf(_inputSessions, name, property, inputKind, *_deviceInstance);
}
bool DeviceExecutionSession::setInputProperty(const char* name, const char* property, const Variant& value) {
  return setPropertyOf(_inputSessions, name, property, value, inputKind, *_deviceInstance);
}
Variant DeviceExecutionSession::readOutput(const char* name) const {
  return readFrom(_outputSessions, name, outputKind, *_deviceInstance);
}
void DeviceExecutionSession::writeOutput(const char* name, const Variant& value) {
  writeTo(_outputSessions, name, value, outputKind, *_deviceInstance);
}
Variant DeviceExecutionSession::getOutputProperty(const char* name, const char* property) const {
  return propertyOf(_outputSessions, name, property, outputKind, *_deviceInstance);
}
bool DeviceExecutionSession::setOutputProperty(const char* name, const char* property, const Variant& value) {
  return setPropertyOf(_outputSessions, name, property, value, outputKind, *_deviceInstance);
}
Variant DeviceExecutionSession::readStateVariable(const char* name) const {
  return readFrom(_stateVariableSessions, name, stateKind, *_deviceInstance);
}
void DeviceExecutionSession::writeStateVariable(const char* name, const Variant& value) {
  writeTo(_stateVariableSessions, name, value, stateKind, *_deviceInstance);
}
Variant DeviceExecutionSession::getStateVariableProperty(const char* name, const char* property) const {
  return propertyOf(_stateVariableSessions, name, property, stateKind, *_deviceInstance);
}
bool DeviceExecutionSession::setStateVariableProperty(const char* name, const char* property,
                                                      const Variant& value) {
  return setPropertyOf(_stateVariableSessions, name, property, value, stateKind, *_deviceInstance);
}

// Configuration is the model's: the plug-in's writes change the device instance at once.
Variant DeviceExecutionSession::readConfigVariable(const char* name) const {
  return _deviceInstance->readConfigVariable(name);
}
// No session is involved: name and value go to the device instance as they are, and an unknown
// name is left for the instance to deal with.
void DeviceExecutionSession::writeConfigVariable(const char* name, const Variant& value) {
  _deviceInstance->writeConfigVariable(name, value);
}
Variant DeviceExecutionSession::getConfigVariableProperty(const char* name, const char* property) const {
  return _deviceInstance->getConfigVariableProperty(name, property);
}
bool DeviceExecutionSession::setConfigVariableProperty(const char* name, const char* property,
                                                       const Variant& value) {
  return _deviceInstance->setConfigVariableProperty(name, property, value);
}

// Writes reach their session one by one as they are made, so opening and closing a transaction
// neither groups nor delays them.
void DeviceExecutionSession::beginTransaction(const QString&) {}
void DeviceExecutionSession::endTransaction() {}
void DeviceExecutionSession::setValueChangedAsync() {}

void DeviceExecutionSession::registerInputBufferSize(const char* name, unsigned int size) {
  registerSize(_inputSessions, name, size);
}
void DeviceExecutionSession::registerOutputBufferSize(const char* name, unsigned int size) {
  registerSize(_outputSessions, name, size);
}
void DeviceExecutionSession::registerStateVariableBufferSize(const char* name, unsigned int size) {
  registerSize(_stateVariableSessions, name, size);
}
void DeviceExecutionSession::registerConfigVariableBufferSize(const char* name, unsigned int size) {
  registerSize(_configVariableSessions, name, size);
}
void DeviceExecutionSession::deregisterInputBufferSize(const char* name, unsigned int size) {
  deregisterSize(_inputSessions, name, size);
}
void DeviceExecutionSession::deregisterOutputBufferSize(const char* name, unsigned int size) {
  deregisterSize(_outputSessions, name, size);
}
void DeviceExecutionSession::deregisterStateVariableBufferSize(const char* name, unsigned int size) {
  deregisterSize(_stateVariableSessions, name, size);
}
void DeviceExecutionSession::deregisterConfigVariableBufferSize(const char* name, unsigned int size) {
  deregisterSize(_configVariableSessions, name, size);
}

// The pointer refers to the string made in the constructor and is valid as long as this session
// exists; without plug-in information the string is empty.
const char* DeviceExecutionSession::basePath() const { return _basePath.c_str(); }

::plugin::simulation::DeviceCallback* DeviceExecutionSession::getParent() const { return nullptr; }

// There is no connection to make or break here: both calls report success and change nothing, and
// messages posted to the session are dropped.
bool DeviceExecutionSession::connect() { return true; }
bool DeviceExecutionSession::disconnect() { return true; }
void DeviceExecutionSession::connected() {}
void DeviceExecutionSession::disconnected() {}
void DeviceExecutionSession::postMessage(::plugin::plugin::DataRole, const Variant&) {}

bool DeviceExecutionSession::hasActorVariant(const char* name) const {
  return _deviceInstance->hasActorVariant(name);
}
void DeviceExecutionSession::getActorVariants(char*** names, char*** typeIds, int* count) const {
  _deviceInstance->getActorVariants(names, typeIds, count);
}
int DeviceExecutionSession::getActorVariantGlobalUseCount(const char* name) const {
  return _deviceInstance->getActorVariantGlobalUseCount(name);
}
// Asks the device instance at the time of the call, whereas readInput uses the sessions made at
// construction. An input added to the device in between can be present here and yet have no
// session.
bool DeviceExecutionSession::hasInput(const char* name) const { return _deviceInstance->hasInput(name); }
void DeviceExecutionSession::getInputs(char*** names, int* count) const {
  _deviceInstance->getInputs(names, count);
}
bool DeviceExecutionSession::hasOutput(const char* name) const { return _deviceInstance->hasOutput(name); }
void DeviceExecutionSession::getOutputs(char*** names, int* count) const {
  _deviceInstance->getOutputs(names, count);
}

// The start, read, write and stop passes over the devices call these. The empty bodies let a plain
// session take part in a run without doing anything.
void DeviceExecutionSession::start() {}
void DeviceExecutionSession::stop() {}
void DeviceExecutionSession::read() {}
void DeviceExecutionSession::write() {}

// An unknown name gives null without a warning, so the caller has to test the result.
VariableSessionPtr DeviceExecutionSession::getInputSession(const std::string& name) const {
  return find(_inputSessions, name);
}
VariableSessionPtr DeviceExecutionSession::getOutputSession(const std::string& name) const {
  return find(_outputSessions, name);
}
VariableSessionPtr DeviceExecutionSession::getStateVariableSession(const std::string& name) const {
  return find(_stateVariableSessions, name);
}
VariableSessionPtr DeviceExecutionSession::getConfigVariableSession(const std::string& name) const {
  return find(_configVariableSessions, name);
}

// The pointer is tried first, so a variable renamed during the run keeps its session. A pointer
// not in the index is looked up by name: another Variable object called "speed" gets the session
// of the device's own "speed". A null variable gives a null session.
VariableSessionPtr DeviceExecutionSession::getVariableSession(const morlin::model::Variable* variable) const {
  if (!variable) {
    return VariableSessionPtr();
  }
  const auto known = _byVariable.find(variable);
  return known != _byVariable.end() ? known->second : findByName(variable);
}

// Searches inputs, outputs, state variables and configuration variables in this order and stops at
// the first hit, so the order decides when two kinds share a name. The variable must not be null;
// getVariableSession checks that before it calls.
VariableSessionPtr DeviceExecutionSession::findByName(const morlin::model::Variable* variable) const {
  const std::string& name = variable->getVarName();
  for (const VariableSessionContainer* sessions :
       {&_inputSessions, &_outputSessions, &_stateVariableSessions, &_configVariableSessions}) {
    if (VariableSessionPtr session = find(*sessions, name)) {
      return session;
    }
  }
  return VariableSessionPtr();
}

// False tells the caller that the variable has no session here. The value is then left untouched,
// so this case can be told from a session whose value is empty.
bool DeviceExecutionSession::read(const morlin::model::Variable* variable, Variant& value) const {
  const VariableSessionPtr session = getVariableSession(variable);
  if (!session) {
    return false;
  }
  value = session->read();
  return true;
}

// Unlike the writes by name, a miss is not logged but reported by the result, so the caller
// decides what it means.
bool DeviceExecutionSession::write(const morlin::model::Variable* variable, const Variant& value) {
  const VariableSessionPtr session = getVariableSession(variable);
  if (!session) {
    return false;
  }
  session->write(value);
  return true;
}

// Configuration sessions are left out: what a plug-in writes to configuration by name goes
// straight to the model and leaves no history to collect here.
void DeviceExecutionSession::pollHistory() {
  for (const VariableSessionContainer* sessions :
       {&_inputSessions, &_outputSessions, &_stateVariableSessions}) {
    for (const auto& entry : *sessions) {
      entry.second->pollHistory();
    }
  }
}

} // namespace session
} // namespace sim
} // namespace device
} // namespace morlin
