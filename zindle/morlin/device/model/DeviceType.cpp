/*
 * Holds the definition of a device type and the operations that copy it, link it to other types
 * and turn it into instances. A type is created empty and filled through the add methods;
 * sub-devices may be entered as bare ids, which resolveSubdeviceReferences later replaces with
 * registered types. That step has to come before clone, which copies the sub-device tree and
 * throws on an entry that is still open. Variable names are shared across the four kinds, so the
 * add methods for variables go through one common check.
 */
#include "morlin/device/model/DeviceType.h"

#include <algorithm>
#include <set>
#include <stdexcept>

#include "morlin/device/gen/DeviceTypeVisitor.h"
#include "morlin/device/gen/NoDeviceTypeVisitor.h"
#include "morlin/device/model/DeviceInstance.h"
#include "morlin/device/model/DeviceTypeRegistry.h"
#include "morlin/gen/VisitorCast.h"
#include "morlin/sdf/model/ActorVariantDescriptor.h"
#include "tessil/Exception.h"
#include "tessil/Log.h"
#include "tessil/PathConversions.h"
#include "tessil/pluginloader/PluginInfo.h"
#include "tessil/Quoted.h"

namespace morlin {
namespace device {
namespace model {

namespace {

using util::quoted;

/// Whether `target` is `root` or a type in the resolved sub-device tree below it.
bool treeContains(const DeviceType* root, const DeviceType* target, std::set<const DeviceType*>& seen) {
  if (root == target) {
    return true;
  }
  // A type met before has been searched already or is being searched further up, so it adds
  // nothing. This ends the walk on cycles and visits a type shared by several parents once.
  if (!seen.insert(root).second) {
    return false;
  }
  const DeviceTypeSubdevices& subdevices = root->subdevices();
  for (auto it = subdevices.begin(); it != subdevices.end(); ++it) {
    const DeviceTypePtr& type = DeviceTypeSubdevices::subdeviceTypeFromIterator(it);
    // Entries that are still unresolved have a null type and are skipped, so the answer covers
    // only what is linked at this moment.
    if (type && treeContains(type.get(), target, seen)) {
      return true;
    }
  }
  return false;
}

void copyVariables(const DeviceType::VariableTypeContainer& from, DeviceType::VariableTypeContainer& to) {
  for (auto it = from.begin(); it != from.end(); ++it) {
    // Each variable is cloned, so a later change to the copy's variable does not reach the
    // original.
    to[it->first] = DeviceType::VariableTypeContainer::variableTypeFromIterator(it)->clone();
  }
}

} // namespace

DeviceType::DeviceType(const util::XmlString& xmlId, const boost::filesystem::path& path,
                       const boost::filesystem::path& fileName)
    : util::Registrable<Id>(xmlId), _path(path), _fileName(fileName) {}

DeviceType::~DeviceType() = default;

DeviceTypePtr DeviceType::create(const util::XmlString& xmlId, const boost::filesystem::path& path,
                                 const boost::filesystem::path& fileName) {
  // The constructor is private, so make_shared could not call it. Creating types only here also
  // means each one is owned by a shared pointer, which getPtr() relies on.
  return DeviceTypePtr(new DeviceType(xmlId, path, fileName));
}

// Sub-devices are copied through this form too, so cloning a type under a new XML id renames only
// the top type; the types below it keep their ids.
DeviceTypePtr DeviceType::clone() const { return clone(getXmlId()); }

DeviceTypePtr DeviceType::clone(const util::XmlString& xmlId) const {
  const DeviceTypePtr copy = create(xmlId, _path, _fileName);
  copy->_topLevel = _topLevel;
  copy->_autoConnect = _autoConnect;
  copy->_serializeInProject = _serializeInProject;
  copy->_hidden = _hidden;
  for (const DeviceResourcePtr& resource : _resources) {
    // Makes new resource objects instead of sharing the pointers. DeviceResourceUsage counts free
    // units per object, so the copy's resources are counted apart from the original's.
    copy->addResourceItem(resource->className(), resource->name(), resource->address(), resource->quantity());
  }
  // Copied in name order, which becomes the copy's declaration order.
  copyVariables(_inputTypes, copy->_inputTypes);
  copyVariables(_outputTypes, copy->_outputTypes);
  copyVariables(_stateVarTypes, copy->_stateVarTypes);
  copyVariables(_configVarTypes, copy->_configVarTypes);
  for (auto it = _subdevices.beginInOrder(); it != _subdevices.endInOrder(); ++it) {
    const DeviceTypePtr& subdevice = DeviceTypeSubdevices::subdeviceTypeFromIterator(it);
    const util::XmlString& referencedId = DeviceTypeSubdevices::subdeviceIdFromIterator(it);
    const util::XmlString& instanceName = DeviceTypeSubdevices::instanceNameFromIterator(it);
    if (!subdevice) {
      // The partly filled copy is held only by its shared pointer and is destroyed when this
      // throws.
      throw util::Exception("Cannot copy device type " + quoted(getXmlId()) + ": its subdevice " +
                            quoted(instanceName) + " refers to the unresolved device type " +
                            quoted(referencedId) + ".");
    }
    // Each entry gets its own clone: two entries that share one type here refer to two separate
    // types in the copy.
    copy->addSubdevice(referencedId, subdevice->clone(), instanceName);
  }
  copy->_requirements = _requirements;
  for (auto it = _actorVariants.beginInOrder(); it != _actorVariants.endInOrder(); ++it) {
    copy->addActorVariantDescriptor(DeviceTypeActorVariants::actorVariantDescriptorFromIterator(it));
  }
  if (_pluginInfo) {
    copy->_pluginInfo = _pluginInfo->clone();
  }
  copy->_guiInfo = _guiInfo;
  return copy;
}

// The container decides the kind, but the name is checked against all four kinds. Once "speed" is
// an input, adding an output "speed" returns null and leaves the output container as it was.
// Callers must test the result before using it.
morlin::model::VariableTypePtr DeviceType::addVariableType(VariableTypeContainer& container,
                                                           const morlin::model::TypePtr& type,
                                                           const std::string& name) {
  if (hasVariableType(name)) {
    return morlin::model::VariableTypePtr();
  }
  const morlin::model::VariableTypePtr variable = morlin::model::VariableType::create(type, name);
  container[name] = variable;
  return variable;
}

morlin::model::VariableTypePtr DeviceType::addInputType(const morlin::model::TypePtr& type,
                                                        const std::string& name) {
  return addVariableType(_inputTypes, type, name);
}

morlin::model::VariableTypePtr DeviceType::addOutputType(const morlin::model::TypePtr& type,
                                                         const std::string& name) {
  return addVariableType(_outputTypes, type, name);
}

morlin::model::VariableTypePtr DeviceType::addStateVarType(const morlin::model::TypePtr& type,
                                                           const std::string& name) {
  return addVariableType(_stateVarTypes, type, name);
}

morlin::model::VariableTypePtr DeviceType::addConfigVarType(const morlin::model::TypePtr& type,
                                                            const std::string& name) {
  return addVariableType(_configVarTypes, type, name);
}

namespace {
morlin::model::VariableTypePtr find(const DeviceType::VariableTypeContainer& container,
                                    const std::string& name) {
  const auto it = container.find(name);
  return it != container.end() ? it->second : morlin::model::VariableTypePtr();
}
} // namespace

morlin::model::VariableTypePtr DeviceType::getInputType(const std::string& name) const {
  return find(_inputTypes, name);
}

morlin::model::VariableTypePtr DeviceType::getOutputType(const std::string& name) const {
  return find(_outputTypes, name);
}

morlin::model::VariableTypePtr DeviceType::getStateVarType(const std::string& name) const {
  return find(_stateVarTypes, name);
}

morlin::model::VariableTypePtr DeviceType::getConfigVarType(const std::string& name) const {
  return find(_configVarTypes, name);
}

bool DeviceType::hasVariableType(const std::string& name) const {
  return _inputTypes.find(name) != _inputTypes.end() || _outputTypes.find(name) != _outputTypes.end() ||
         _stateVarTypes.find(name) != _stateVarTypes.end() ||
         _configVarTypes.find(name) != _configVarTypes.end();
}

void DeviceType::addSubdevice(const util::XmlString& referencedId, const DeviceTypePtr& type,
                              const util::XmlString& instanceName) {
  // The stored pair is (type, referenced id), the reverse of the parameter order.
  _subdevices[instanceName] = std::make_pair(type, referencedId);
}

void DeviceType::removeSubdevice(const util::XmlString& instanceName) { _subdevices.erase(instanceName); }

bool DeviceType::resolveSubdeviceReferences(const DeviceTypeRegistry& registry) {
  std::vector<const DeviceType*> path;
  return resolveSubdeviceReferences(registry, path);
}

// Walks the entries of this type. Entries that already have a type are descended into, and open
// ones are looked up in the registry by their referenced id. The result speaks for this type's own
// entries only.
bool DeviceType::resolveSubdeviceReferences(const DeviceTypeRegistry& registry,
                                            std::vector<const DeviceType*>& path) {
  tessil::Log& log = tessil::Log::singleton();
  bool success = true;
  // The path holds the chain from the first type down to this one, and the matching pop_back
  // removes this type again. A type used by two siblings is therefore not mistaken for a cycle and
  // is walked under both.
  path.push_back(this);
  for (auto it = _subdevices.begin(); it != _subdevices.end(); ++it) {
    const DeviceTypePtr subdevice = DeviceTypeSubdevices::subdeviceTypeFromIterator(it);
    if (subdevice) {
      // An open reference further down is logged there but leaves this type valid.
      if (std::find(path.begin(), path.end(), subdevice.get()) == path.end()) {
        subdevice->resolveSubdeviceReferences(registry, path);
      }
      continue;
    }
    const util::XmlString& referencedId = DeviceTypeSubdevices::subdeviceIdFromIterator(it);
    const DeviceTypePtr found = registry.getByXmlId(referencedId);
    std::set<const DeviceType*> seen;
    // Suppose this is A with an open reference to B, and B already has A as a sub-device: the
    // search from B reaches A, so the entry stays open. A reference of A to itself is caught at
    // the first comparison. The seen set is new for each entry because a search covers one
    // candidate.
    if (found && !treeContains(found.get(), this, seen)) {
      // The found type is linked as it stands; its own open references are not walked in this
      // pass.
      DeviceTypeSubdevices::setSubdeviceType(it, found);
      continue;
    }
    if (found) {
      // Taking it would make the device its own sub-device, endlessly deep.
      log << tessil::Log::Error << "Subdevice reference " << quoted(referencedId) << " for device "
          << quoted(getXmlId()) << " would make the device contain itself!" << '\n';
    }
    // Reached both for an unknown id and for a refused cycle, so a cycle logs two errors. The loop
    // goes on, which gets the remaining open entries reported in the same call.
    log << tessil::Log::Error << "Unable to resolve subdevice reference " << quoted(referencedId)
        << " for device " << quoted(getXmlId()) << " defined in " << quoted(util::pathToStdString(_path))
        << "!" << '\n';
    success = false;
  }
  path.pop_back();
  return success;
}

void DeviceType::addResourceItem(const util::XmlString& className, const util::XmlString& name, int address,
                                 int quantity) {
  _resources.push_back(DeviceResourcePtr(new DeviceResource(className, name, address, quantity)));
}

void DeviceType::addRequirement(const util::XmlString& specializationId, const util::XmlString& resourceClass,
                                int quantity) {
  // Filed under the specialization id, with (resource class, quantity) as the value.
  _requirements.insert(std::make_pair(specializationId, std::make_pair(resourceClass, quantity)));
}

void DeviceType::addActorVariantDescriptor(const boost::shared_ptr<sdf::ActorVariantDescriptor>& descriptor) {
  // The key is read from the descriptor itself, so null has to be refused before the next
  // statement dereferences it. Variants of the same name from different sdf models have different
  // keys and stay side by side.
  if (!descriptor) {
    throw std::invalid_argument("DeviceType::addActorVariantDescriptor: null descriptor");
  }
  _actorVariants[DeviceTypeActorVariants::Key(descriptor->sdfModel(), descriptor->variantName())] =
      descriptor;
}

// Depends on the XML id alone, so a clone made under another id is no longer generic.
bool DeviceType::isGeneric() const { return getXmlId() == "Generic"; }

boost::shared_ptr<DeviceInstance> DeviceType::createDeviceInstance(morlin::model::Project* project,
                                                                   const util::XmlString& instanceName) {
  // Passes a shared pointer to this type; the null last argument stands for the parent that a
  // top-level instance does not have.
  return DeviceInstance::create(getPtr(), project, instanceName, nullptr);
}

void DeviceType::acceptGenerator(tessil::gen::Generator& generator) {
  // The cast runs before the visit, so a generator of the wrong kind throws without having been
  // handed the type.
  morlin::gen::visitorCast<gen::DeviceTypeVisitor, gen::NoDeviceTypeVisitor>(generator).visitDeviceType(
      getPtr());
}

} // namespace model
} // namespace device
} // namespace morlin
