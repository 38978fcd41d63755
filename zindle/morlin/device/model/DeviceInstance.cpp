#include "morlin/device/model/DeviceInstance.h"

#include <cstring>
#include <string>
#include <utility>

#include "morlin/device/connection/Connection.h"
#include "morlin/device/gen/DeviceInstanceVisitor.h"
#include "morlin/device/gen/NoDeviceInstanceVisitor.h"
#include "morlin/device/model/DeviceType.h"
#include "morlin/gen/VisitorCast.h"
#include "morlin/model/Project.h"
#include "tessil/Log.h"

namespace morlin {
namespace device {
namespace model {

using tyk::core::variant::Variant;

namespace {

std::string quoted(const char* text) { return std::string("\"") + (text ? text : "") + "\""; }
std::string quoted(const std::string& text) { return "\"" + text + "\""; }

void warn(const std::string& text) { tessil::Log::singleton() << tessil::Log::Warning << text << '\n'; }

// How the callback names each kind of variable in its warnings.
const char* const kindNames[] = {"input", "output", "state variable", "configuration variable"};

void releaseNames(char** names, int count) {
  if (!names) {
    return;
  }
  for (int i = 0; i < count; ++i) {
    delete[] names[i];
  }
  delete[] names;
}

} // namespace

DeviceInstance::DeviceInstance(const boost::shared_ptr<DeviceType>& deviceType,
                               morlin::model::Project* project, const util::XmlString& name,
                               DeviceInstance* parent)
    : _project(project), _deviceType(deviceType),
      _instanceName(project ? project->generateUniqueDeviceInstanceName(name) : name),
      _topLevelDeviceInstance(parent ? parent->topLevelDeviceInstance() : this), _useCount(0),
      _parentDeviceInstance(parent), _variantNames(nullptr), _variantTypes(nullptr), _numVariants(0),
      _inputNames(nullptr), _outputNames(nullptr), _numInputs(0), _numOutputs(0), _connected(true),
      _hidden(false) {
  // The plug-in connection: only a top-level instance whose plug-in device could be created keeps one.
  if (_deviceType && _deviceType->topLevel() && !parent) {
    _connection = connection::Connection::create(this);
    if (!_connection->getPlugin()) {
      _connection.reset();
    }
  }
}

DeviceInstancePtr DeviceInstance::create(const boost::shared_ptr<DeviceType>& deviceType,
                                         morlin::model::Project* project, const util::XmlString& name,
                                         DeviceInstance* parent) {
  return DeviceInstancePtr(new DeviceInstance(deviceType, project, name, parent));
}

DeviceInstance::~DeviceInstance() {
  // The plug-in device goes first, while the instance it calls back into is still whole.
  _connection.reset();
  releaseNames(_variantNames, _numVariants);
  releaseNames(_variantTypes, _numVariants);
  releaseNames(_inputNames, _numInputs);
  releaseNames(_outputNames, _numOutputs);
}

void DeviceInstance::acceptGenerator(tessil::gen::Generator& generator) {
  morlin::gen::visitorCast<gen::DeviceInstanceVisitor, gen::NoDeviceInstanceVisitor>(generator)
      .visitDeviceInstance(getPtr());
}

plugin::simulation::DeviceCallback* DeviceInstance::getParent() const { return nullptr; }

void DeviceInstance::init() {
  if (_connection) {
    _connection->init();
  }
}

bool DeviceInstance::connect() {
  if (!_connection) {
    return false;
  }
  _connection->open();
  return true;
}

bool DeviceInstance::disconnect() {
  if (_connection) {
    _connection->close();
  }
  return true;
}

void DeviceInstance::connected() { notify(observer::DEVICE_CONNECTED, this, Variant()); }

void DeviceInstance::disconnected() { notify(observer::DEVICE_DISCONNECTED, this, Variant()); }

void DeviceInstance::postMessage(::plugin::plugin::DataRole role, const Variant& value) {
  notify(observer::DEVICE_MESSAGE, this, Variant(std::make_pair(role, value)));
}

bool DeviceInstance::hasActorVariant(const char* name) const {
  return name && _dynamicActorVariants.find(util::XmlString(name)) != _dynamicActorVariants.end();
}

void DeviceInstance::getActorVariants(char*** names, char*** typeIds, int* count) const {
  if (!names || !typeIds || !count) {
    return;
  }
  *names = _variantNames;
  *typeIds = _variantTypes;
  *count = _numVariants;
}

int DeviceInstance::getActorVariantGlobalUseCount(const char* name) const {
  if (!name) {
    return -1;
  }
  const auto entry = _actorVariantUseCounts.find(util::XmlString(name));
  return entry == _actorVariantUseCounts.end() ? -1 : entry->second;
}

bool DeviceInstance::hasName(char* const* names, int count, const char* name) {
  if (!name) {
    return false;
  }
  for (int i = 0; i < count; ++i) {
    if (std::strcmp(names[i], name) == 0) {
      return true;
    }
  }
  return false;
}

bool DeviceInstance::hasInput(const char* name) const { return hasName(_inputNames, _numInputs, name); }

void DeviceInstance::getInputs(char*** names, int* count) const {
  if (names && count) {
    *names = _inputNames;
    *count = _numInputs;
  }
}

bool DeviceInstance::hasOutput(const char* name) const { return hasName(_outputNames, _numOutputs, name); }

void DeviceInstance::getOutputs(char*** names, int* count) const {
  if (names && count) {
    *names = _outputNames;
    *count = _numOutputs;
  }
}

const DeviceInstance::VariableContainer& DeviceInstance::variables(VarT kind) const {
  switch (kind) {
  case INPUT:
    return _inputs;
  case OUTPUT:
    return _outputs;
  case STATE_VAR:
    return _stateVars;
  case CONFIG_VAR:
  default:
    return _configVars;
  }
}

namespace {

morlin::model::VariablePtr find(const DeviceInstance::VariableContainer& variables, const char* name) {
  if (!name) {
    return morlin::model::VariablePtr();
  }
  const auto entry = variables.find(name);
  return entry == variables.end() ? morlin::model::VariablePtr() : entry->second;
}

} // namespace

Variant DeviceInstance::readVariable(VarT kind, const char* name) const {
  const morlin::model::VariablePtr variable = find(variables(kind), name);
  if (!variable) {
    warn("Attempt to read from nonexistent " + std::string(kindNames[kind]) + " " + quoted(name) +
         " of device " + quoted(_instanceName.toStdString()) + "!");
    return Variant();
  }
  return variable->read();
}

void DeviceInstance::writeVariable(VarT kind, const char* name, const Variant& value) {
  const morlin::model::VariablePtr variable = find(variables(kind), name);
  if (!variable) {
    warn("Attempt to write to nonexistent " + std::string(kindNames[kind]) + " " + quoted(name) +
         " of device " + quoted(_instanceName.toStdString()) + "!");
    return;
  }
  variable->write(value);
}

Variant DeviceInstance::getVariableProperty(VarT kind, const char* name, const char* property) const {
  const morlin::model::VariablePtr variable = find(variables(kind), name);
  if (!variable) {
    warn("Attempt to read property " + quoted(property) + " of nonexistent " + kindNames[kind] + " " +
         quoted(name) + " of device " + quoted(_instanceName.toStdString()) + "!");
    return Variant();
  }
  return variable->getProperty(property ? property : "");
}

bool DeviceInstance::setVariableProperty(VarT kind, const char* name, const char* property,
                                         const Variant& value) {
  const morlin::model::VariablePtr variable = find(variables(kind), name);
  if (!variable) {
    warn("Attempt to write property " + quoted(property) + " of nonexistent " + kindNames[kind] + " " +
         quoted(name) + " of device " + quoted(_instanceName.toStdString()) + "!");
    return false;
  }
  return variable->setProperty(property ? property : "", value);
}

Variant DeviceInstance::readInput(const char*) const {
  warn("Cannot read device input when in modeling mode.");
  return Variant();
}

void DeviceInstance::writeInput(const char*, const Variant&) {
  warn("Cannot write device input when in modeling mode.");
}

Variant DeviceInstance::getInputProperty(const char* name, const char* property) const {
  return getVariableProperty(INPUT, name, property);
}

bool DeviceInstance::setInputProperty(const char* name, const char* property, const Variant& value) {
  return setVariableProperty(INPUT, name, property, value);
}

Variant DeviceInstance::readOutput(const char*) const {
  warn("Cannot read device output when in modeling mode.");
  return Variant();
}

void DeviceInstance::writeOutput(const char*, const Variant&) {
  warn("Cannot write device output when in modeling mode.");
}

Variant DeviceInstance::getOutputProperty(const char* name, const char* property) const {
  return getVariableProperty(OUTPUT, name, property);
}

bool DeviceInstance::setOutputProperty(const char* name, const char* property, const Variant& value) {
  return setVariableProperty(OUTPUT, name, property, value);
}

Variant DeviceInstance::readStateVariable(const char* name) const { return readVariable(STATE_VAR, name); }

void DeviceInstance::writeStateVariable(const char* name, const Variant& value) {
  writeVariable(STATE_VAR, name, value);
}

Variant DeviceInstance::getStateVariableProperty(const char* name, const char* property) const {
  return getVariableProperty(STATE_VAR, name, property);
}

bool DeviceInstance::setStateVariableProperty(const char* name, const char* property, const Variant& value) {
  return setVariableProperty(STATE_VAR, name, property, value);
}

Variant DeviceInstance::readConfigVariable(const char* name) const { return readVariable(CONFIG_VAR, name); }

void DeviceInstance::writeConfigVariable(const char* name, const Variant& value) {
  writeVariable(CONFIG_VAR, name, value);
}

Variant DeviceInstance::getConfigVariableProperty(const char* name, const char* property) const {
  return getVariableProperty(CONFIG_VAR, name, property);
}

bool DeviceInstance::setConfigVariableProperty(const char* name, const char* property, const Variant& value) {
  return setVariableProperty(CONFIG_VAR, name, property, value);
}

void DeviceInstance::beginTransaction(const QString&) {}
void DeviceInstance::endTransaction() {}
void DeviceInstance::setValueChangedAsync() {}

void DeviceInstance::on_notify(const observer::DataRole&, const observer::Observable*, const Variant&) {
  // Instances without a device type have no unit variants to bind to new diagrams.
}

void DeviceInstance::registerInputBufferSize(const char*, unsigned int) {}
void DeviceInstance::registerOutputBufferSize(const char*, unsigned int) {}
void DeviceInstance::registerStateVariableBufferSize(const char*, unsigned int) {}
void DeviceInstance::registerConfigVariableBufferSize(const char*, unsigned int) {}
void DeviceInstance::deregisterInputBufferSize(const char*, unsigned int) {}
void DeviceInstance::deregisterOutputBufferSize(const char*, unsigned int) {}
void DeviceInstance::deregisterStateVariableBufferSize(const char*, unsigned int) {}
void DeviceInstance::deregisterConfigVariableBufferSize(const char*, unsigned int) {}

const char* DeviceInstance::basePath() const {
  // An instance without a device type has no plug-in folder.
  _basePath.clear();
  return _basePath.c_str();
}

void DeviceInstance::setInstanceName(const util::XmlString& name) {
  _instanceName = _project ? _project->generateUniqueDeviceInstanceName(name) : name;
  notify(observer::DEVICE_RENAMED, this, Variant());
}

bool DeviceInstance::isConnected() const { return _connection ? _connection->isConnected() : _connected; }

Variant DeviceInstance::simulationDirectExec(const Variant& command, const Variant& argument) {
  return _connection ? _connection->simulationDirectExec(command, argument) : Variant();
}

morlin::model::VariablePtr DeviceInstance::getInput(const std::string& name) const {
  return find(_inputs, name.c_str());
}
morlin::model::VariablePtr DeviceInstance::getOutput(const std::string& name) const {
  return find(_outputs, name.c_str());
}
morlin::model::VariablePtr DeviceInstance::getStateVar(const std::string& name) const {
  return find(_stateVars, name.c_str());
}
morlin::model::VariablePtr DeviceInstance::getConfigVar(const std::string& name) const {
  return find(_configVars, name.c_str());
}

bool DeviceInstance::hasInput(const morlin::model::VariablePtr& variable) const {
  return variable && _inputs.find(variable->getVarName()) != _inputs.end();
}
bool DeviceInstance::hasOutput(const morlin::model::VariablePtr& variable) const {
  return variable && _outputs.find(variable->getVarName()) != _outputs.end();
}
bool DeviceInstance::hasStateVar(const morlin::model::VariablePtr& variable) const {
  return variable && _stateVars.find(variable->getVarName()) != _stateVars.end();
}
bool DeviceInstance::hasConfigVar(const morlin::model::VariablePtr& variable) const {
  return variable && _configVars.find(variable->getVarName()) != _configVars.end();
}

} // namespace model
} // namespace device
} // namespace morlin
