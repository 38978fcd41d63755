#include "morlin/model/Project.h"

#include <string>

#include "morlin/device/model/DeviceInstance.h"
#include "morlin/gen/NoProjectVisitor.h"
#include "morlin/gen/ProjectVisitor.h"
#include "morlin/gen/VisitorCast.h"
#include "tessil/Log.h"

namespace morlin {
namespace model {

using tyk::core::variant::Variant;

const observer::DataRole Project::globalVariableRoles[4] = {observer::GLOBAL_VARIABLE_RENAMED,
                                                            observer::TYPE_CHANGED, observer::VALUE_CHANGED,
                                                            observer::VALUE_HISTORY};

Project::Project() : ProgramRef(nullptr, boost::shared_ptr<Program>()) {
  // The unit variant registry is made here once diagrams exist.
}

ProjectPtr Project::create() { return ProjectPtr(new Project()); }

Project::~Project() {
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
  (void)value;
  switch (role) {
  case observer::GLOBAL_VARIABLE_RENAMED:
  case observer::VALUE_CHANGED:
  case observer::VALUE_HISTORY:
  case observer::TYPE_CHANGED: {
    const GlobalVariable* variable = dynamic_cast<const GlobalVariable*>(source);
    if (!variable) {
      return;
    }
    const GlobalVariablePtr shared =
        boost::static_pointer_cast<GlobalVariable>(const_cast<GlobalVariable*>(variable)->getPtr());
    if (role == observer::GLOBAL_VARIABLE_RENAMED) {
      renameGlobalVariable(shared.get());
    }
    notify(role, this, Variant(shared));
    break;
  }
  default:
    break;
  }
}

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
    tessil::Log::singleton() << tessil::Log::Error << "The global variable \"" << filed->first
                             << "\" was renamed to \"" << variable->getVarName()
                             << "\", which another global variable bears." << '\n';
    return;
  }
  GlobalVariablePtr kept = filed->second;
  _globalVariables.erase(filed);
  _globalVariables.emplace(kept->getVarName(), kept);
}

void Project::addSDFModel(const SDFModelPtr& model) {
  (void)model;
  throw util::Exception("Diagrams cannot be added yet.");
}

void Project::removeSDFModel(const SDFModelPtr& model) {
  (void)model;
  throw util::Exception("Diagrams cannot be removed yet.");
}

Project::SDFModelContainer::const_iterator Project::findSDFModel(const util::XmlString& name) const {
  (void)name;
  return _sdfModels.end();
}

util::XmlString Project::generateUniqueSDFName(const util::XmlString& name) const { return name; }

void Project::addDeviceInstance(const DeviceInstancePtr& instance) {
  if (!instance || !_deviceInstances.insert(instance).second) {
    return;
  }
  // Lets the instance bind its unit variants to diagrams created later.
  registerObserver(observer::SDF_PROGRAM_CREATED, instance.get());
  notify(observer::DEVICE_ADDED, this, Variant(instance));
}

bool Project::removeDeviceInstance(const DeviceInstancePtr& instance) {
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
  (void)instance;
  return false;
}

bool Project::isDeviceInstanceReferenced(const DeviceInstancePtr& instance, const SDFModelPtr& model) const {
  (void)instance;
  (void)model;
  return false;
}

util::XmlString Project::generateUniqueDeviceInstanceName(const util::XmlString& name) const {
  std::set<util::XmlString> taken;
  for (const DeviceInstancePtr& instance : _deviceInstances) {
    taken.insert(instance->instanceName());
  }
  if (taken.find(name) == taken.end()) {
    return name;
  }
  const std::string base = name.toStdString();
  for (unsigned long long n = 2;; ++n) {
    const util::XmlString candidate(base + " (" + std::to_string(n) + ")");
    if (taken.find(candidate) == taken.end()) {
      return candidate;
    }
  }
}

bool Project::addGlobalVariable(const GlobalVariablePtr& variable) {
  if (!variable || variable->getVarName().empty() ||
      !_globalVariables.emplace(variable->getVarName(), variable).second) {
    return false;
  }
  for (const observer::DataRole role : globalVariableRoles) {
    variable->registerObserver(role, this);
  }
  notify(observer::GLOBAL_VARIABLE_ADDED, this, Variant(variable));
  return true;
}

bool Project::addGlobalVariable(const std::string& name, const TypePtr& type) {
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
  if (filed == _globalVariables.end() || filed->second != variable) {
    return false;
  }
  _globalVariables.erase(filed);
  for (const observer::DataRole role : globalVariableRoles) {
    variable->deregisterObserver(role, this);
  }
  notify(observer::GLOBAL_VARIABLE_REMOVED, this, Variant(variable));
  return true;
}

bool Project::removeGlobalVariable(const std::string& name) {
  const GlobalVariablePtr variable = globalVariableByName(name);
  return variable && removeGlobalVariable(variable);
}

bool Project::isGlobalVariableReferenced(const GlobalVariablePtr& variable) const {
  (void)variable;
  return false;
}

bool Project::isGlobalVariableReferenced(const GlobalVariablePtr& variable, const SDFModelPtr& model) const {
  (void)variable;
  (void)model;
  return false;
}

GlobalVariablePtr Project::globalVariableByName(const std::string& name) const {
  const GlobalVariableContainer::const_iterator filed = _globalVariables.find(name);
  return filed == _globalVariables.end() ? GlobalVariablePtr() : filed->second;
}

} // namespace model
} // namespace morlin
