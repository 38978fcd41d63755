#ifndef MORLIN_DEVICE_MODEL_DEVICETYPE_H
#define MORLIN_DEVICE_MODEL_DEVICETYPE_H

#include <string>
#include <vector>

#include <boost/filesystem/path.hpp>
#include <boost/shared_ptr.hpp>

#include "morlin/device/model/DeviceResourceContainer.h"
#include "morlin/device/model/DeviceTypeActorVariants.h"
#include "morlin/device/model/DeviceTypePtr.h"
#include "morlin/device/model/DeviceTypeRequirements.h"
#include "morlin/device/model/DeviceTypeSubdevices.h"
#include "morlin/model/GuiInfo.h"
#include "morlin/model/TypeId.h"
#include "morlin/model/VariableType.h"
#include "tessil/Registrable.h"
#include "tessil/SharedForThisEnabled.h"
#include "tessil/UniqueId.h"
#include "tessil/XmlString.h"
#include "tessil/gen/Generatable.h"
#include "tessil/unordered_map.h"

namespace util {
class PluginInfo;
}

namespace morlin {
namespace model {
class Project;
}
namespace sdf {
class ActorVariantDescriptor;
}

namespace device {
namespace model {

class DeviceInstance;
class DeviceTypeRegistry;

/// One kind of device: its variables in four kinds (inputs, outputs, state and configuration
/// variables), its sub-devices, the resources it provides, the unit variants it offers, its
/// plug-in libraries and its GUI information. Filled once by a reader or the device designer, then
/// registered and shared read-only by the registry, the types using it as sub-device and its
/// instances.
class DeviceType : public util::Registrable<util::UniqueId<DeviceType>>,
                   public util::SharedForThisEnabled<DeviceType>,
                   public tessil::gen::Generatable {
public:
  typedef util::UniqueId<DeviceType> Id;

  /// Variables of one kind by name, also in declaration order.
  class VariableTypeContainer : public util::unordered_map<std::string, morlin::model::VariableTypePtr> {
  public:
    ~VariableTypeContainer() override = default;
    static const morlin::model::VariableTypePtr& variableTypeFromIterator(const const_iterator& it) {
      return it->second;
    }
    static const morlin::model::VariableTypePtr& variableTypeFromIterator(const order_iterator& it) {
      return (*it)->second;
    }
  };

  /// A new empty type with a fresh unique id: all flags false, no plug-in info.
  static DeviceTypePtr create(const util::XmlString& xmlId, const boost::filesystem::path& path,
                              const boost::filesystem::path& fileName);
  ~DeviceType() override;

  /// A deep copy under the type's own XML id.
  DeviceTypePtr clone() const;
  /// A deep copy under `xmlId` with a fresh unique id, registered nowhere. Variables, resources,
  /// plug-in info and the whole sub-device tree are copied; unit variant descriptors are shared.
  /// Throws util::Exception when a sub-device reference of the tree is not resolved.
  DeviceTypePtr clone(const util::XmlString& xmlId) const;

  /// Each adds a variable of its kind and returns it; null, and nothing changes, when any kind
  /// already has a variable of that name.
  morlin::model::VariableTypePtr addInputType(const morlin::model::TypePtr& type, const std::string& name);
  morlin::model::VariableTypePtr addOutputType(const morlin::model::TypePtr& type, const std::string& name);
  morlin::model::VariableTypePtr addStateVarType(const morlin::model::TypePtr& type, const std::string& name);
  morlin::model::VariableTypePtr addConfigVarType(const morlin::model::TypePtr& type,
                                                  const std::string& name);
  /// Null when that kind has no variable of the name.
  morlin::model::VariableTypePtr getInputType(const std::string& name) const;
  morlin::model::VariableTypePtr getOutputType(const std::string& name) const;
  morlin::model::VariableTypePtr getStateVarType(const std::string& name) const;
  morlin::model::VariableTypePtr getConfigVarType(const std::string& name) const;
  /// Whether any of the four kinds has a variable of the name.
  bool hasVariableType(const std::string& name) const;

  VariableTypeContainer::order_iterator inputTypesBegin() const { return _inputTypes.beginInOrder(); }
  VariableTypeContainer::order_iterator inputTypesEnd() const { return _inputTypes.endInOrder(); }
  VariableTypeContainer::order_iterator outputTypesBegin() const { return _outputTypes.beginInOrder(); }
  VariableTypeContainer::order_iterator outputTypesEnd() const { return _outputTypes.endInOrder(); }
  VariableTypeContainer::order_iterator stateVarTypesBegin() const { return _stateVarTypes.beginInOrder(); }
  VariableTypeContainer::order_iterator stateVarTypesEnd() const { return _stateVarTypes.endInOrder(); }
  VariableTypeContainer::order_iterator configVarTypesBegin() const { return _configVarTypes.beginInOrder(); }
  VariableTypeContainer::order_iterator configVarTypesEnd() const { return _configVarTypes.endInOrder(); }

  /// Sets the entry of the instance name to (type, referenced id), in place when it exists. A null
  /// type makes the entry a reference resolved later by the referenced id.
  void addSubdevice(const util::XmlString& referencedId, const DeviceTypePtr& type,
                    const util::XmlString& instanceName);
  void removeSubdevice(const util::XmlString& instanceName);
  const DeviceTypeSubdevices& subdevices() const { return _subdevices; }
  /// For visiting the container; entries change through addSubdevice and removeSubdevice.
  DeviceTypeSubdevices& subdevices() { return _subdevices; }
  /// Resolves the references among the sub-devices (recursively) against the registered types;
  /// false, after logging each one, when a reference of this type's own entries stays open.
  bool resolveSubdeviceReferences(const DeviceTypeRegistry& registry);

  /// Appends a resource; duplicates are the registry's concern.
  void addResourceItem(const util::XmlString& className, const util::XmlString& name, int address,
                       int quantity);
  const DeviceResourceContainer& resources() const { return _resources; }

  void addRequirement(const util::XmlString& specializationId, const util::XmlString& resourceClass,
                      int quantity);
  const DeviceTypeRequirements& requirements() const { return _requirements; }

  /// Stores the descriptor under (its program, its variant name), in place of one with that key.
  /// The descriptor must not be null.
  void addActorVariantDescriptor(const boost::shared_ptr<sdf::ActorVariantDescriptor>& descriptor);
  const DeviceTypeActorVariants& actorVariants() const { return _actorVariants; }
  /// For visiting the container; variants change through addActorVariantDescriptor.
  DeviceTypeActorVariants& actorVariants() { return _actorVariants; }

  void setPluginInfo(const boost::shared_ptr<util::PluginInfo>& pluginInfo) { _pluginInfo = pluginInfo; }
  const boost::shared_ptr<util::PluginInfo>& getPluginInfo() const { return _pluginInfo; }

  void setGuiInfo(const morlin::model::GuiInfo& guiInfo) { _guiInfo = guiInfo; }
  const morlin::model::GuiInfo& guiInfo() const { return _guiInfo; }

  bool topLevel() const { return _topLevel; }
  void setTopLevel(bool topLevel) { _topLevel = topLevel; }
  bool autoConnect() const { return _autoConnect; }
  void setAutoConnect(bool autoConnect) { _autoConnect = autoConnect; }
  bool hidden() const { return _hidden; }
  void setHidden(bool hidden) { _hidden = hidden; }
  bool serializeInProject() const { return _serializeInProject; }
  const boost::filesystem::path& path() const { return _path; }
  const boost::filesystem::path& fileName() const { return _fileName; }
  /// True exactly for the XML id "Generic": the device without plug-in.
  bool isGeneric() const;

  /// A new top-level instance of this type in the project.
  boost::shared_ptr<DeviceInstance> createDeviceInstance(morlin::model::Project* project,
                                                         const util::XmlString& instanceName);

  /// Hands the generator this type as a device type visitor; throws gen::NoDeviceTypeVisitor when
  /// it is none.
  void acceptGenerator(tessil::gen::Generator& generator) override;

private:
  DeviceType(const util::XmlString& xmlId, const boost::filesystem::path& path,
             const boost::filesystem::path& fileName);

  morlin::model::VariableTypePtr addVariableType(VariableTypeContainer& container,
                                                 const morlin::model::TypePtr& type, const std::string& name);
  /// `path` holds the types being resolved above this one, so a cycle is never walked twice.
  bool resolveSubdeviceReferences(const DeviceTypeRegistry& registry, std::vector<const DeviceType*>& path);

  boost::filesystem::path _path;
  boost::filesystem::path _fileName;
  bool _topLevel = false;
  bool _autoConnect = false;
  bool _serializeInProject = false;
  bool _hidden = false;
  DeviceResourceContainer _resources;
  VariableTypeContainer _inputTypes;
  VariableTypeContainer _outputTypes;
  VariableTypeContainer _stateVarTypes;
  VariableTypeContainer _configVarTypes;
  DeviceTypeSubdevices _subdevices;
  DeviceTypeRequirements _requirements;
  DeviceTypeActorVariants _actorVariants;
  boost::shared_ptr<util::PluginInfo> _pluginInfo;
  morlin::model::GuiInfo _guiInfo;
};

} // namespace model
} // namespace device
} // namespace morlin

#endif
