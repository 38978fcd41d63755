/*
 * Implements one placed device: its variables, sub-devices, unit variants, plug-in connection and
 * bindings to diagrams. create() builds the tree of sub-devices in the constructor, then
 * completeConstruction() binds a top-level instance to the project's diagrams and opens the way to
 * the plug-in. Shared books live on the top-level instance: known and parked diagrams, resource
 * records and claimed units; sub-devices reach them through _topLevelDeviceInstance. Each change
 * of a dynamic variable or variant updates the containers first, rebuilds the name arrays, tells
 * the plug-in, and only then frees the replaced arrays. Diagrams are keyed by address, so vanished
 * ones are purged before an address is looked up for binding.
 */
#include "morlin/device/model/DeviceInstance.h"

#include <algorithm>
#include <atomic>
#include <climits>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "morlin/device/connection/Connection.h"
#include "morlin/device/gen/DeviceInstanceVisitor.h"
#include "morlin/device/gen/NoDeviceInstanceVisitor.h"
#include "morlin/device/model/MissingDeviceVariable.h"
#include "morlin/device/model/DeviceResourceUsage.h"
#include "morlin/gen/VisitorCast.h"
#include "morlin/model/ActorTypeNotRegistered.h"
#include "morlin/model/ActorVariantAlreadyExists.h"
#include "morlin/model/ActorVariantDoesNotExist.h"
#include "morlin/model/ActorVariantIsInUse.h"
#include "morlin/model/DeviceInputAlreadyExists.h"
#include "morlin/model/DeviceInputDoesNotExist.h"
#include "morlin/model/DeviceOutputAlreadyExists.h"
#include "morlin/model/DeviceOutputDoesNotExist.h"
#include "morlin/model/Project.h"
#include "morlin/model/TypeRegistry.h"
#include "morlin/model/TypeTemplate.h"
#include "morlin/sdf/model/ActorTypeRegistry.h"
#include "morlin/sdf/model/ActorVariantDescriptor.h"
#include "morlin/sdf/model/ActorVariantRegistry.h"
#include "morlin/sdf/model/Model.h"
#include "plugin/simulation/Device.h"
#include "tessil/Exception.h"
#include "tessil/Log.h"
#include "tessil/PathConversions.h"
#include "tessil/pluginloader/PluginInfo.h"
#include "tessil/Quoted.h"

