#ifndef MORLIN_DEVICE_MODEL_DEVICEINSTANCE_H
#define MORLIN_DEVICE_MODEL_DEVICEINSTANCE_H

#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>

#include "morlin/device/model/DeviceInstanceSubdevices.h"
#include "morlin/device/model/DeviceResource.h"
#include "morlin/device/model/DeviceType.h"
#include "morlin/device/model/DeviceTypeActorVariants.h"
#include "morlin/model/Variable.h"
#include "morlin/observer/DataRole.h"
#include "morlin/sdf/model/ActorTypeSpecializationDescriptor.h"
#include "morlin/sdf/model/ActorVariantResourceRequirementContainer.h"
#include "plugin/simulation/DeviceCallback.h"
#include "tessil/SharedForThisEnabled.h"
#include "tessil/XmlString.h"
#include "tessil/gen/Generatable.h"
#include "tessil/unordered_map.h"
#include "tyk/core/List.h"

namespace plugin {
namespace simulation {
class Device;
}
} // namespace plugin

namespace morlin {

namespace model {
class Project;
}

namespace sdf {
class ActorVariantDescriptor;
class Model;
} // namespace sdf

namespace device {

namespace connection {
class Connection;
}

namespace model {

class DeviceType;
class DeviceInstance;
class DeviceResourceUsage;
typedef boost::shared_ptr<DeviceInstance> DeviceInstancePtr;

/// The project's object for one device: its name, its variables (the type's and dynamic ones),
/// its sub-device instances, its unit variants bound to every diagram of the project, the use
/// counts of those variants and, on a top-level instance, the free resources per diagram and the
/// plug-in connection. While no program runs it is the callback its plug-in device calls.
///
/// The instance takes no lock of its own for the model: it is built, renamed and edited on the
/// thread that owns the project. Only the name arrays handed to the plug-in are swapped under a
/// mutex, since plug-in threads may fetch them at any time. Its notifications name it as source.
class DeviceInstance : public observer::Observable,
                       public observer::Observer,
                       public util::SharedForThisEnabled<DeviceInstance>,
                       public tessil::gen::Generatable,
                       public ::plugin::simulation::DeviceCallback {
public:
  enum VarT { INPUT = 0, OUTPUT = 1, STATE_VAR = 2, CONFIG_VAR = 3 };

  typedef boost::shared_ptr<sdf::ActorVariantDescriptor> ActorVariantDescriptorPtr;
  /// What the dynamic unit variant operations hand out and take back.
  typedef tyk::core::List<ActorVariantDescriptorPtr> ActorVariantList;
  /// Variable name -> initial value text.
  typedef std::map<std::string, util::XmlString> PresetContainer;

  /// Variables by name, also in the order they were added.
  class VariableContainer : public util::unordered_map<std::string, morlin::model::VariablePtr> {
  public:
    ~VariableContainer() override = default;
    static const std::string& nameFromIterator(const order_iterator& it) { return (*it)->first; }
    static const morlin::model::VariablePtr& variableFromIterator(const order_iterator& it) {
      return (*it)->second;
    }
    static const morlin::model::VariablePtr& variableFromIterator(const const_iterator& it) {
      return it->second;
    }
  };

  /// Unit variants by name.
  class ActorVariantContainer : public std::map<util::XmlString, ActorVariantDescriptorPtr> {
  public:
    static const util::XmlString& nameFromIterator(const const_iterator& it) { return it->first; }
    static const ActorVariantDescriptorPtr& avdFromIterator(const const_iterator& it) { return it->second; }
  };

  /// Number of units per variant name.
  class ActorVariantUseCountContainer : public std::map<util::XmlString, std::int32_t> {
  public:
    static std::int32_t useCountFromIterator(const const_iterator& it) { return it->second; }
    static std::int32_t& useCountRefFromIterator(const iterator& it) { return it->second; }
  };

  /// The dedicated resource of each dynamic unit variant that has one.
  class DynamicResourceContainer : public std::map<ActorVariantDescriptorPtr, DeviceResourcePtr> {
  public:
    static const DeviceResourcePtr& resourceFromIterator(const const_iterator& it) { return it->second; }
  };

  /// The free-resource record of each diagram (top-level instances only); the records are owned.
  typedef std::map<sdf::Model*, std::unique_ptr<DeviceResourceUsage>> ResourceUsageContainer;

  /// A new instance of the type (null for an instance without a device type) in the project,
  /// named by the project's unique device instance name for `name`. `parent` is null for a
  /// top-level instance, which binds its variants (and its sub-devices') to every diagram of the
  /// project. When construction fails, nothing of it stays in the project's variant registry.
  static DeviceInstancePtr create(const boost::shared_ptr<DeviceType>& deviceType,
                                  morlin::model::Project* project, const util::XmlString& name,
                                  DeviceInstance* parent);
  ~DeviceInstance() override;

  /// Throws gen::NoDeviceInstanceVisitor for a generator that cannot visit device instances.
  void acceptGenerator(tessil::gen::Generator& generator) override;
  DeviceCallback* getParent() const override;
  /// Initialises the plug-in device; nothing without one.
  virtual void init();
  /// Opens the plug-in connection; false without one.
  bool connect() override;
  /// Closes the plug-in connection; true in any case.
  bool disconnect() override;
  /// Notifies DEVICE_CONNECTED.
  void connected() override;
  /// Notifies DEVICE_DISCONNECTED.
  void disconnected() override;
  /// Notifies DEVICE_MESSAGE with the pair (role, value).
  void postMessage(::plugin::plugin::DataRole role, const Variant& value) override;
  /// Whether a dynamic unit variant of that name exists.
  bool hasActorVariant(const char* name) const override;
  void getActorVariants(char*** names, char*** typeIds, int* count) const override;
  /// The top-level count of units of that variant name kept on this instance; -1 without entry.
  int getActorVariantGlobalUseCount(const char* name) const override;
  /// Whether a dynamic input (output) of that name exists; the type's own ones do not count.
  bool hasInput(const char* name) const override;
  void getInputs(char*** names, int* count) const override;
  bool hasOutput(const char* name) const override;
  void getOutputs(char*** names, int* count) const override;
  // Inputs and outputs cannot be read or written while no program runs: a warning and an empty
  // value. Properties, state and configuration variables reach the instance's variables.
  PLUGIN_SIMULATION_DECLARE_DATA_OPERATIONS
  /// SDF_PROGRAM_CREATED binds the variants to the new diagram; PROGRAM_REMOVED and PROGRAM_ADDED
  /// take a diagram's bindings out of the project's variant registry and put them back.
  void on_notify(const observer::DataRole& role, const observer::Observable* source,
                 const tyk::core::variant::Variant& value) override;
  void registerInputBufferSize(const char* name, unsigned int size) override;
  void registerOutputBufferSize(const char* name, unsigned int size) override;
  void registerStateVariableBufferSize(const char* name, unsigned int size) override;
  void registerConfigVariableBufferSize(const char* name, unsigned int size) override;
  void deregisterInputBufferSize(const char* name, unsigned int size) override;
  void deregisterOutputBufferSize(const char* name, unsigned int size) override;
  void deregisterStateVariableBufferSize(const char* name, unsigned int size) override;
  void deregisterConfigVariableBufferSize(const char* name, unsigned int size) override;
  /// The folder of the device type's plug-in; empty without one. Valid until the next call.
  const char* basePath() const override;

  // Identity.
  boost::shared_ptr<DeviceType> deviceType() const { return _deviceType; }
  morlin::model::Project* getProject() const { return _project; }
  const util::XmlString& instanceName() const { return _instanceName; }
  /// Takes the project's unique device instance name for `name` and notifies DEVICE_RENAMED.
  /// The instance's own name is not counted as taken: renaming to it changes nothing.
  void setInstanceName(const util::XmlString& name);
  DeviceInstance* getParentDeviceInstance() const { return _parentDeviceInstance; }
  DeviceInstance* topLevelDeviceInstance() const { return _topLevelDeviceInstance; }
  const DeviceInstanceSubdevices& subdevices() const { return _subdevices; }
  boost::shared_ptr<connection::Connection> connection() const { return _connection; }
  /// Why a top-level instance has no connection although its type declares a run-time library
  /// (the library's loading failed, or it made no plug-in device); empty otherwise.
  const std::string& connectionFailure() const { return _connectionFailure; }
  const DeviceTypeActorVariants& boundActorVariants() const { return _boundActorVariants; }
  /// On a top-level instance: the units of the project using a variant of its device tree.
  std::int32_t getUseCount() const { return _useCount; }
  bool hidden() const { return _hidden; }
  void setHidden(bool hidden) { _hidden = hidden; }
  /// The state reported by an instance without plug-in connection.
  void setConnected(bool connected) { _connected = connected; }
  bool isConnected() const;
  /// The plug-in connection's answer to a direct command; empty without one.
  Variant simulationDirectExec(const Variant& command, const Variant& argument);
  /// The type's XML id; empty without a type or for the generic device.
  static util::XmlString getPluginId(const DeviceInstance* instance);
  /// The type's plug-in information; null without a type or for the generic device.
  static boost::shared_ptr<util::PluginInfo> getPluginInfo(const DeviceInstance* instance);

  // Variables.
  /// Null when the set holds no variable of that name.
  morlin::model::VariablePtr getInput(const std::string& name) const;
  morlin::model::VariablePtr getOutput(const std::string& name) const;
  morlin::model::VariablePtr getStateVar(const std::string& name) const;
  morlin::model::VariablePtr getConfigVar(const std::string& name) const;
  /// Whether the set holds a variable under the variable's name (not necessarily that one).
  bool hasInput(const morlin::model::VariablePtr& variable) const;
  bool hasOutput(const morlin::model::VariablePtr& variable) const;
  bool hasStateVar(const morlin::model::VariablePtr& variable) const;
  bool hasConfigVar(const morlin::model::VariablePtr& variable) const;
  VariableContainer::order_iterator getInputsBegin() const { return _inputs.beginInOrder(); }
  VariableContainer::order_iterator getInputsEnd() const { return _inputs.endInOrder(); }
  VariableContainer::order_iterator getOutputsBegin() const { return _outputs.beginInOrder(); }
  VariableContainer::order_iterator getOutputsEnd() const { return _outputs.endInOrder(); }
  VariableContainer::order_iterator getStateVarsBegin() const { return _stateVars.beginInOrder(); }
  VariableContainer::order_iterator getStateVarsEnd() const { return _stateVars.endInOrder(); }
  VariableContainer::order_iterator getConfigVarsBegin() const { return _configVars.beginInOrder(); }
  VariableContainer::order_iterator getConfigVarsEnd() const { return _configVars.endInOrder(); }
  DeviceType::VariableTypeContainer::order_iterator getDynamicInputsBegin() const {
    return _dynamicInputs.beginInOrder();
  }
  DeviceType::VariableTypeContainer::order_iterator getDynamicInputsEnd() const {
    return _dynamicInputs.endInOrder();
  }
  DeviceType::VariableTypeContainer::order_iterator getDynamicOutputsBegin() const {
    return _dynamicOutputs.beginInOrder();
  }
  DeviceType::VariableTypeContainer::order_iterator getDynamicOutputsEnd() const {
    return _dynamicOutputs.endInOrder();
  }
  ActorVariantContainer::const_iterator getDynamicActorVariantsBegin() const {
    return _dynamicActorVariants.begin();
  }
  ActorVariantContainer::const_iterator getDynamicActorVariantsEnd() const {
    return _dynamicActorVariants.end();
  }
  DynamicResourceContainer::const_iterator getDynamicResourcesBegin() const {
    return _dynamicResources.begin();
  }
  DynamicResourceContainer::const_iterator getDynamicResourcesEnd() const { return _dynamicResources.end(); }

  // Dynamic inputs and outputs.
  /// A new read-write variable of the data type, added as a dynamic one of the kind (see
  /// reinsertDynamicVariable); null, changing nothing, for an unknown data type.
  morlin::model::VariablePtr addDynamicVariable(const std::string& name, const util::XmlString& typeId,
                                                VarT kind);
  /// Puts a variable in as a dynamic input or output and tells the plug-in. Throws
  /// DeviceInputAlreadyExists / DeviceOutputAlreadyExists when any variable of the kind bears the
  /// name. Other kinds: nothing.
  void reinsertDynamicVariable(const morlin::model::VariablePtr& variable, VarT kind);
  /// Takes out a dynamic input or output and tells the plug-in. Throws DeviceInputDoesNotExist /
  /// DeviceOutputDoesNotExist for a name that is no dynamic one. Other kinds: null.
  morlin::model::VariablePtr removeDynamicVariable(const std::string& name, VarT kind);
  /// Replaces the dynamic variable by one under the new name holding the old value (or by
  /// `*newVariable` when given) and tells the plug-in. Throws the kind's DoesNotExist error for an
  /// old name that is no dynamic one and its AlreadyExists error for a new name in use.
  void renameDynamicVariable(const std::string& oldName, const std::string& newName, VarT kind,
                             morlin::model::VariablePtr* oldVariable,
                             morlin::model::VariablePtr* newVariable);
  bool hasDynamicVariable(const std::string& name, VarT kind) const;

  // Dynamic unit variants.
  /// Adds a dynamic variant of the registered unit type and binds it to every diagram; answers
  /// the unbound variant followed by one bound copy per diagram. A quantity above 0 makes a
  /// dedicated resource, handed out through `resource`. Throws ActorVariantAlreadyExists, having
  /// changed nothing, for a name in use, and util::Exception for an unknown unit type.
  ActorVariantList addDynamicActorVariant(const util::XmlString& name, const util::XmlString& actorTypeXmlId,
                                          const PresetContainer& inConnectorPresets,
                                          const PresetContainer& stateVarPresets,
                                          const sdf::ActorTypeSpecializationDescriptorPtr& specialization,
                                          bool displayName, bool allowRename,
                                          const util::XmlString& actorName,
                                          const util::XmlString& guiDisplayName, unsigned int quantity,
                                          DeviceResourcePtr* resource);
  ActorVariantList addDynamicActorVariant(const util::XmlString& name, const util::XmlString& actorTypeXmlId,
                                          bool displayName, bool allowRename,
                                          const util::XmlString& actorName,
                                          const util::XmlString& guiDisplayName, unsigned int quantity,
                                          DeviceResourcePtr* resource);
  /// Adds a made unbound variant (with an optional dedicated resource). Throws
  /// ActorVariantAlreadyExists, having changed nothing, for a name in use.
  ActorVariantList addDynamicActorVariant(const ActorVariantDescriptorPtr& variant,
                                          const DeviceResourcePtr& resource);
  /// Puts back what an add answered or a removal took out.
  void reinsertDynamicActorVariant(const ActorVariantList& variants, const DeviceResourcePtr& resource);
  /// Answers the bound copies, then the unbound variant. Throws ActorVariantDoesNotExist or
  /// ActorVariantIsInUse, having changed nothing.
  ActorVariantList removeDynamicActorVariant(const util::XmlString& name);
  /// Throws ActorVariantDoesNotExist for an unknown old name and ActorVariantAlreadyExists for a
  /// new name in use, having changed nothing.
  void renameDynamicActorVariant(const util::XmlString& oldName, const util::XmlString& newName,
                                 const util::XmlString& actorName, util::XmlString* previousActorName);
  void setDynamicActorVariantDisplayName(const util::XmlString& name, const util::XmlString& displayName,
                                         util::XmlString* previousDisplayName);
  bool hasDynamicActorVariant(const util::XmlString& name) const;

  // Binding, counting and resources.
  /// Binds the variants of this instance and its sub-devices to the diagram and, on a top-level
  /// instance, makes the diagram's resource-usage record. A diagram bound already stays as it is.
  void sdfModelAdded(sdf::Model* program);
  /// Drops the diagram's bound copies (here and in the sub-devices), their registry entries and
  /// its resource-usage record: for a diagram that failed to load or was discarded.
  void sdfModelRemoved(sdf::Model* program);
  void incrementActorVariantGlobalUseCount(const util::XmlString& name);
  void decrementActorVariantGlobalUseCount(const util::XmlString& name);
  /// The variant's own number of units.
  int getUseCount(const ActorVariantDescriptorPtr& variant) const;
  /// How many more units of the bound variant the resources allow; -1 for no limit, 0 when the
  /// variant is not bound to this instance.
  int getRemainingQuantity(const ActorVariantDescriptorPtr& variant);
  /// All or nothing: true when every requirement was claimed in full; otherwise nothing stays
  /// claimed.
  bool claimResources(sdf::Model* program, const sdf::ActorVariantResourceRequirementContainer& requirements);
  /// True when every requirement was given back in full.
  bool freeResources(sdf::Model* program, const sdf::ActorVariantResourceRequirementContainer& requirements);
  /// The claim of one unit of the bound variant (all or nothing, as above), remembered per
  /// variant so that the unit's free gives back exactly what it took. A bound variant calls this
  /// pair when one of its units enters or leaves the diagram's graph.
  bool claimResources(const sdf::ActorVariantDescriptor& variant);
  /// Frees one unit's share of the bound variant; a unit whose claim failed frees nothing.
  bool freeResources(const sdf::ActorVariantDescriptor& variant);
  /// This instance or the first instance below it (depth first) whose variant it is; null if none.
  DeviceInstancePtr findActorVariantDeviceInstance(const ActorVariantDescriptorPtr& variant);
  /// The resource-usage record of the diagram on this (top-level) instance; null when none.
  DeviceResourceUsage* resourceUsage(sdf::Model* program) const;

protected:
  DeviceInstance(const boost::shared_ptr<DeviceType>& deviceType, morlin::model::Project* project,
                 const util::XmlString& name, DeviceInstance* parent);
  /// Binds to the project's diagrams and makes the connection (top-level instances); on failure
  /// takes everything bound back out of the registry and rethrows.
  void completeConstruction();

private:
  /// Identity of a diagram an instance was told of; a later diagram at the same address is
  /// another one. A diagram not held by a shared pointer cannot be followed and counts as alive.
  struct ProgramIdentity {
    boost::weak_ptr<sdf::Model> program;
    bool followed = false;
    bool vanished() const { return followed && program.expired(); }
  };
  struct ParkedProgram;
  typedef std::map<sdf::Model*, ProgramIdentity> ProgramContainer;
  typedef std::map<sdf::Model*, std::unique_ptr<ParkedProgram>> ParkedProgramContainer;
  typedef std::vector<std::pair<DeviceInstance*, ActorVariantDescriptorPtr>> BoundCopyList;

  const VariableContainer& variables(VarT kind) const;
  Variant readVariable(VarT kind, const char* name) const;
  void writeVariable(VarT kind, const char* name, const Variant& value);
  Variant getVariableProperty(VarT kind, const char* name, const char* property) const;
  bool setVariableProperty(VarT kind, const char* name, const char* property, const Variant& value);

  static bool hasName(char* const* names, int count, const char* name);
  void createConnection();
  /// Calls `tell` with the plug-in device when there is one.
  void tellPlugin(const std::function<void(::plugin::simulation::Device&)>& tell) const;
  /// Replaces the name array of the dynamic inputs or outputs; the old one is kept until
  /// releaseReplacedNames, after the plug-in was told.
  void rebuildVariableNames(VarT kind);
  void rebuildVariantNames();
  void releaseReplacedNames();

  /// The diagrams bound to this instance's device tree, in address order.
  std::vector<sdf::Model*> boundPrograms() const;
  void addDynamicResource(const DeviceResourcePtr& resource);
  void removeDynamicResource(const DeviceResourcePtr& resource);
  void unregisterAll();
  void bindProgram(sdf::Model* program);
  void takeBoundCopies(sdf::Model* program, BoundCopyList& taken);
  void dropProgram(sdf::Model* program, bool keepForReturn);
  void dropParked(ParkedProgramContainer::iterator parked);
  void restoreProgram(sdf::Model* program);
  void purgeVanishedPrograms();
  static void forgetUnits(const BoundCopyList& copies);

  morlin::model::Project* _project;
  boost::shared_ptr<DeviceType> _deviceType;
  util::XmlString _instanceName;
  VariableContainer _inputs;
  DeviceType::VariableTypeContainer _dynamicInputs;
  VariableContainer _outputs;
  DeviceType::VariableTypeContainer _dynamicOutputs;
  VariableContainer _stateVars;
  VariableContainer _configVars;
  DynamicResourceContainer _dynamicResources;
  ResourceUsageContainer _resourceUsages;
  DeviceInstanceSubdevices _subdevices;
  DeviceInstance* _topLevelDeviceInstance;
  boost::shared_ptr<connection::Connection> _connection;
  std::string _connectionFailure;
  DeviceTypeActorVariants _boundActorVariants;
  ActorVariantContainer _dynamicActorVariants;
  ActorVariantUseCountContainer _actorVariantUseCounts;
  std::int32_t _useCount;
  DeviceInstance* _parentDeviceInstance;
  mutable std::string _basePath;
  char** _variantNames;
  char** _variantTypes;
  std::int32_t _numVariants;
  char** _inputNames;
  char** _outputNames;
  std::int32_t _numInputs;
  std::int32_t _numOutputs;
  bool _connected;
  bool _hidden;
  // Guards the name arrays against plug-in threads fetching them while they are replaced.
  mutable std::mutex _namesMutex;
  // Arrays replaced but not released yet: the plug-in is told of the change first.
  std::vector<std::pair<char**, std::int32_t>> _replacedNames;
  // Top-level instances: the diagrams bound, and those taken out of the project for a while.
  ProgramContainer _programs;
  ParkedProgramContainer _parkedPrograms;
  // sdf::Model::destroyedCount() when the programs were last looked through for vanished ones;
  // while it stays, none of them can have vanished since.
  std::uint64_t _programsDestroyedAtPurge = std::numeric_limits<std::uint64_t>::max();
  // Units per bound variant (by variant id) whose resources are claimed.
  std::map<std::string, std::int32_t> _claimedUnits;
};

} // namespace model
} // namespace device
} // namespace morlin

#endif
