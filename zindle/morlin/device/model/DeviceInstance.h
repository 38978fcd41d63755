#ifndef MORLIN_DEVICE_MODEL_DEVICEINSTANCE_H
#define MORLIN_DEVICE_MODEL_DEVICEINSTANCE_H

#include <cstdint>
#include <map>
#include <string>

#include <boost/shared_ptr.hpp>

#include "morlin/model/Variable.h"
#include "morlin/observer/DataRole.h"
#include "plugin/simulation/DeviceCallback.h"
#include "tessil/SharedForThisEnabled.h"
#include "tessil/XmlString.h"
#include "tessil/gen/Generatable.h"
#include "tessil/unordered_map.h"

namespace morlin {

namespace model {
class Project;
}

namespace sdf {
class ActorVariantDescriptor;
}

namespace device {
namespace connection {
class Connection;
}

namespace model {

class DeviceType;
class DeviceInstance;
typedef boost::shared_ptr<DeviceInstance> DeviceInstancePtr;

/// The project's object for one device: its name, its variables and, while no program runs, the
/// callback its plug-in device calls. Units of diagrams belong to a device instance; their
/// observables are children of the instance's.
///
/// The instance takes no lock of its own: it is built, renamed and edited on the thread that owns
/// the project. Its notifications name it as source.
class DeviceInstance : public observer::Observable,
                       public observer::Observer,
                       public util::SharedForThisEnabled<DeviceInstance>,
                       public tessil::gen::Generatable,
                       public plugin::simulation::DeviceCallback {
public:
  enum VarT { INPUT = 0, OUTPUT = 1, STATE_VAR = 2, CONFIG_VAR = 3 };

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
  class ActorVariantContainer
      : public std::map<util::XmlString, boost::shared_ptr<sdf::ActorVariantDescriptor>> {
  public:
    static const util::XmlString& nameFromIterator(const const_iterator& it) { return it->first; }
    static const boost::shared_ptr<sdf::ActorVariantDescriptor>& avdFromIterator(const const_iterator& it) {
      return it->second;
    }
  };

  /// Number of units per variant name.
  class ActorVariantUseCountContainer : public std::map<util::XmlString, std::int32_t> {
  public:
    static std::int32_t useCountFromIterator(const const_iterator& it) { return it->second; }
    static std::int32_t& useCountRefFromIterator(const iterator& it) { return it->second; }
  };

  /// A new instance of the type (null for an instance without a device type) in the project,
  /// named by the project's unique device instance name for `name`. `parent` is null for a
  /// top-level instance.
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
  bool hasActorVariant(const char* name) const override;
  void getActorVariants(char*** names, char*** typeIds, int* count) const override;
  int getActorVariantGlobalUseCount(const char* name) const override;
  /// Whether a dynamic input (output) of that name exists; the type's own ones do not count.
  bool hasInput(const char* name) const override;
  void getInputs(char*** names, int* count) const override;
  bool hasOutput(const char* name) const override;
  void getOutputs(char*** names, int* count) const override;
  // Inputs and outputs cannot be read or written while no program runs: a warning and an empty
  // value. Properties, state and configuration variables reach the instance's variables.
  PLUGIN_SIMULATION_DECLARE_DATA_OPERATIONS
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

  boost::shared_ptr<DeviceType> deviceType() const { return _deviceType; }
  morlin::model::Project* getProject() const { return _project; }
  const util::XmlString& instanceName() const { return _instanceName; }
  /// Takes the project's unique device instance name for `name` (the current name counts as
  /// taken) and notifies DEVICE_RENAMED.
  void setInstanceName(const util::XmlString& name);
  DeviceInstance* getParentDeviceInstance() const { return _parentDeviceInstance; }
  DeviceInstance* topLevelDeviceInstance() const { return _topLevelDeviceInstance; }
  /// The plug-in connection; null without a plug-in device.
  boost::shared_ptr<connection::Connection> connection() const { return _connection; }
  std::int32_t getUseCount() const { return _useCount; }
  bool hidden() const { return _hidden; }
  void setHidden(bool hidden) { _hidden = hidden; }
  /// The state reported by an instance without plug-in connection.
  void setConnected(bool connected) { _connected = connected; }
  bool isConnected() const;
  /// The plug-in connection's answer to a direct command; empty without one.
  Variant simulationDirectExec(const Variant& command, const Variant& argument);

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
  ActorVariantContainer::const_iterator getDynamicActorVariantsBegin() const {
    return _dynamicActorVariants.begin();
  }
  ActorVariantContainer::const_iterator getDynamicActorVariantsEnd() const {
    return _dynamicActorVariants.end();
  }

protected:
  DeviceInstance(const boost::shared_ptr<DeviceType>& deviceType, morlin::model::Project* project,
                 const util::XmlString& name, DeviceInstance* parent);

private:
  const VariableContainer& variables(VarT kind) const;
  Variant readVariable(VarT kind, const char* name) const;
  void writeVariable(VarT kind, const char* name, const Variant& value);
  Variant getVariableProperty(VarT kind, const char* name, const char* property) const;
  bool setVariableProperty(VarT kind, const char* name, const char* property, const Variant& value);
  static bool hasName(char* const* names, int count, const char* name);

  morlin::model::Project* _project;
  boost::shared_ptr<DeviceType> _deviceType;
  util::XmlString _instanceName;
  VariableContainer _inputs;
  VariableContainer _outputs;
  VariableContainer _stateVars;
  VariableContainer _configVars;
  DeviceInstance* _topLevelDeviceInstance;
  boost::shared_ptr<connection::Connection> _connection;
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
};

} // namespace model
} // namespace device
} // namespace morlin

#endif