namespace morlin {
namespace device {
namespace model {

using tyk::core::variant::Variant;

namespace {

using util::quoted;

void warn(const std::string& text) { tessil::Log::singleton() << tessil::Log::Warning << text << '\n'; }
void warn(const tyk::core::Message& message) {
  tessil::Log::singleton() << tessil::Log::Warning << message << '\n';
}

// How the callback names each kind of variable in its warnings.
const missing::Kind kinds[] = {missing::Input, missing::Output, missing::State, missing::Config};

// Counterpart of copyTexts: frees each text and then the array, both made with new[]. A null array
// stands for an empty list, and the count must be the number of texts really filled in, as
// copyTexts relies on when it fails half-way.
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

// Builds the variables and the tree below this instance, but touches neither diagrams nor the
// plug-in; that is left to completeConstruction. The top-level pointer is set in the initialiser
// list because the sub-devices made in the body read it from their parent. With a null device type
// the instance stays without variables and sub-devices.
DeviceInstance::DeviceInstance(const boost::shared_ptr<DeviceType>& deviceType,
                               morlin::model::Project* project, const util::XmlString& name,
                               DeviceInstance* parent)
    : _project(project), _deviceType(deviceType),
      _instanceName(project ? project->generateUniqueDeviceInstanceName(name) : name),
      _topLevelDeviceInstance(parent ? parent->topLevelDeviceInstance() : this), _useCount(0),
      _parentDeviceInstance(parent), _variantNames(nullptr), _variantTypes(nullptr), _numVariants(0),
      _inputNames(nullptr), _outputNames(nullptr), _numInputs(0), _numOutputs(0), _connected(true),
      _hidden(deviceType ? deviceType->hidden() : false) {
  if (!deviceType) {
    return;
  }
  // Every device variable is read-write, whatever its description says.
  const auto addVariables = [](VariableContainer& variables,
                               DeviceType::VariableTypeContainer::order_iterator it,
                               DeviceType::VariableTypeContainer::order_iterator end) {
    for (; it != end; ++it) {
      const morlin::model::VariableTypePtr& description =
          DeviceType::VariableTypeContainer::variableTypeFromIterator(it);
      variables.insert(VariableContainer::value_type(
          description->getVarName(),
          morlin::model::Variable::create(description, description->getType(),
                                          morlin::model::VariableType::READ_WRITE)));
    }
  };
  addVariables(_inputs, deviceType->inputTypesBegin(), deviceType->inputTypesEnd());
  addVariables(_outputs, deviceType->outputTypesBegin(), deviceType->outputTypesEnd());
  addVariables(_stateVars, deviceType->stateVarTypesBegin(), deviceType->stateVarTypesEnd());
  addVariables(_configVars, deviceType->configVarTypesBegin(), deviceType->configVarTypesEnd());

  const DeviceTypeSubdevices& declarations = deviceType->subdevices();
  for (auto it = declarations.beginInOrder(); it != declarations.endInOrder(); ++it) {
    const DeviceTypePtr& subdeviceType = DeviceTypeSubdevices::subdeviceTypeFromIterator(it);
    // A declared sub-device whose type was not resolved is skipped with a warning, so the instance
    // may hold fewer sub-devices than its type declares.
    if (!subdeviceType) {
      warn("A subdevice below the device " + quoted(deviceType->getXmlId().toStdString()) +
           " could not be found and is hence not included in the component library! See also previous "
           "error messages.");
      continue;
    }
    // Sub-devices are made with the constructor directly, since completeConstruction would return
    // at once for an instance with a parent. Each runs this same body, so the whole tree exists
    // when the outermost constructor returns. Their names also pass through the project's
    // unique-name generator if there is a project.
    _subdevices.addSubdeviceInstance(DeviceInstancePtr(new DeviceInstance(
        subdeviceType, project, DeviceTypeSubdevices::instanceNameFromIterator(it), this)));
  }
}

// Two steps are needed: completeConstruction hands the instance to observers, diagrams and the
// connection, so it runs once a shared pointer owns the instance. If it throws, that pointer
// destroys the instance on the way out.
DeviceInstancePtr DeviceInstance::create(const boost::shared_ptr<DeviceType>& deviceType,
                                         morlin::model::Project* project, const util::XmlString& name,
                                         DeviceInstance* parent) {
  DeviceInstancePtr instance(new DeviceInstance(deviceType, project, name, parent));
  instance->completeConstruction();
  return instance;
}

void DeviceInstance::completeConstruction() {
  // Sub-devices are bound through their top-level instance; a device type that may not stand on
  // its own holds no resource records.
  if (_parentDeviceInstance || (_deviceType && !_deviceType->topLevel())) {
    return;
  }
  try {
    if (_project) {
      // Binds the diagrams that already exist. This comes before createConnection, so the bindings
      // and resource records are in place when the plug-in device is created.
      for (auto it = _project->getSDFModelsBegin(); it != _project->getSDFModelsEnd(); ++it) {
        sdfModelAdded(morlin::model::Project::sdfModelFromIterator(it).get());
      }
      // Diagrams that leave the project (and come back through undo) take their bindings along.
      _project->registerObserver(observer::PROGRAM_REMOVED, this);
      _project->registerObserver(observer::PROGRAM_ADDED, this);
    }
    // The generic device has no plug-in by design, and every project holds one: it gets no
    // connection, so nothing is looked for or reported for it.
    if (_deviceType && !_deviceType->isGeneric()) {
      createConnection();
    }
  } catch (...) {
    // The registry holds only variants of instances that exist.
    unregisterAll();
    throw;
  }
}

// The failure is copied before the connection is dropped, since it can no longer be asked for
// afterwards. From then on a missing _connection is the one sign the other methods test: connect()
// answers false, tellPlugin() does nothing and isConnected() falls back to _connected.
void DeviceInstance::createConnection() {
  // Only a top-level instance whose plug-in device could be created keeps a connection.
  _connection = connection::Connection::create(this);
  if (!_connection->getPlugin()) {
    _connectionFailure = _connection->failure();
    _connection.reset();
  }
}

// Runs the given call on the plug-in device if there is one, and silently does nothing otherwise.
// Callers change their containers and name arrays first, so a plug-in that queries this instance
// from inside the call finds the new state. completeConstruction makes no connection for
// sub-devices, so their changes are not passed on through here.
void DeviceInstance::tellPlugin(const std::function<void(::plugin::simulation::Device&)>& tell) const {
  if (_connection && _connection->getPlugin()) {
    tell(*_connection->getPlugin());
  }
}

// The connection goes first, while variables, sub-devices and name arrays still exist, because it
// was created with a pointer to this instance and the plug-in may hold arrays obtained from it.
// The four current arrays are then freed with their counts, and last the ones waiting in
// _replacedNames.
DeviceInstance::~DeviceInstance() {
  _connection.reset();
  _resourceUsages.clear();
  _parkedPrograms.clear();
  releaseNames(_variantNames, _numVariants);
  releaseNames(_variantTypes, _numVariants);
  releaseNames(_inputNames, _numInputs);
  releaseNames(_outputNames, _numOutputs);
  releaseReplacedNames();
}

void DeviceInstance::acceptGenerator(tessil::gen::Generator& generator) {
  morlin::gen::visitorCast<gen::DeviceInstanceVisitor, gen::NoDeviceInstanceVisitor>(generator)
      .visitDeviceInstance(getPtr());
}

::plugin::simulation::DeviceCallback* DeviceInstance::getParent() const { return nullptr; }

// Without a connection, for example for the generic device or after a failed plug-in, there is
// nothing to initialise and the call is ignored.
void DeviceInstance::init() {
  if (_connection) {
    _connection->init();
  }
}

// True means that a connection exists and was asked to open, not that the device is now connected;
// isConnected() answers that.
bool DeviceInstance::connect() {
  if (!_connection) {
    return false;
  }
  _connection->open();
  return true;
}

// Answers true in every case, also without a connection, since then there is nothing left to
// close.
bool DeviceInstance::disconnect() {
  if (_connection) {
    _connection->close();
  }
  return true;
}

// Called back when the connection state changes; passes the event on to the observers of this
// instance without changing _connected.
void DeviceInstance::connected() { notify(observer::DEVICE_CONNECTED, this, Variant()); }

void DeviceInstance::disconnected() { notify(observer::DEVICE_DISCONNECTED, this, Variant()); }

// Role and value travel as one pair inside the Variant, so an observer has to unpack a std::pair
// of the data role and the original value.
void DeviceInstance::postMessage(::plugin::plugin::DataRole role, const Variant& value) {
  notify(observer::DEVICE_MESSAGE, this, Variant(std::make_pair(role, value)));
}

// Searches the array of dynamic variants only; variants declared by the device type are not listed
// there. The lock is needed because the array can be exchanged by rebuildVariantNames while
// another thread searches it.
bool DeviceInstance::hasActorVariant(const char* name) const {
  std::lock_guard<std::mutex> lock(_namesMutex);
  return hasName(_variantNames, _numVariants, name);
}

// Hands out the instance's own arrays, not copies: the caller must not free them. They stay valid
// until the next change of the dynamic variants has been reported to the plug-in, when
// releaseReplacedNames deletes them. Entry i of the names belongs to entry i of the type ids. If
// an argument is null, none of the outputs is written; with no dynamic variants the arrays are
// null and the count is 0.
void DeviceInstance::getActorVariants(char*** names, char*** typeIds, int* count) const {
  if (!names || !typeIds || !count) {
    return;
  }
  // One lock around all three reads keeps names, types and count from the same rebuild; a count
  // from a newer one could lead past the end of an older array.
  std::lock_guard<std::mutex> lock(_namesMutex);
  *names = _variantNames;
  *typeIds = _variantTypes;
  *count = _numVariants;
}

// Answers -1 for a null or unknown name, which differs from 0, a known variant that no unit uses.
// The lookup is in this instance's own map.
int DeviceInstance::getActorVariantGlobalUseCount(const char* name) const {
  if (!name) {
    return -1;
  }
  const auto entry = _actorVariantUseCounts.find(util::XmlString(name));
  return entry == _actorVariantUseCounts.end() ? -1 : entry->second;
}

// Compares texts exactly, including case. Callers hold _namesMutex, because the method itself
// reads the array unprotected. A null array is harmless as long as its count is 0.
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

bool DeviceInstance::hasInput(const char* name) const {
  std::lock_guard<std::mutex> lock(_namesMutex);
  return hasName(_inputNames, _numInputs, name);
}

// Lists the dynamic inputs only, since rebuildVariableNames fills the array from _dynamicInputs;
// inputs declared by the device type do not appear. The array remains property of the instance and
// lives until a later change of the dynamic inputs has been reported. The outputs below follow the
// same rules.
void DeviceInstance::getInputs(char*** names, int* count) const {
  if (names && count) {
    std::lock_guard<std::mutex> lock(_namesMutex);
    *names = _inputNames;
    *count = _numInputs;
  }
}

bool DeviceInstance::hasOutput(const char* name) const {
  std::lock_guard<std::mutex> lock(_namesMutex);
  return hasName(_outputNames, _numOutputs, name);
}

void DeviceInstance::getOutputs(char*** names, int* count) const {
  if (names && count) {
    std::lock_guard<std::mutex> lock(_namesMutex);
    *names = _outputNames;
    *count = _numOutputs;
  }
}

// Maps a kind to its container, so that the access methods need one implementation for all four. A
// value outside the enumeration ends at the configuration variables instead of leaving the
// function without a result.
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

// Takes the name as the plug-in passes it: a null pointer is answered like an unknown name,
// because building a std::string from null is undefined. The overload for std::string serves
// callers that already hold one.
morlin::model::VariablePtr find(const DeviceInstance::VariableContainer& variables, const char* name) {
  if (!name) {
    return morlin::model::VariablePtr();
  }
  const auto entry = variables.find(name);
  return entry == variables.end() ? morlin::model::VariablePtr() : entry->second;
}

// The name as given, without building a second copy of it for the lookup.
morlin::model::VariablePtr find(const DeviceInstance::VariableContainer& variables, const std::string& name) {
  const auto entry = variables.find(name);
  return entry == variables.end() ? morlin::model::VariablePtr() : entry->second;
}

} // namespace

// Common path for state and configuration variables. A missing variable is logged and answered
// with an empty Variant rather than an exception, so a wrong name from a plug-in does not unwind
// through its code. The kind also indexes the kinds table, whose order therefore has to match the
// VarT values.
Variant DeviceInstance::readVariable(VarT kind, const char* name) const {
  const morlin::model::VariablePtr variable = find(variables(kind), name);
  if (!variable) {
    warn(missing::variable(missing::ReadFromAccess, kinds[kind], name, _instanceName.toStdString()));
    return Variant();
  }
  return variable->read();
}

// A write to an unknown variable is logged and dropped; nothing is created. What reaches the
// variable is the value unchanged, with no conversion here.
void DeviceInstance::writeVariable(VarT kind, const char* name, const Variant& value) {
  const morlin::model::VariablePtr variable = find(variables(kind), name);
  if (!variable) {
    warn(missing::variable(missing::WriteToAccess, kinds[kind], name, _instanceName.toStdString()));
    return;
  }
  variable->write(value);
}

// A null property name is turned into an empty text before the variable is asked, while a missing
// variable is handled as in readVariable. Properties are available for all four kinds, unlike the
// values of inputs and outputs.
Variant DeviceInstance::getVariableProperty(VarT kind, const char* name, const char* property) const {
  const morlin::model::VariablePtr variable = find(variables(kind), name);
  if (!variable) {
    warn(missing::variable(missing::ReadPropertyAccess, kinds[kind], name, _instanceName.toStdString(),
                           property));
    return Variant();
  }
  return variable->getProperty(property ? property : "");
}

// The result of the variable itself is passed on, so false can mean either an unknown variable,
// which is also logged, or a property the variable refused.
bool DeviceInstance::setVariableProperty(VarT kind, const char* name, const char* property,
                                         const Variant& value) {
  const morlin::model::VariablePtr variable = find(variables(kind), name);
  if (!variable) {
    warn(missing::variable(missing::WritePropertyAccess, kinds[kind], name, _instanceName.toStdString(),
                           property));
    return false;
  }
  return variable->setProperty(property ? property : "", value);
}

// Input and output values are not served through the callback here: both directions only warn,
// whatever the name. Their properties go through getVariableProperty and setVariableProperty, and
// the variables themselves remain reachable with getInput and getOutput.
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

// There is no transaction to keep: writeVariable hands each value to its variable at once, so
// nothing is collected between begin and end.
void DeviceInstance::beginTransaction(const QString&) {}
void DeviceInstance::endTransaction() {}
void DeviceInstance::setValueChangedAsync() {}

// Receives changes of the project's diagrams. Sources other than an sdf::Model are ignored. The
// const_cast is needed because observers get a const source, whereas binding stores and uses a
// mutable diagram pointer.
void DeviceInstance::on_notify(const observer::DataRole& role, const observer::Observable* source,
                               const Variant&) {
  sdf::Model* program = const_cast<sdf::Model*>(dynamic_cast<const sdf::Model*>(source));
  if (!program) {
    return;
  }
  switch (role) {
  case observer::SDF_PROGRAM_CREATED:
    sdfModelAdded(program);
    break;
  case observer::PROGRAM_REMOVED:
    // Removal and return are handled by the top-level instance alone, since dropProgram and
    // restoreProgram already walk the whole tree of sub-devices. Removal parks the bindings
    // instead of discarding them, because undo may bring the diagram back.
    if (this == _topLevelDeviceInstance) {
      dropProgram(program, true);
    }
    break;
  case observer::PROGRAM_ADDED:
    if (this == _topLevelDeviceInstance) {
      restoreProgram(program);
    }
    break;
  default:
    break;
  }
}

// Buffer sizes have no effect on a modelled device: neither registering nor deregistering stores
// anything.
void DeviceInstance::registerInputBufferSize(const char*, unsigned int) {}
void DeviceInstance::registerOutputBufferSize(const char*, unsigned int) {}
void DeviceInstance::registerStateVariableBufferSize(const char*, unsigned int) {}
void DeviceInstance::registerConfigVariableBufferSize(const char*, unsigned int) {}
void DeviceInstance::deregisterInputBufferSize(const char*, unsigned int) {}
void DeviceInstance::deregisterOutputBufferSize(const char*, unsigned int) {}
void DeviceInstance::deregisterStateVariableBufferSize(const char*, unsigned int) {}
void DeviceInstance::deregisterConfigVariableBufferSize(const char*, unsigned int) {}

// The returned pointer belongs to _basePath and is only good until the next call, which assigns
// the text anew. A caller that needs it longer has to copy it.
const char* DeviceInstance::basePath() const {
  // Without plug-in information there is no plug-in folder: an empty text.
  const boost::shared_ptr<util::PluginInfo> info = getPluginInfo(this);
  _basePath = info ? util::pathToStdString(info->getPath()) : std::string();
  return _basePath.c_str();
}

// The stored name may differ from the requested one, because the project makes it unique; callers
// should read the name back. Observers are told after the change, and setting the current name
// again sends no notification.
void DeviceInstance::setInstanceName(const util::XmlString& name) {
  // The instance's own name is free for itself: renaming to it keeps it as it is.
  if (name == _instanceName) {
    return;
  }
  _instanceName = _project ? _project->generateUniqueDeviceInstanceName(name) : name;
  notify(observer::DEVICE_RENAMED, this, Variant());
}

// Static so that a null instance can be asked. Null, an instance without a type and the generic
// device all give an empty id; any other device is identified to the plug-in side by the XML id of
// its type.
util::XmlString DeviceInstance::getPluginId(const DeviceInstance* instance) {
  if (!instance || !instance->_deviceType || instance->_deviceType->isGeneric()) {
    return util::XmlString();
  }
  return instance->_deviceType->getXmlId();
}

boost::shared_ptr<util::PluginInfo> DeviceInstance::getPluginInfo(const DeviceInstance* instance) {
  if (!instance || !instance->_deviceType || instance->_deviceType->isGeneric()) {
    return boost::shared_ptr<util::PluginInfo>();
  }
  return instance->_deviceType->getPluginInfo();
}

// With a connection, its state counts; without one the answer is _connected, which starts as true.
// A device without a plug-in is thus reported as connected until that flag is changed.
bool DeviceInstance::isConnected() const { return _connection ? _connection->isConnected() : _connected; }

// Passes a command straight to the simulation side; without a connection the answer is an empty
// Variant.
Variant DeviceInstance::simulationDirectExec(const Variant& command, const Variant& argument) {
  return _connection ? _connection->simulationDirectExec(command, argument) : Variant();
}

// The four getters answer a null pointer for an unknown name and log nothing, unlike the callback
// methods, so callers must test the result.
morlin::model::VariablePtr DeviceInstance::getInput(const std::string& name) const {
  return find(_inputs, name);
}
morlin::model::VariablePtr DeviceInstance::getOutput(const std::string& name) const {
  return find(_outputs, name);
}
morlin::model::VariablePtr DeviceInstance::getStateVar(const std::string& name) const {
  return find(_stateVars, name);
}
morlin::model::VariablePtr DeviceInstance::getConfigVar(const std::string& name) const {
  return find(_configVars, name);
}

// These tests go by name, not by object: a variable of another instance that bears the same name
// as one of ours also gives true. A null pointer gives false.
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

namespace morlin {
namespace device {
namespace model {

namespace {

// Numbers the dedicated resources of dynamic unit variants across the process.
std::atomic<unsigned long long> dynamicResourceCounter{0};

const char* const dynamicResourceName = "Dynamic Resource";

const char* boolText(bool value) { return value ? "true" : "false"; }

// Makes a terminated copy that is independent of the std::string; size() + 1 includes the closing
// zero that c_str() guarantees. releaseNames frees it with delete[].
char* copyText(const std::string& text) {
  char* copy = new char[text.size() + 1];
  std::memcpy(copy, text.c_str(), text.size() + 1);
  return copy;
}

// Builds an array in the form the plug-in interface uses. An empty list becomes a null pointer, so
// the count stored beside it must be 0. The caller owns the result.
char** copyTexts(const std::vector<std::string>& texts) {
  if (texts.empty()) {
    return nullptr;
  }
  char** array = new char*[texts.size()];
  std::size_t made = 0;
  try {
    for (; made < texts.size(); ++made) {
      array[made] = copyText(texts[made]);
    }
  } catch (...) {
    // Only the texts finished before the failure are freed: if the third of five copies throws,
    // made is 2 and the remaining, uninitialised pointers are not touched.
    releaseNames(array, static_cast<int>(made));
    throw;
  }
  return array;
}

// A variant whose unit type can no longer be found yields an empty text, so that the types array
// keeps one entry for each name.
std::string xmlIdOfUnitType(const DeviceInstance::ActorVariantDescriptorPtr& variant) {
  const sdf::ActorTypePtr type = variant->actorType();
  return type ? type->getXmlId().toStdString() : std::string();
}

util::XmlString idText(const DeviceInstance::ActorVariantDescriptorPtr& variant) {
  return util::XmlString(variant->id().toString());
}

} // namespace

/// The bindings of a diagram that left the project, kept for its return (undo).
struct DeviceInstance::ParkedProgram {
  // Which diagram this was; purgeVanishedPrograms asks it whether the diagram has been destroyed
  // while it was parked.
  ProgramIdentity identity;
  BoundCopyList copies;
  // Units per copy (by variant id) whose claims were held when the diagram left.
  std::map<std::string, std::int32_t> claims;
};

// ---------------------------------------------------------------------------------------------
// Name arrays handed to the plug-in.

void DeviceInstance::releaseReplacedNames() {
  std::vector<std::pair<char**, std::int32_t>> replaced;
  {
    std::lock_guard<std::mutex> lock(_namesMutex);
    replaced.swap(_replacedNames);
  }
  for (const auto& entry : replaced) {
    releaseNames(entry.first, entry.second);
  }
}

// Replaces the list that getInputs or getOutputs hands out. The new array is complete before the
// lock is taken, so a failed allocation leaves the old list in use. The old one is not deleted
// here but queued with its own count for releaseReplacedNames. Any kind but INPUT selects the
// outputs, which is why callers rule out the other kinds first.
void DeviceInstance::rebuildVariableNames(VarT kind) {
  const DeviceType::VariableTypeContainer& dynamic = kind == INPUT ? _dynamicInputs : _dynamicOutputs;
  std::vector<std::string> names;
  for (const auto& entry : dynamic) {
    names.push_back(entry.first);
  }
  char** array = copyTexts(names);
  std::lock_guard<std::mutex> lock(_namesMutex);
  char**& current = kind == INPUT ? _inputNames : _outputNames;
  std::int32_t& count = kind == INPUT ? _numInputs : _numOutputs;
  // The old pointer and count have to be saved before the next two lines overwrite them through
  // the references.
  _replacedNames.emplace_back(current, count);
  current = array;
  count = static_cast<std::int32_t>(names.size());
}

// Names and types come from the same pass over _dynamicActorVariants, so equal indexes belong
// together. If the second array cannot be made, the first is freed and the published lists stay as
// they were. All three members are exchanged under one lock, for the sake of readers that take
// them as a set.
void DeviceInstance::rebuildVariantNames() {
  std::vector<std::string> names;
  std::vector<std::string> types;
  for (const auto& entry : _dynamicActorVariants) {
    names.push_back(entry.first.toStdString());
    types.push_back(xmlIdOfUnitType(entry.second));
  }
  char** nameArray = copyTexts(names);
  char** typeArray = nullptr;
  try {
    typeArray = copyTexts(types);
  } catch (...) {
    releaseNames(nameArray, static_cast<int>(names.size()));
    throw;
  }
  std::lock_guard<std::mutex> lock(_namesMutex);
  _replacedNames.emplace_back(_variantNames, _numVariants);
  _replacedNames.emplace_back(_variantTypes, _numVariants);
  _variantNames = nameArray;
  _variantTypes = typeArray;
  _numVariants = static_cast<std::int32_t>(names.size());
}

// ---------------------------------------------------------------------------------------------
// Dynamic inputs and outputs.

namespace {

// A dynamic variable's name must not be one that any variable of the instance bears.
bool nameTaken(const std::string& name,
               std::initializer_list<const DeviceInstance::VariableContainer*> sets) {
  for (const DeviceInstance::VariableContainer* set : sets) {
    if (set->find(name) != set->end()) {
      return true;
    }
  }
  return false;
}

// The caller must pass INPUT or OUTPUT; anything other than INPUT is reported as an output.
[[noreturn]] void throwAlreadyExists(DeviceInstance::VarT kind, const std::string& device,
                                     const std::string& name) {
  if (kind == DeviceInstance::INPUT) {
    throw DeviceInputAlreadyExists(device, name);
  }
  throw DeviceOutputAlreadyExists(device, name);
}

[[noreturn]] void throwDoesNotExist(DeviceInstance::VarT kind, const std::string& device,
                                    const std::string& name) {
  if (kind == DeviceInstance::INPUT) {
    throw DeviceInputDoesNotExist(device, name);
  }
  throw DeviceOutputDoesNotExist(device, name);
}

} // namespace

// Makes a new input or output that the device type does not declare. An unknown type id gives a
// null pointer, while a name already in use throws from reinsertDynamicVariable, before anything
// of the instance has changed.
morlin::model::VariablePtr DeviceInstance::addDynamicVariable(const std::string& name,
                                                              const util::XmlString& typeId, VarT kind) {
  const morlin::model::TypeRegistry& catalogue = morlin::model::TypeRegistry::singleton();
  const morlin::model::TypePtr catalogueType = catalogue.getType(typeId);
  if (!catalogueType) {
    return morlin::model::VariablePtr();
  }
  const bool isTemplate =
      static_cast<bool>(boost::dynamic_pointer_cast<morlin::model::TypeTemplate>(catalogueType));
  // A template is cloned so that this variable chooses its specialisation on its own.
  const morlin::model::TypePtr type = isTemplate ? catalogueType->clone() : catalogueType;
  const morlin::model::VariableTypePtr description = morlin::model::VariableType::create(type, name);
  if (isTemplate) {
    // A template has no single default value, so each specialisation found in the catalogue
    // contributes its own; those that are not registered are left out. A plain type gets exactly
    // one initial value, its default.
    for (auto it = type->getSpecializationsBegin(); it != type->getSpecializationsEnd(); ++it) {
      if (const morlin::model::TypePtr specialization = catalogue.getType(*it)) {
        description->addInitialValue(specialization, specialization->defaultValue());
      }
    }
  } else {
    description->addInitialValue(type, type->defaultValue());
  }
  const morlin::model::VariablePtr variable =
      morlin::model::Variable::create(description, type, morlin::model::VariableType::READ_WRITE);
  reinsertDynamicVariable(variable, kind);
  return variable;
}

// Inserts an existing variable object, both for a new one from addDynamicVariable and for one that
// removeDynamicVariable returned earlier, which keeps its identity and value. Null variables and
// kinds other than INPUT and OUTPUT are ignored. The description goes into the dynamic container
// and the variable into the general one; the two must stay in step, because the first decides what
// may be removed or renamed and the second serves the access methods.
void DeviceInstance::reinsertDynamicVariable(const morlin::model::VariablePtr& variable, VarT kind) {
  if ((kind != INPUT && kind != OUTPUT) || !variable) {
    return;
  }
  const std::string& name = variable->getVarName();
  if (nameTaken(name, {&_inputs, &_outputs, &_stateVars, &_configVars})) {
    throwAlreadyExists(kind, _instanceName.toStdString(), name);
  }
  const morlin::model::VariableTypePtr& description = variable->getVarType();
  const std::string typeXmlId =
      description->getType() ? description->getType()->getXmlId(false).toStdString() : std::string();
  (kind == INPUT ? _dynamicInputs : _dynamicOutputs)
      .insert(DeviceType::VariableTypeContainer::value_type(name, description));
  (kind == INPUT ? _inputs : _outputs).insert(VariableContainer::value_type(name, variable));
  // The order matters: the array is renewed before the plug-in is told, so that a query from the
  // callback already lists the new name, and old arrays are freed only after the callback has
  // returned.
  rebuildVariableNames(kind);
  tellPlugin([&](::plugin::simulation::Device& device) {
    kind == INPUT ? device.on_inputAdded(name.c_str(), typeXmlId.c_str())
                  : device.on_outputAdded(name.c_str(), typeXmlId.c_str());
  });
  releaseReplacedNames();
}

// Only dynamic variables can be removed: the test is on the dynamic container, so a name declared
// by the device type ends in the same exception as an unknown one. The removed variable is
// returned for a later reinsertDynamicVariable.
morlin::model::VariablePtr DeviceInstance::removeDynamicVariable(const std::string& name, VarT kind) {
  if (kind != INPUT && kind != OUTPUT) {
    return morlin::model::VariablePtr();
  }
  DeviceType::VariableTypeContainer& dynamic = kind == INPUT ? _dynamicInputs : _dynamicOutputs;
  VariableContainer& variables = kind == INPUT ? _inputs : _outputs;
  if (dynamic.find(name) == dynamic.end()) {
    throwDoesNotExist(kind, _instanceName.toStdString(), name);
  }
  morlin::model::VariablePtr removed;
  const auto entry = variables.find(name);
  if (entry != variables.end()) {
    removed = entry->second;
    variables.erase(entry);
  }
  dynamic.erase(name);
  rebuildVariableNames(kind);
  tellPlugin([&](::plugin::simulation::Device& device) {
    kind == INPUT ? device.on_inputRemoved(name.c_str()) : device.on_outputRemoved(name.c_str());
  });
  releaseReplacedNames();
  return removed;
}

// Renaming replaces the variable object, because a variable's name belongs to its description.
// oldVariable receives the object that was replaced. newVariable works both ways: if it already
// holds a variable, that one is put in, otherwise it receives the newly made one. A caller can
// therefore switch back and forth between the same two objects for undo and redo.
void DeviceInstance::renameDynamicVariable(const std::string& oldName, const std::string& newName, VarT kind,
                                           morlin::model::VariablePtr* oldVariable,
                                           morlin::model::VariablePtr* newVariable) {
  if (kind != INPUT && kind != OUTPUT) {
    return;
  }
  DeviceType::VariableTypeContainer& dynamic = kind == INPUT ? _dynamicInputs : _dynamicOutputs;
  VariableContainer& variables = kind == INPUT ? _inputs : _outputs;
  // Both names are checked before anything changes; renaming to the current name is refused.
  if (nameTaken(newName, {&_inputs, &_outputs, &_stateVars, &_configVars}) ||
      dynamic.find(newName) != dynamic.end()) {
    throwAlreadyExists(kind, _instanceName.toStdString(), newName);
  }
  if (dynamic.find(oldName) == dynamic.end()) {
    throwDoesNotExist(kind, _instanceName.toStdString(), oldName);
  }
  morlin::model::VariablePtr oldHeld;
  morlin::model::VariablePtr newHeld;
  morlin::model::VariablePtr& previous = oldVariable ? *oldVariable : oldHeld;
  morlin::model::VariablePtr& next = newVariable ? *newVariable : newHeld;
  const auto entry = variables.find(oldName);
  // Copied before the entries are erased, as the description is still needed to make the new one.
  // The variable's own description is preferred when the variable is found.
  morlin::model::VariableTypePtr oldDescription = dynamic.find(oldName)->second;
  if (entry != variables.end()) {
    previous = entry->second;
    oldDescription = previous->getVarType();
  }
  if (!next) {
    const morlin::model::VariableTypePtr description = oldDescription->copy(newName);
    next = morlin::model::Variable::create(description, description->getType(),
                                           morlin::model::VariableType::READ_WRITE);
  }
  if (entry != variables.end()) {
    variables.erase(entry);
  }
  dynamic.erase(oldName);
  variables.insert(VariableContainer::value_type(newName, next));
  dynamic.insert(DeviceType::VariableTypeContainer::value_type(newName, next->getVarType()));
  // The current value moves along, also when the caller supplied an older object in newVariable;
  // otherwise that one would bring back the value it had when it was last replaced.
  if (previous) {
    next->write(previous->read());
  }
  rebuildVariableNames(kind);
  tellPlugin([&](::plugin::simulation::Device& device) {
    kind == INPUT ? device.on_inputRenamed(oldName.c_str(), newName.c_str())
                  : device.on_outputRenamed(oldName.c_str(), newName.c_str());
  });
  releaseReplacedNames();
}

bool DeviceInstance::hasDynamicVariable(const std::string& name, VarT kind) const {
  switch (kind) {
  case INPUT:
    return _dynamicInputs.find(name) != _dynamicInputs.end();
  case OUTPUT:
    return _dynamicOutputs.find(name) != _dynamicOutputs.end();
  default:
    return false;
  }
}

// ---------------------------------------------------------------------------------------------
// Dynamic unit variants.

namespace {

// Variants are keyed by the pair of diagram and name; a null diagram marks the form declared by
// the type itself, before any binding. A dynamic variant may not take such a name, because its
// bound copies would share a key with those of the declared one.
bool isStaticVariantName(const DeviceTypePtr& type, const util::XmlString& name) {
  if (!type) {
    return false;
  }
  return type->actorVariants().find(DeviceTypeActorVariants::Key(nullptr, name)) !=
         type->actorVariants().end();
}

} // namespace

// Makes a variant from its parts and then hands it to the overload that takes a finished
// descriptor. On success the result holds the unbound variant followed by one copy for each bound
// diagram. An unknown unit type or a name in use throws before a descriptor exists.
DeviceInstance::ActorVariantList DeviceInstance::addDynamicActorVariant(
    const util::XmlString& name, const util::XmlString& actorTypeXmlId,
    const PresetContainer& inConnectorPresets, const PresetContainer& stateVarPresets,
    const sdf::ActorTypeSpecializationDescriptorPtr& specialization, bool displayName, bool allowRename,
    const util::XmlString& actorName, const util::XmlString& guiDisplayName, unsigned int quantity,
    DeviceResourcePtr* resource) {
  // Refused before anything is made, so a refusal leaves nothing behind.
  if (_dynamicActorVariants.count(name) > 0 || isStaticVariantName(_deviceType, name)) {
    throw ActorVariantAlreadyExists(_instanceName.toStdString(), name.toStdString());
  }
  const sdf::ActorTypeId actorTypeId = sdf::ActorTypeRegistry::singleton()->getId(actorTypeXmlId);
  if (!actorTypeId) {
    throw ActorTypeNotRegistered(actorTypeXmlId);
  }
  const ActorVariantDescriptorPtr variant = sdf::ActorVariantDescriptor::create(
      nullptr, this, name, actorTypeId, inConnectorPresets, stateVarPresets, specialization);
  try {
    variant->attributes()->setValue(sdf::ActorVariantAttributes::DISPLAYNAME, boolText(displayName));
    variant->attributes()->setValue(sdf::ActorVariantAttributes::ALLOWRENAME, boolText(allowRename));
    morlin::model::GuiInfo guiInfo = variant->guiInfo();
    guiInfo.setName(guiDisplayName);
    variant->setGuiInfo(guiInfo);
    // The unit name is stored only if users may not rename the units and a name was given;
    // otherwise the attribute is not set.
    if (!allowRename && !actorName.isEmpty()) {
      variant->attributes()->setValue(sdf::ActorVariantAttributes::ACTORNAME, actorName.toStdString());
    }
    // Cleared first, so that the caller holds no stale resource when a later step throws or when
    // the quantity is 0.
    if (resource) {
      resource->reset();
    }
    DeviceResourcePtr dedicated;
    // A quantity limits how many units can be placed in a diagram. The variant gets a resource of
    // its own with that quantity, and each unit requires 1 of it: with a quantity of 3,
    // getRemainingQuantity starts at 3 / 1 = 3 and reaches 0 after three claims. A quantity of 0
    // makes no resource and sets no such limit.
    if (quantity != 0) {
      // The process-wide counter keeps the names of dedicated resources apart; the first is
      // "Dynamic Resource1". The atomic increment gives different numbers even to instances
      // working in different threads.
      const util::XmlString resourceName(std::string(dynamicResourceName) +
                                         std::to_string(++dynamicResourceCounter));
      // Resources count in signed 32 bits, so larger requests are capped before the cast:
      // 4294967295 becomes 2147483647 instead of turning negative.
      dedicated.reset(
          new DeviceResource(util::XmlString(dynamicResourceName), resourceName, 0,
                             static_cast<std::int32_t>(std::min<unsigned int>(quantity, INT32_MAX))));
      sdf::ActorVariantResourceRequirementContainer requirements;
      requirements.addRequirement(resourceName, 1);
      variant->setResourceRequirements(requirements);
    }
    ActorVariantList added = addDynamicActorVariant(variant, dedicated);
    if (resource) {
      *resource = dedicated;
    }
    return added;
  } catch (...) {
    // If the variant did not get as far as _dynamicActorVariants, no instance owns it and its
    // registry entry is withdrawn. Once it is stored there, the entry has to stay, because the
    // variant is then in use by this instance.
    if (_dynamicActorVariants.count(name) == 0 && _project && _project->actorVariantRegistry()) {
      _project->actorVariantRegistry()->removeType(variant->id(), idText(variant));
    }
    throw;
  }
}

DeviceInstance::ActorVariantList
DeviceInstance::addDynamicActorVariant(const util::XmlString& name, const util::XmlString& actorTypeXmlId,
                                       bool displayName, bool allowRename, const util::XmlString& actorName,
                                       const util::XmlString& guiDisplayName, unsigned int quantity,
                                       DeviceResourcePtr* resource) {
  return addDynamicActorVariant(name, actorTypeXmlId, PresetContainer(), PresetContainer(),
                                sdf::ActorTypeSpecializationDescriptorPtr(), displayName, allowRename,
                                actorName, guiDisplayName, quantity, resource);
}

// Answers a copy of the list kept by the top-level instance, as sub-devices keep none. Callers
// notify observers while they loop, and a copy stays valid even if one of them changes _programs.
std::vector<sdf::Model*> DeviceInstance::boundPrograms() const {
  std::vector<sdf::Model*> programs;
  for (const auto& entry : _topLevelDeviceInstance->_programs) {
    programs.push_back(entry.first);
  }
  return programs;
}

// Each bound diagram has its own resource record with a node for every device of the tree; the
// resource goes into the node of this instance in each of them. Diagrams bound later build their
// record anew in bindProgram.
void DeviceInstance::addDynamicResource(const DeviceResourcePtr& resource) {
  for (const auto& record : _topLevelDeviceInstance->_resourceUsages) {
    if (DeviceResourceUsage* node = record.second->findDeviceInstanceDescriptor(this)) {
      node->addResource(resource);
    }
  }
}

void DeviceInstance::removeDynamicResource(const DeviceResourcePtr& resource) {
  for (const auto& record : _topLevelDeviceInstance->_resourceUsages) {
    if (DeviceResourceUsage* node = record.second->findDeviceInstanceDescriptor(this)) {
      node->removeResource(resource);
    }
  }
}

// Puts a finished variant into use. The resource is entered in the records before the copies are
// made, so an observer told of a copy can already ask for its remaining quantity. The name is
// checked again here because this overload can also be called directly.
DeviceInstance::ActorVariantList
DeviceInstance::addDynamicActorVariant(const ActorVariantDescriptorPtr& variant,
                                       const DeviceResourcePtr& resource) {
  if (!variant) {
    throw util::Exception("A unit variant to add is missing.");
  }
  const util::XmlString name = variant->variantName();
  if (_dynamicActorVariants.count(name) > 0 || isStaticVariantName(_deviceType, name)) {
    throw ActorVariantAlreadyExists(_instanceName.toStdString(), name.toStdString());
  }
  if (resource) {
    // Keyed by the descriptor rather than its name, so a rename needs no change here and removal
    // still finds the resource.
    _dynamicResources[variant] = resource;
    addDynamicResource(resource);
  }
  _dynamicActorVariants[name] = variant;
  ActorVariantList result;
  result.append(variant);
  // emplace leaves an existing count alone and otherwise starts at 0, which makes the name known
  // to getActorVariantGlobalUseCount.
  _actorVariantUseCounts.emplace(name, 0);
  for (sdf::Model* program : boundPrograms()) {
    const ActorVariantDescriptorPtr copy =
        sdf::ActorVariantDescriptor::createBoundDescriptor(variant, program, this);
    _boundActorVariants[DeviceTypeActorVariants::Key(program, name)] = copy;
    result.append(copy);
    notify(observer::VARIANT_ADDED, this, Variant(copy->id()));
  }
  rebuildVariantNames();
  const std::string typeXmlId = xmlIdOfUnitType(variant);
  tellPlugin([&](::plugin::simulation::Device& device) {
    device.on_actorVariantAdded(name.toStdString().c_str(), typeXmlId.c_str());
  });
  releaseReplacedNames();
  return result;
}

// Undoes removeDynamicActorVariant with the list it returned. The same descriptors are used again
// rather than new copies, so their ids stay as they were. The order in the list does not matter: a
// descriptor with a diagram is a bound copy, one without is the variant itself. Null entries are
// skipped.
void DeviceInstance::reinsertDynamicActorVariant(const ActorVariantList& variants,
                                                 const DeviceResourcePtr& resource) {
  const boost::shared_ptr<sdf::ActorVariantRegistry> registry =
      _project ? _project->actorVariantRegistry() : boost::shared_ptr<sdf::ActorVariantRegistry>();
  DeviceInstance* top = _topLevelDeviceInstance;
  ActorVariantDescriptorPtr unbound;
  for (auto it = variants.begin(); it != variants.end(); ++it) {
    const ActorVariantDescriptorPtr& variant = *it;
    if (!variant) {
      continue;
    }
    sdf::Model* program = variant->sdfModel();
    if (program) {
      // A copy goes back to where its diagram is: bound, kept aside while the diagram is out of
      // the project, or nowhere once the diagram is gone.
      const auto parked = top->_parkedPrograms.find(program);
      if (parked != top->_parkedPrograms.end()) {
        // Not registered yet: restoreProgram does that for all parked copies when the diagram
        // returns.
        parked->second->copies.emplace_back(this, variant);
        continue;
      }
      if (top->_programs.count(program) == 0) {
        continue;
      }
      if (registry) {
        registry->addType(variant->id(), idText(variant), variant);
      }
      _boundActorVariants[DeviceTypeActorVariants::Key(program, variant->variantName())] = variant;
      notify(observer::VARIANT_ADDED, this, Variant(variant->id()));
    } else {
      if (registry) {
        registry->addType(variant->id(), idText(variant), variant);
      }
      _dynamicActorVariants[variant->variantName()] = variant;
      _actorVariantUseCounts.emplace(variant->variantName(), 0);
      unbound = variant;
    }
  }
  if (resource && unbound) {
    _dynamicResources[unbound] = resource;
    addDynamicResource(resource);
  }
  rebuildVariantNames();
  // The plug-in knows variants by name and not by diagram, so it is told once, for the unbound
  // variant, however many copies came back.
  if (unbound) {
    const std::string name = unbound->variantName().toStdString();
    const std::string typeXmlId = xmlIdOfUnitType(unbound);
    tellPlugin([&](::plugin::simulation::Device& device) {
      device.on_actorVariantAdded(name.c_str(), typeXmlId.c_str());
    });
  }
  releaseReplacedNames();
}

// Takes the variant, its bound copies and its dedicated resource out of use, and returns the
// copies followed by the unbound variant. That list, with the resource, is what
// reinsertDynamicActorVariant needs to restore everything. A variant with a use count of 1 or more
// is refused, and both checks come before the first change.
DeviceInstance::ActorVariantList DeviceInstance::removeDynamicActorVariant(const util::XmlString& name) {
  // Units of diagrams that are gone no longer hold the variant.
  _topLevelDeviceInstance->purgeVanishedPrograms();
  const auto found = _dynamicActorVariants.find(name);
  if (found == _dynamicActorVariants.end()) {
    throw ActorVariantDoesNotExist(_instanceName.toStdString(), name.toStdString());
  }
  const auto count = _actorVariantUseCounts.find(name);
  if (count != _actorVariantUseCounts.end() && count->second >= 1) {
    throw ActorVariantIsInUse(_instanceName.toStdString(), name.toStdString());
  }
  const boost::shared_ptr<sdf::ActorVariantRegistry> registry =
      _project ? _project->actorVariantRegistry() : boost::shared_ptr<sdf::ActorVariantRegistry>();
  ActorVariantList result;
  for (sdf::Model* program : boundPrograms()) {
    const auto bound = _boundActorVariants.find(DeviceTypeActorVariants::Key(program, name));
    if (bound == _boundActorVariants.end()) {
      continue;
    }
    const ActorVariantDescriptorPtr copy = bound->second;
    // Erased before observers are told, so that they no longer find the copy; the local pointer
    // keeps it alive for the registry call, the result and the notification.
    _boundActorVariants.erase(bound);
    if (registry) {
      registry->removeType(copy->id(), idText(copy));
    }
    result.append(copy);
    notify(observer::VARIANT_REMOVED, this, Variant(copy->id()));
  }
  // Copies kept for diagrams out of the project go along, so that they come back only with the
  // variant.
  for (auto& parked : _topLevelDeviceInstance->_parkedPrograms) {
    auto& copies = parked.second->copies;
    for (auto it = copies.begin(); it != copies.end();) {
      // The parked list is shared by the whole device tree, so the owner is compared too: a
      // sub-device may have a variant of the same name.
      if (it->first == this && it->second->variantName() == name) {
        result.append(it->second);
        it = copies.erase(it);
      } else {
        ++it;
      }
    }
  }
  const ActorVariantDescriptorPtr unbound = found->second;
  if (registry) {
    registry->removeType(unbound->id(), idText(unbound));
  }
  _dynamicActorVariants.erase(found);
  result.append(unbound);
  _actorVariantUseCounts.erase(name);
  const auto dedicated = _dynamicResources.find(unbound);
  if (dedicated != _dynamicResources.end()) {
    // The local pointer keeps the resource alive after its map entry is gone, because the records
    // still have to be told which resource to remove.
    const DeviceResourcePtr resource = dedicated->second;
    _dynamicResources.erase(dedicated);
    removeDynamicResource(resource);
  }
  rebuildVariantNames();
  const std::string text = name.toStdString();
  tellPlugin([&](::plugin::simulation::Device& device) { device.on_actorVariantRemoved(text.c_str()); });
  releaseReplacedNames();
  return result;
}

// Gives the variant a new name in every place that is keyed by it: the dynamic variants, the use
// counts and the bound copies. The new name is tested first, so renaming a variant to its current
// name throws ActorVariantAlreadyExists. An empty actorName leaves the stored unit name as it is.
void DeviceInstance::renameDynamicActorVariant(const util::XmlString& oldName, const util::XmlString& newName,
                                               const util::XmlString& actorName,
                                               util::XmlString* previousActorName) {
  if (_dynamicActorVariants.count(newName) > 0 || isStaticVariantName(_deviceType, newName)) {
    throw ActorVariantAlreadyExists(_instanceName.toStdString(), newName.toStdString());
  }
  const auto found = _dynamicActorVariants.find(oldName);
  if (found == _dynamicActorVariants.end()) {
    throw ActorVariantDoesNotExist(_instanceName.toStdString(), oldName.toStdString());
  }
  const ActorVariantDescriptorPtr variant = found->second;
  _dynamicActorVariants.erase(found);
  _dynamicActorVariants[newName] = variant;
  variant->setVariantName(newName);
  const auto count = _actorVariantUseCounts.find(oldName);
  if (count != _actorVariantUseCounts.end()) {
    // The count is carried over to the new key; starting again at 0 would let
    // removeDynamicActorVariant remove a variant that units still use.
    const std::int32_t units = count->second;
    _actorVariantUseCounts.erase(count);
    _actorVariantUseCounts[newName] = units;
  }
  // Read before the attribute is overwritten below, so that the caller can restore it; the result
  // is empty if no unit name was set.
  if (previousActorName) {
    *previousActorName =
        util::XmlString(variant->attributes()->getValue(sdf::ActorVariantAttributes::ACTORNAME, ""));
  }
  if (!actorName.isEmpty()) {
    variant->attributes()->setValue(sdf::ActorVariantAttributes::ACTORNAME, actorName.toStdString());
  }
  for (sdf::Model* program : boundPrograms()) {
    const auto bound = _boundActorVariants.find(DeviceTypeActorVariants::Key(program, oldName));
    if (bound == _boundActorVariants.end()) {
      continue;
    }
    const ActorVariantDescriptorPtr copy = bound->second;
    _boundActorVariants.erase(bound);
    _boundActorVariants[DeviceTypeActorVariants::Key(program, newName)] = copy;
    copy->setVariantName(newName);
    notify(observer::VARIANT_RENAMED, this, Variant(copy->id()));
  }
  // Parked copies are renamed as well, because restoreProgram builds their keys from the name they
  // bear when the diagram returns.
  for (auto& parked : _topLevelDeviceInstance->_parkedPrograms) {
    for (auto& copy : parked.second->copies) {
      if (copy.first == this && copy.second->variantName() == oldName) {
        copy.second->setVariantName(newName);
      }
    }
  }
  rebuildVariantNames();
  releaseReplacedNames();
}

// Changes the text shown to users, not the name used as key, so no container is rebuilt. The
// previous text is reported even when nothing changes; an equal text then ends the call without
// notifications.
void DeviceInstance::setDynamicActorVariantDisplayName(const util::XmlString& name,
                                                       const util::XmlString& displayName,
                                                       util::XmlString* previousDisplayName) {
  const auto found = _dynamicActorVariants.find(name);
  if (found == _dynamicActorVariants.end()) {
    throw ActorVariantDoesNotExist(_instanceName.toStdString(), name.toStdString());
  }
  const ActorVariantDescriptorPtr variant = found->second;
  if (previousDisplayName) {
    *previousDisplayName = variant->guiInfo().name();
  }
  if (displayName == variant->guiInfo().name()) {
    return;
  }
  // The GUI information is read as a copy, changed and set again, which leaves its other parts
  // untouched.
  const auto rename = [&displayName](const ActorVariantDescriptorPtr& target) {
    morlin::model::GuiInfo guiInfo = target->guiInfo();
    guiInfo.setName(displayName);
    target->setGuiInfo(guiInfo);
  };
  rename(variant);
  for (sdf::Model* program : boundPrograms()) {
    const auto bound = _boundActorVariants.find(DeviceTypeActorVariants::Key(program, name));
    if (bound != _boundActorVariants.end()) {
      rename(bound->second);
      notify(observer::VARIANT_RENAMED, this, Variant(bound->second->id()));
    }
  }
  // Copies of parked diagrams get the text too, or they would return with the old one. No
  // notification is sent for them, as their diagram is not in the project.
  for (auto& parked : _topLevelDeviceInstance->_parkedPrograms) {
    for (auto& copy : parked.second->copies) {
      if (copy.first == this && copy.second->variantName() == name) {
        rename(copy.second);
      }
    }
  }
  const std::string nameText = name.toStdString();
  const std::string displayText = displayName.toStdString();
  tellPlugin([&](::plugin::simulation::Device& device) {
    device.on_actorVariantDisplayNameChanged(nameText.c_str(), displayText.c_str());
  });
}

bool DeviceInstance::hasDynamicActorVariant(const util::XmlString& name) const {
  return _dynamicActorVariants.count(name) > 0;
}

// ---------------------------------------------------------------------------------------------
// Binding to diagrams.

void DeviceInstance::sdfModelAdded(sdf::Model* program) {
  if (!program) {
    return;
  }
  DeviceInstance* top = _topLevelDeviceInstance;
  top->purgeVanishedPrograms();
  ProgramIdentity identity;
  try {
    identity.program = program->getPtr();
    identity.followed = true;
  } catch (const boost::bad_weak_ptr&) {
    // A diagram not held by a shared pointer cannot be followed.
  }
  const auto known = top->_programs.find(program);
  if (known != top->_programs.end()) {
    return;
  }
  // A diagram kept aside under this address is another one now gone: its bindings go first.
  const auto parked = top->_parkedPrograms.find(program);
  if (parked != top->_parkedPrograms.end()) {
    top->dropParked(parked);
  }
  // Entered before binding, so that notifications sent by bindProgram find the diagram among the
  // bound ones.
  top->_programs[program] = identity;
  top->bindProgram(program);
}

// Creates whatever this instance and its sub-devices still lack for the diagram and leaves
// existing copies alone. restoreProgram depends on that: it puts the returned copies back first
// and then calls this to fill the gaps, such as variants added while the diagram was away.
void DeviceInstance::bindProgram(sdf::Model* program) {
  if (_deviceType) {
    const DeviceTypeActorVariants& variants = _deviceType->actorVariants();
    for (auto it = variants.beginInOrder(); it != variants.endInOrder(); ++it) {
      // Only entries with a null diagram are the type's own declarations; an entry already tied to
      // a diagram is no template to copy from.
      if ((*it)->first.first != nullptr) {
        continue;
      }
      const DeviceTypeActorVariants::Key key(program, DeviceTypeActorVariants::variantNameFromIterator(it));
      if (_boundActorVariants.find(key) == _boundActorVariants.end()) {
        _boundActorVariants[key] = sdf::ActorVariantDescriptor::createBoundDescriptor(
            DeviceTypeActorVariants::actorVariantDescriptorFromIterator(it), program, this);
      }
    }
  }
  // One record per diagram covers the complete tree, so only the top-level instance makes it. An
  // existing record is kept, because it holds the claims of units already placed.
  if (this == _topLevelDeviceInstance && _resourceUsages.find(program) == _resourceUsages.end()) {
    _resourceUsages[program].reset(new DeviceResourceUsage(program, this, nullptr));
  }
  for (const auto& entry : _dynamicActorVariants) {
    const DeviceTypeActorVariants::Key key(program, entry.first);
    if (_boundActorVariants.find(key) != _boundActorVariants.end()) {
      continue;
    }
    const ActorVariantDescriptorPtr copy =
        sdf::ActorVariantDescriptor::createBoundDescriptor(entry.second, program, this);
    _boundActorVariants[key] = copy;
    // Observers hear of copies of dynamic variants only; those of variants declared by the type
    // are bound without a notification.
    notify(observer::VARIANT_ADDED, this, Variant(copy->id()));
  }
  for (auto it = _subdevices.beginInOrder(); it != _subdevices.endInOrder(); ++it) {
    DeviceInstanceSubdevices::instanceFromIterator(it)->bindProgram(program);
  }
}

// Moves all bound copies of one diagram from this instance and its sub-devices into the list, each
// with its owner, so that they can later be returned to the right instance. The registry entries
// are withdrawn meanwhile. The diagram pointer serves for comparison only, so it may belong to a
// diagram that no longer exists.
void DeviceInstance::takeBoundCopies(sdf::Model* program, BoundCopyList& taken) {
  const boost::shared_ptr<sdf::ActorVariantRegistry> registry =
      _project ? _project->actorVariantRegistry() : boost::shared_ptr<sdf::ActorVariantRegistry>();
  for (auto it = _boundActorVariants.begin(); it != _boundActorVariants.end();) {
    if (it->first.first != program) {
      ++it;
      continue;
    }
    const ActorVariantDescriptorPtr copy = it->second;
    // The iterator moves on before the erase takes effect, since erasing invalidates the one that
    // points to the entry.
    _boundActorVariants.erase(it++);
    if (registry) {
      registry->removeType(copy->id(), idText(copy));
    }
    taken.emplace_back(this, copy);
  }
  for (auto it = _subdevices.beginInOrder(); it != _subdevices.endInOrder(); ++it) {
    DeviceInstanceSubdevices::instanceFromIterator(it)->takeBoundCopies(program, taken);
  }
}

// Lowers the use count once for each unit of each copy: a copy with 3 units causes three
// decrements. This is done only when the diagram is gone for good.
void DeviceInstance::forgetUnits(const BoundCopyList& copies) {
  // The units of a diagram that is gone no longer count for the project.
  for (const auto& copy : copies) {
    for (std::int32_t i = 0; i < copy.second->numberOfInstances(); ++i) {
      copy.first->decrementActorVariantGlobalUseCount(copy.second->variantName());
    }
  }
}

// Unbinds a diagram from the whole tree. With keepForReturn the copies and claims are parked and
// the use counts stay, so a variant used by a parked diagram still counts as used. Without it the
// units are uncounted and the copies released. An unknown diagram is ignored.
void DeviceInstance::dropProgram(sdf::Model* program, bool keepForReturn) {
  DeviceInstance* top = _topLevelDeviceInstance;
  const auto known = top->_programs.find(program);
  if (known == top->_programs.end()) {
    return;
  }
  std::unique_ptr<ParkedProgram> parked(new ParkedProgram);
  parked->identity = known->second;
  top->_programs.erase(known);
  top->takeBoundCopies(program, parked->copies);
  for (const auto& copy : parked->copies) {
    // Claims move from the live table into the parked one by variant id. They must not stay
    // behind: the resource record they refer to is deleted below, and a returning diagram claims
    // again from a fresh one.
    const auto claimed = top->_claimedUnits.find(copy.second->id().toString());
    if (claimed != top->_claimedUnits.end()) {
      parked->claims.insert(*claimed);
      top->_claimedUnits.erase(claimed);
    }
  }
  top->_resourceUsages.erase(program);
  if (keepForReturn) {
    top->_parkedPrograms[program] = std::move(parked);
  } else {
    forgetUnits(parked->copies);
  }
}

// Ends the wait for a return. The entry is moved out and erased before the units are uncounted,
// because each decrement notifies observers, who should not find the parked entry any more. It
// works on this instance's own container, so it has to be called on the top-level instance.
void DeviceInstance::dropParked(ParkedProgramContainer::iterator parked) {
  const std::unique_ptr<ParkedProgram> gone = std::move(parked->second);
  _parkedPrograms.erase(parked);
  forgetUnits(gone->copies);
}

// Reverses dropProgram for a diagram that returns. The steps depend on each other: the copies are
// registered and put back under their keys, bindProgram then adds missing ones and a new resource
// record, and only with that record can the claims be taken again.
void DeviceInstance::restoreProgram(sdf::Model* program) {
  DeviceInstance* top = _topLevelDeviceInstance;
  top->purgeVanishedPrograms();
  const auto parked = top->_parkedPrograms.find(program);
  if (parked == top->_parkedPrograms.end()) {
    // A diagram this instance was never told of is bound now.
    sdfModelAdded(program);
    return;
  }
  const std::unique_ptr<ParkedProgram> back = std::move(parked->second);
  top->_parkedPrograms.erase(parked);
  top->_programs[program] = back->identity;
  for (const auto& copy : back->copies) {
    DeviceInstance* owner = copy.first;
    if (owner->_project && owner->_project->actorVariantRegistry()) {
      owner->_project->actorVariantRegistry()->addType(copy.second->id(), idText(copy.second), copy.second);
    }
    // The key uses the copy's present name, which may have changed while the diagram was parked.
    owner->_boundActorVariants[DeviceTypeActorVariants::Key(program, copy.second->variantName())] =
        copy.second;
  }
  // Variants added meanwhile get their copies, and a fresh record takes the units' claims again.
  top->bindProgram(program);
  for (const auto& copy : back->copies) {
    const auto claimed = back->claims.find(copy.second->id().toString());
    // One claim for each unit that held one before: a stored 2 leads to two calls, and each that
    // succeeds adds 1 to _claimedUnits. If the resources have shrunk meanwhile, the surplus units
    // remain without a claim, and freeing them later gives nothing back.
    for (std::int32_t i = 0; claimed != back->claims.end() && i < claimed->second; ++i) {
      copy.first->claimResources(*copy.second);
    }
  }
}

void DeviceInstance::purgeVanishedPrograms() {
  // Every binding of a diagram comes here: looking through all of them each time would make
  // reading a project of many diagrams cost the square of their number.
  const std::uint64_t destroyed = sdf::Model::destroyedCount();
  if (destroyed == _programsDestroyedAtPurge) {
    return;
  }
  // Noted before the work starts, so that a call arriving here again through a notification
  // returns at once unless yet another diagram was destroyed.
  _programsDestroyedAtPurge = destroyed;
  // Collected first and dropped afterwards, because dropProgram erases from _programs and would
  // invalidate the iterator of a loop over it.
  std::vector<sdf::Model*> vanished;
  for (const auto& entry : _programs) {
    if (entry.second.vanished()) {
      vanished.push_back(entry.first);
    }
  }
  for (sdf::Model* program : vanished) {
    dropProgram(program, false);
  }
  for (auto it = _parkedPrograms.begin(); it != _parkedPrograms.end();) {
    // The successor is taken beforehand, since dropParked erases the current entry.
    auto next = std::next(it);
    if (it->second->identity.vanished()) {
      dropParked(it);
    }
    it = next;
  }
}

// Final removal: a diagram is either parked or bound, and in both cases its units stop counting
// and nothing is kept for a return.
void DeviceInstance::sdfModelRemoved(sdf::Model* program) {
  DeviceInstance* top = _topLevelDeviceInstance;
  const auto parked = top->_parkedPrograms.find(program);
  if (parked != top->_parkedPrograms.end()) {
    top->dropParked(parked);
  }
  top->dropProgram(program, false);
}

// Withdraws the registry entries of the whole tree but leaves the containers filled. Parked copies
// need no handling, as takeBoundCopies already took them out of the registry.
void DeviceInstance::unregisterAll() {
  const boost::shared_ptr<sdf::ActorVariantRegistry> registry =
      _project ? _project->actorVariantRegistry() : boost::shared_ptr<sdf::ActorVariantRegistry>();
  if (registry) {
    for (const auto& entry : _boundActorVariants) {
      registry->removeType(entry.second->id(), idText(entry.second));
    }
    for (const auto& entry : _dynamicActorVariants) {
      registry->removeType(entry.second->id(), idText(entry.second));
    }
  }
  for (auto it = _subdevices.beginInOrder(); it != _subdevices.endInOrder(); ++it) {
    DeviceInstanceSubdevices::instanceFromIterator(it)->unregisterAll();
  }
}

// ---------------------------------------------------------------------------------------------
// Counting units and resources.

void DeviceInstance::incrementActorVariantGlobalUseCount(const util::XmlString& name) {
  DeviceInstance* top = _topLevelDeviceInstance;
  ++top->_actorVariantUseCounts[name];
  ++top->_useCount;
  top->notify(observer::VARIANT_USE_COUNT_CHANGED, this, Variant(top->_useCount));
  for (DeviceInstance* instance = this; instance; instance = instance->_parentDeviceInstance) {
    instance->setHidden(false);
  }
}

// Never goes below zero: an unknown name or a count of 0 is ignored, and the total then stays
// unchanged too, so that both figures keep agreeing. Visibility is not taken back.
void DeviceInstance::decrementActorVariantGlobalUseCount(const util::XmlString& name) {
  DeviceInstance* top = _topLevelDeviceInstance;
  const auto entry = top->_actorVariantUseCounts.find(name);
  if (entry == top->_actorVariantUseCounts.end() || entry->second <= 0) {
    return;
  }
  --entry->second;
  --top->_useCount;
  top->notify(observer::VARIANT_USE_COUNT_CHANGED, this, Variant(top->_useCount));
}

// Units of this one descriptor, which for a bound copy means those in its diagram; the global
// count above covers all diagrams.
int DeviceInstance::getUseCount(const ActorVariantDescriptorPtr& variant) const {
  return variant ? variant->numberOfInstances() : 0;
}

// Looks only in this instance's own map. The records are made by the top-level instance, so
// callers go through _topLevelDeviceInstance. The pointer stays owned by the map and ends when the
// diagram is dropped.
DeviceResourceUsage* DeviceInstance::resourceUsage(sdf::Model* program) const {
  const auto record = _resourceUsages.find(program);
  return record == _resourceUsages.end() ? nullptr : record->second.get();
}

// How many more units of a bound variant the free resources allow. -1 means no limit; 0 is also
// the answer for a variant that is null, belongs to another device or is not the copy bound here.
// The scarcest resource decides: with 7 free at 2 per unit and 2 free at 1 per unit, the results
// are 3 and 2, so the answer is 2.
int DeviceInstance::getRemainingQuantity(const ActorVariantDescriptorPtr& variant) {
  if (!variant || variant->deviceInstance() != this) {
    return 0;
  }
  const auto bound =
      _boundActorVariants.find(DeviceTypeActorVariants::Key(variant->sdfModel(), variant->variantName()));
  if (bound == _boundActorVariants.end() || bound->second != variant) {
    return 0;
  }
  const sdf::ActorVariantResourceRequirementContainer& requirements = variant->resourceRequirements();
  if (requirements.size() == 0) {
    return -1;
  }
  DeviceResourceUsage* record = _topLevelDeviceInstance->resourceUsage(variant->sdfModel());
  if (!record) {
    return 0;
  }
  int remaining = -1;
  for (auto it = requirements.begin(); it != requirements.end(); ++it) {
    const int quantity = sdf::ActorVariantResourceRequirementContainer::quantityFromIterator(it);
    // Requirements of zero or less cost nothing and are skipped, which also prevents a division by
    // zero. If all are of that kind, remaining keeps its -1, no limit.
    if (quantity <= 0) {
      continue;
    }
    const int available = record->getAvailableQuantity(
        sdf::ActorVariantResourceRequirementContainer::resourceNameFromIterator(it), this, -1);
    if (available < quantity) {
      return 0;
    }
    const int units = available / quantity;
    if (remaining < 0 || units < remaining) {
      remaining = units;
    }
  }
  return remaining;
}

// Takes the resources for one unit from the record of the diagram. Without requirements this
// succeeds even if no record exists; with requirements a missing record is a failure.
bool DeviceInstance::claimResources(sdf::Model* program,
                                    const sdf::ActorVariantResourceRequirementContainer& requirements) {
  if (requirements.size() == 0) {
    return true;
  }
  DeviceResourceUsage* record = _topLevelDeviceInstance->resourceUsage(program);
  if (!record) {
    return false;
  }
  // All or nothing: on a shortfall everything this call took goes back.
  std::vector<std::pair<util::XmlString, std::int32_t>> taken;
  bool complete = true;
  for (auto it = requirements.begin(); it != requirements.end(); ++it) {
    const util::XmlString& name = sdf::ActorVariantResourceRequirementContainer::resourceNameFromIterator(it);
    const int quantity = sdf::ActorVariantResourceRequirementContainer::quantityFromIterator(it);
    const std::int32_t got = record->claimResource(name, quantity);
    // Noted before the comparison so that a partial amount is returned as well: if 3 are needed
    // and 2 were granted, those 2 are on the list that is given back.
    taken.emplace_back(name, got);
    if (got != quantity) {
      complete = false;
      break;
    }
  }
  if (!complete) {
    for (auto it = taken.rbegin(); it != taken.rend(); ++it) {
      record->freeResource(it->first, it->second);
    }
  }
  return complete;
}

// Unlike claiming, this does not stop at a mismatch: it goes on to return the other resources and
// reports false at the end if any amount differed.
bool DeviceInstance::freeResources(sdf::Model* program,
                                   const sdf::ActorVariantResourceRequirementContainer& requirements) {
  if (requirements.size() == 0) {
    return true;
  }
  DeviceResourceUsage* record = _topLevelDeviceInstance->resourceUsage(program);
  if (!record) {
    return false;
  }
  bool complete = true;
  for (auto it = requirements.begin(); it != requirements.end(); ++it) {
    const int quantity = sdf::ActorVariantResourceRequirementContainer::quantityFromIterator(it);
    if (record->freeResource(sdf::ActorVariantResourceRequirementContainer::resourceNameFromIterator(it),
                             quantity) != quantity) {
      complete = false;
    }
  }
  return complete;
}

// Claims for one unit and remembers the success under the variant's id. The tally is what lets
// freeResources tell units that hold resources from those whose claim failed, and dropProgram how
// many claims to park.
bool DeviceInstance::claimResources(const sdf::ActorVariantDescriptor& variant) {
  if (!claimResources(variant.sdfModel(), variant.resourceRequirements())) {
    return false;
  }
  ++_topLevelDeviceInstance->_claimedUnits[variant.id().toString()];
  return true;
}

// Gives back one unit's share, as long as the tally shows a held claim. With three units of which
// two got their resources, the first two calls release something and the third finds no entry and
// changes nothing. Without this, the third would free resources that another variant holds.
bool DeviceInstance::freeResources(const sdf::ActorVariantDescriptor& variant) {
  auto& claimed = _topLevelDeviceInstance->_claimedUnits;
  const auto entry = claimed.find(variant.id().toString());
  if (entry == claimed.end() || entry->second <= 0) {
    // This unit's claim failed: it holds nothing to give back.
    return true;
  }
  if (--entry->second == 0) {
    claimed.erase(entry);
  }
  return freeResources(variant.sdfModel(), variant.resourceRequirements());
}

// Looks for the owner of a variant in this instance first and then, depth first, in the
// sub-devices in their declared order. A null pointer means that the variant is null or belongs to
// no device of this tree.
DeviceInstancePtr DeviceInstance::findActorVariantDeviceInstance(const ActorVariantDescriptorPtr& variant) {
  if (!variant) {
    return DeviceInstancePtr();
  }
  if (variant->deviceInstance() == this) {
    return getPtr();
  }
  for (auto it = _subdevices.beginInOrder(); it != _subdevices.endInOrder(); ++it) {
    if (DeviceInstancePtr found =
            DeviceInstanceSubdevices::instanceFromIterator(it)->findActorVariantDeviceInstance(variant)) {
      return found;
    }
  }
  return DeviceInstancePtr();
}

} // namespace model
} // namespace device
} // namespace morlin
