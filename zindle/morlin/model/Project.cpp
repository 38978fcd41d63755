/*
 * Holds a project's diagrams, chart, device instances, global variables and settings, and keeps
 * them consistent as they are added, renamed and removed. Additions and removals change the
 * containers first and notify observers afterwards, so a listener sees the new state. The project
 * also observes its global variables and passes their changes on with itself as the source, while
 * a session change it hears goes out to devices and diagrams. The reference queries scan the units
 * of the diagrams, and a device instance still in use is refused removal.
 */
#include "morlin/model/Project.h"

#include <algorithm>
#include <string>

#include "morlin/device/model/DeviceInstance.h"
#include "morlin/device/model/DeviceType.h"
#include "morlin/device/model/VariableDevice.h"
#include "morlin/gen/NoProjectVisitor.h"
#include "morlin/gen/ProjectVisitor.h"
#include "morlin/gen/VisitorCast.h"
#include "morlin/gen/session/SerializationIdSession.h"
#include "morlin/model/ProgramUnits.h"
#include "morlin/sdf/model/ActorVariantRegistry.h"
#include "morlin/sfc/model/Model.h"
#include "morlin/sfc/model/SFCSimple.h"
#include "tessil/Exception.h"
#include "tessil/Log.h"

namespace morlin {
namespace model {

using tyk::core::variant::Variant;

const std::string Project::EXECUTIONMODE = "executionMode";
const std::string Project::EXECUTIONMODE_SIMULATION = "simulation";
const std::string Project::EXECUTIONMODE_INTERPRETATION = "interpretation";
const std::string Project::EXECUTIONMODE_CODEGENERATION = "codeGeneration";

// The roles addGlobalVariable registers for; removal and the destructor walk the same list, so
// registration and deregistration stay matched. A role added here also needs a case in on_notify,
// or it is dropped there.
const observer::DataRole Project::globalVariableRoles[4] = {observer::GLOBAL_VARIABLE_RENAMED,
                                                            observer::TYPE_CHANGED, observer::VALUE_CHANGED,
                                                            observer::VALUE_HISTORY};

Project::Project()
    : ProgramRef(nullptr, boost::shared_ptr<Program>()), _settings(ProjectSettings::create()),
      _actorVariantRegistry(sdf::ActorVariantRegistry::create()) {
  setExecutionMode(tessil::SIMULATION);
}

ProjectPtr Project::create() {
  const ProjectPtr project(new Project());
  // The device is added only once a shared pointer owns the project, not from the constructor.
  project->addVariableDevice();
  return project;
}

void Project::addVariableDevice() {
  _variableDevice = device::model::VariableDevice::create(this);
  addDeviceInstance(_variableDevice);
}

void Project::setSettings(const ProjectSettingsPtr& settings) {
  // setExecutionMode dereferences the settings without a check, so null is refused here.
  if (!settings) {
    throw util::Exception("A project cannot be given empty settings.");
  }
  _settings = settings;
}

void Project::setExecutionMode(tessil::ExecutionMode_t mode) {
  _executionMode = mode;
  // Any mode other than interpretation or code generation is written as simulation.
  const std::string* text = &EXECUTIONMODE_SIMULATION;
  if (mode == tessil::INTERPRETATION) {
    text = &EXECUTIONMODE_INTERPRETATION;
  } else if (mode == tessil::CODE_GENERATION) {
    text = &EXECUTIONMODE_CODEGENERATION;
  }
  _settings->getChildren(ProjectSettings::GENERIC).setValue(EXECUTIONMODE, *text);
}

void Project::relayExecutionSession(const Variant& session) {
  for (auto it = _deviceInstances.beginInOrder(); it != _deviceInstances.endInOrder(); ++it) {
    const DeviceInstancePtr& instance = deviceInstanceFromIterator(it);
    const boost::shared_ptr<device::model::DeviceType> type = instance->deviceType();
    // Generic units and devices without a plug-in have nothing to tell a run.
    if (type && !type->isGeneric() && instance->connection()) {
      instance->notify(observer::EXECUTION_SESSION_CHANGED, instance.get(), session);
    }
  }
  for (const SDFModelPtr& model : _sdfModels) {
    model->notify(observer::EXECUTION_SESSION_CHANGED, model.get(), session);
  }
}

Project::~Project() {
  // The chart goes first: it unlinks its items and lets go of the diagrams it is a parent of,
  // while the step records still keep those steps and diagrams alive.
  setProgramRef(ProgramPtr());
  _sfcModels.clear();
  _sfcSimples.clear();
  // Values may change on the execution thread: stop hearing them before the members go.
  for (const auto& entry : _globalVariables) {
    for (const observer::DataRole role : globalVariableRoles) {
      entry.second->deregisterObserver(role, this);
    }
  }
}

void Project::acceptGenerator(tessil::gen::Generator& generator) {
  gen::visitorCast<gen::ProjectVisitor, gen::NoProjectVisitor>(generator).visitProject(getPtr());
}

void Project::on_notify(const observer::DataRole& role, const observer::Observable* source,
                        const Variant& value) {
  switch (role) {
  case observer::GLOBAL_VARIABLE_RENAMED:
  case observer::VALUE_CHANGED:
  case observer::VALUE_HISTORY:
  case observer::TYPE_CHANGED: {
    // A poll relays every global variable's history; most runs have nobody listening here.
    if (role != observer::GLOBAL_VARIABLE_RENAMED && !hasObservers(role)) {
      // A rename passes this check even without observers, because the map key must still be
      // updated.
      return;
    }
    const GlobalVariable* variable = dynamic_cast<const GlobalVariable*>(source);
    if (!variable) {
      return;
    }
    const GlobalVariablePtr shared =
        boost::static_pointer_cast<GlobalVariable>(const_cast<GlobalVariable*>(variable)->getPtr());
    if (role == observer::GLOBAL_VARIABLE_RENAMED) {
      // Refiling comes before the relay, so that a listener looking the variable up by its new
      // name can find it.
      renameGlobalVariable(shared.get());
    }
    notify(role, this, Variant(shared));
    break;
  }
  case observer::EXECUTION_SESSION_CHANGED:
    relayExecutionSession(value);
    break;
  default:
    break;
  }
}

// The variable already bears its new name while the map still files it under the old one, so it is
// searched by address over the whole map. For example, an entry filed as "speed" whose variable
// now answers "rate" is erased and emplaced under "rate"; if "rate" is taken, an error is logged
// and the entry stays under "speed". A variable that is not filed, or is filed correctly, changes
// nothing.
void Project::renameGlobalVariable(GlobalVariable* variable) {
  GlobalVariableContainer::iterator filed = _globalVariables.begin();
  while (filed != _globalVariables.end() && filed->second.get() != variable) {
    ++filed;
  }
  if (filed == _globalVariables.end() || filed->first == variable->getVarName()) {
    return;
  }
  const GlobalVariableContainer::iterator taken = _globalVariables.find(variable->getVarName());
  if (taken != _globalVariables.end()) {
    // The variable refuses such names before it changes; keep the map as it is.
    tessil::Log::singleton() << tessil::Log::Error
                             << TYK_MESSAGE(
                                    "morlin::model::Project",
                                    "The global variable \"%1\" was renamed to \"%2\", which another global "
                                    "variable bears.")
                                    .arg(filed->first)
                                    .arg(variable->getVarName())
                             << '\n';
    return;
  }
  // A map key cannot be changed in place, and this copy keeps the variable alive while its entry
  // is erased.
  GlobalVariablePtr kept = filed->second;
  _globalVariables.erase(filed);
  _globalVariables.emplace(kept->getVarName(), kept);
  GlobalVariable::bindingsChanged();
}

void Project::addSDFModel(const SDFModelPtr& model) {
  if (model && _sdfModels.insert(model).second) {
    notify(observer::PROGRAM_ADDED, model.get(), Variant());
  }
}

// Step records filed under the diagram go with it, before observers hear of the removal; an
// unknown diagram changes nothing.
void Project::removeSDFModel(const SDFModelPtr& model) {
  if (model && _sdfModels.erase(model) > 0) {
    _sfcSimples.erase(model);
    notify(observer::PROGRAM_REMOVED, model.get(), Variant());
  }
}

// Searches linearly by name and returns the end iterator when nothing matches, so the result must
// be checked before it is dereferenced.
Project::SDFModelContainer::const_iterator Project::findSDFModel(const util::XmlString& name) const {
  SDFModelContainer::const_iterator it = _sdfModels.begin();
  while (it != _sdfModels.end() && (*it)->getName() != name) {
    ++it;
  }
  return it;
}

// Existing names enter a fresh session first, so that the requested name is resolved against them.
// The null model stands for a diagram that does not exist yet.
util::XmlString Project::generateUniqueSDFName(const util::XmlString& name) const {
  const boost::shared_ptr<gen::session::SerializationIdSession> session =
      gen::session::SerializationIdSession::create();
  for (const SDFModelPtr& model : _sdfModels) {
    session->addSDFModel(model.get(), model->getName(), false, false);
  }
  return util::XmlString(session->addSDFModel(nullptr, name, false, false));
}

void Project::addSFCModel(const SFCModelPtr& model) {
  if (!model) {
    return;
  }
  // Even the chart already held is refused a second time; the check precedes every change, so this
  // throw leaves the project as it was.
  if (!_sfcModels.empty()) {
    throw util::Exception("A project holds at most one sequence chart!");
  }
  _sfcModels.insert(model);
  setProgramRef(model);
  notify(observer::PROGRAM_ADDED, model.get(), Variant());
}

void Project::addSFCSimple(const ProgramPtr& program, const SFCSimplePtr& step) {
  if (program && step) {
    _sfcSimples[program].insert(step);
  }
}

void Project::removeSFCSimple(const ProgramPtr& program, const SFCSimplePtr& step) {
  const ProgramStepContainer::iterator entry = _sfcSimples.find(program);
  if (entry == _sfcSimples.end()) {
    return;
  }
  entry->second.erase(step);
  // An emptied entry is dropped, since its key would otherwise keep the program alive.
  if (entry->second.empty()) {
    _sfcSimples.erase(entry);
  }
}

const Project::SFCSimpleContainer& Project::getSFCSimples(const ProgramPtr& program) const {
  // A shared empty set lets the method return a reference for a program without steps. A reference
  // to a real entry lasts only until that entry is erased.
  static const SFCSimpleContainer none;
  const ProgramStepContainer::const_iterator entry = _sfcSimples.find(program);
  return entry == _sfcSimples.end() ? none : entry->second;
}

void Project::addDeviceInstance(const DeviceInstancePtr& instance, bool allowAutoConnect) {
  if (!instance || !_deviceInstances.insert(instance).second) {
    return;
  }
  // init runs before connect, and neither runs for an instance without a device type. Connecting
  // needs both the caller's permission and the type's autoConnect.
  if (const boost::shared_ptr<device::model::DeviceType> type = instance->deviceType()) {
    instance->init();
    if (allowAutoConnect && type->autoConnect()) {
      instance->connect();
    }
  }
  // Lets the instance bind its unit variants to diagrams created later.
  registerObserver(observer::SDF_PROGRAM_CREATED, instance.get());
  notify(observer::DEVICE_ADDED, this, Variant(instance));
}

bool Project::removeDeviceInstance(const DeviceInstancePtr& instance) {
  // False covers both a refusal because a diagram unit still uses the instance and an instance the
  // project does not hold.
  if (!instance || isDeviceInstanceReferenced(instance)) {
    return false;
  }
  const DeviceInstanceContainer::const_iterator position = _deviceInstances.find(instance);
  if (position == _deviceInstances.end()) {
    return false;
  }
  instance->disconnect();
  _deviceInstances.erase(position);
  notify(observer::DEVICE_REMOVED, this, Variant(instance));
  return true;
}

bool Project::isDeviceInstanceReferenced(const DeviceInstancePtr& instance) const {
  if (!instance || _deviceInstances.find(instance) == _deviceInstances.end()) {
    return false;
  }
  return std::any_of(_sdfModels.begin(), _sdfModels.end(),
                     [&](const SDFModelPtr& model) { return isDeviceInstanceReferenced(instance, model); });
}

bool Project::isDeviceInstanceReferenced(const DeviceInstancePtr& instance, const SDFModelPtr& model) const {
  if (!instance || !model) {
    return false;
  }
  // A unit names the top-level instance it was made for; units of subdevices count for their
  // top-level instance as well.
  return anyUnit(*model, [&instance](const sdf::Actor& unit) {
    const device::model::DeviceInstance* owner = unit.getDeviceInstance();
    // The pointer comparison finds units made for exactly this instance; the second test lets a
    // query for a top-level instance match a unit of one of its subdevices.
    return owner && (owner == instance.get() || owner->topLevelDeviceInstance() == instance.get());
  });
}

util::XmlString Project::generateUniqueDeviceInstanceName(const util::XmlString& name) const {
  std::set<util::XmlString> taken;
  for (const DeviceInstancePtr& instance : _deviceInstances) {
    taken.insert(instance->instanceName());
  }
  if (taken.find(name) == taken.end()) {
    return name;
  }
  // Numbers start at 2: with "Pump" and "Pump (2)" taken, asking for "Pump" finds 2 in use and
  // returns "Pump (3)". The suffix goes after whatever was asked for, so a taken "Pump (2)" can
  // become "Pump (2) (2)". The set is finite, so a free number turns up.
  const std::string base = name.toStdString();
  for (unsigned long long n = 2;; ++n) {
    const util::XmlString candidate(base + " (" + std::to_string(n) + ")");
    if (taken.find(candidate) == taken.end()) {
      return candidate;
    }
  }
}

bool Project::addGlobalVariable(const GlobalVariablePtr& variable) {
  // emplace does not replace an entry, so a name already in use returns false and leaves the
  // earlier variable filed and observed.
  if (!variable || variable->getVarName().empty() ||
      !_globalVariables.emplace(variable->getVarName(), variable).second) {
    return false;
  }
  for (const observer::DataRole role : globalVariableRoles) {
    variable->registerObserver(role, this);
  }
  GlobalVariable::bindingsChanged();
  notify(observer::GLOBAL_VARIABLE_ADDED, this, Variant(variable));
  return true;
}

bool Project::addGlobalVariable(const std::string& name, const TypePtr& type) {
  // Checked before creation, so that no variable is made for a name the other overload would
  // refuse.
  if (name.empty() || _globalVariables.find(name) != _globalVariables.end()) {
    return false;
  }
  return addGlobalVariable(GlobalVariable::create(type, VariableType::READ_WRITE, name, this));
}

bool Project::removeGlobalVariable(const GlobalVariablePtr& variable) {
  if (!variable) {
    return false;
  }
  const GlobalVariableContainer::iterator filed = _globalVariables.find(variable->getVarName());
  // The name may lead to a different variable; only the very object passed in is removed.
  if (filed == _globalVariables.end() || filed->second != variable) {
    return false;
  }
  // The Variables device refuses (throws) while a unit reads or writes the variable; it is asked
  // first so that a refusal leaves the variable in the project.
  if (const auto* variables = dynamic_cast<const device::model::VariableDevice*>(_variableDevice.get())) {
    variables->checkActorVariantsRemovable(variable);
  }
  _globalVariables.erase(filed);
  GlobalVariable::bindingsChanged();
  for (const observer::DataRole role : globalVariableRoles) {
    variable->deregisterObserver(role, this);
  }
  notify(observer::GLOBAL_VARIABLE_REMOVED, this, Variant(variable));
  return true;
}

bool Project::removeGlobalVariable(const std::string& name) {
  // This local pointer keeps the variable alive after its map entry is erased, so the removal
  // notification can still carry it.
  const GlobalVariablePtr variable = globalVariableByName(name);
  return variable && removeGlobalVariable(variable);
}

bool Project::isGlobalVariableReferenced(const GlobalVariablePtr& variable) const {
  return std::any_of(_sdfModels.begin(), _sdfModels.end(),
                     [&](const SDFModelPtr& model) { return isGlobalVariableReferenced(variable, model); });
}

bool Project::isGlobalVariableReferenced(const GlobalVariablePtr& variable, const SDFModelPtr& model) const {
  if (!variable || !model) {
    return false;
  }
  // Units are matched by name alone, and the name is converted once before the scan.
  const util::XmlString name(variable->getVarName());
  return anyUnit(*model, [&name](const sdf::Actor& unit) { return unit.getName() == name; });
}

GlobalVariablePtr Project::globalVariableByName(const std::string& name) const {
  const GlobalVariableContainer::const_iterator filed = _globalVariables.find(name);
  return filed == _globalVariables.end() ? GlobalVariablePtr() : filed->second;
}

} // namespace model
} // namespace morlin
