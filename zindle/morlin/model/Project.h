#ifndef MORLIN_MODEL_PROJECT_H
#define MORLIN_MODEL_PROJECT_H

#include <cstddef>
#include <map>
#include <set>
#include <string>

#include <boost/shared_ptr.hpp>

#include <xercesc/util/XercesDefs.hpp>

#include "morlin/model/GlobalVariable.h"
#include "morlin/model/ProgramRef.h"
#include "morlin/model/ProjectSettings.h"
#include "morlin/model/TypeId.h"
#include "morlin/observer/DataRole.h"
#include "tessil/SharedForThisEnabled.h"
#include "tessil/ExecutionMode.h"
#include "tessil/XmlString.h"
#include "tessil/gen/c/CGeneratable.h"
#include "tessil/unordered_set.h"

XERCES_CPP_NAMESPACE_BEGIN
class DOMElement;
XERCES_CPP_NAMESPACE_END

namespace util {
class XTime;
}

namespace morlin {

namespace gen {
namespace session {
class RemoteSession;
class SerializationIdSession;
} // namespace session
} // namespace gen

namespace sdf {
class Model;
class ActorVariantRegistry;
} // namespace sdf

namespace sfc {
class Model;
class SFCSimple;
} // namespace sfc

namespace device {
namespace model {
class DeviceInstance;
}
} // namespace device

namespace model {

class Project;
typedef boost::shared_ptr<Project> ProjectPtr;

/// The root of a user's work: its diagrams, global variables, device instances and the registry
/// of its devices' unit variants. It keeps diagram, device and variable names unique, announces
/// each change to its observers and passes on what its global variables announce.
///
/// The project is built and changed on one thread (the editor's or the interpreter's); it takes no
/// lock of its own. Values of global variables may change on the execution thread; their
/// notifications are relayed there.
class Project : public util::SharedForThisEnabled<Project>,
                public tessil::gen::c::CGeneratable,
                public observer::Observable,
                public observer::Observer,
                public ProgramRef {
public:
  typedef boost::shared_ptr<sdf::Model> SDFModelPtr;
  /// Diagrams by object identity.
  typedef std::set<SDFModelPtr> SDFModelContainer;
  typedef boost::shared_ptr<device::model::DeviceInstance> DeviceInstancePtr;
  /// Device instances by identity, also in the order they were added.
  typedef util::unordered_set<DeviceInstancePtr> DeviceInstanceContainer;
  /// Global variables by name, compared byte-wise.
  typedef std::map<std::string, GlobalVariablePtr> GlobalVariableContainer;
  typedef boost::shared_ptr<sfc::Model> SFCModelPtr;
  /// The sequence chart: none or one.
  typedef std::set<SFCModelPtr> SFCModelContainer;
  typedef boost::shared_ptr<Program> ProgramPtr;
  typedef boost::shared_ptr<sfc::SFCSimple> SFCSimplePtr;
  typedef std::set<SFCSimplePtr> SFCSimpleContainer;
  /// The chart steps that run a program, by program.
  typedef std::map<ProgramPtr, SFCSimpleContainer> ProgramStepContainer;

  /// Key of the execution mode in the GENERIC settings group, and its texts.
  static const std::string EXECUTIONMODE;
  static const std::string EXECUTIONMODE_SIMULATION;
  static const std::string EXECUTIONMODE_INTERPRETATION;
  static const std::string EXECUTIONMODE_CODEGENERATION;

  /// A new empty project: empty settings but the execution mode "simulation", its own unit
  /// variant registry and the "Variables" device as its only device instance.
  static ProjectPtr create();
  /// Reads the semantic part of a project document below its root element. Steps of the chart
  /// without a time slice of their own get `defaultTimeSlice`. Defined with the project file form.
  static ProjectPtr create(XERCES_CPP_NAMESPACE::DOMElement* root,
                           const boost::shared_ptr<gen::session::SerializationIdSession>& session,
                           const util::XTime& defaultTimeSlice);
  ~Project() override;

  /// Throws gen::NoProjectVisitor for a generator that cannot visit projects.
  void acceptGenerator(tessil::gen::Generator& generator) override;
  void on_notify(const observer::DataRole& role, const observer::Observable* source,
                 const tyk::core::variant::Variant& value) override;

  const boost::shared_ptr<sdf::ActorVariantRegistry>& actorVariantRegistry() const {
    return _actorVariantRegistry;
  }

  // Settings, execution mode, file name, password.
  /// Never null.
  const ProjectSettingsPtr& settings() const { return _settings; }
  /// Replaces the settings (the project reader's); a null pointer is refused with util::Exception.
  /// The execution mode is left as it is: the reader sets it from the text it read.
  void setSettings(const ProjectSettingsPtr& settings);
  tessil::ExecutionMode_t executionMode() const { return _executionMode; }
  /// Stores the mode and writes its text into the settings: "interpretation" for 1,
  /// "codeGeneration" for 2, "simulation" for any other value.
  void setExecutionMode(tessil::ExecutionMode_t mode);
  const std::string& filename() const { return _filename; }
  void setFilename(const std::string& filename) { _filename = filename; }
  /// Sets or (with an empty text) removes the protection password; only a salted hash is kept.
  void setPassword(const std::string& password) { _settings->setPassword(password); }
  bool hasPassword() const { return _settings->hasPassword(); }
  /// Whether the entered text is the password (any text when none is set).
  bool checkPassword(const std::string& password) const { return _settings->checkPassword(password); }
  /// Kept for the code generation only.
  void setRemoteSession(const boost::shared_ptr<gen::session::RemoteSession>& session) {
    _remoteSession = session;
  }
  const boost::shared_ptr<gen::session::RemoteSession>& remoteSession() const { return _remoteSession; }

  // Diagrams.
  /// Adds the diagram and notifies PROGRAM_ADDED with it as source; nothing for a known one.
  void addSDFModel(const SDFModelPtr& model);
  /// Removes the diagram and notifies PROGRAM_REMOVED with it as source; nothing for an unknown one.
  void removeSDFModel(const SDFModelPtr& model);
  /// The first diagram in set order with that name; the end iterator when none.
  SDFModelContainer::const_iterator findSDFModel(const util::XmlString& name) const;
  SDFModelContainer::const_iterator getSDFModelsBegin() const { return _sdfModels.begin(); }
  SDFModelContainer::const_iterator getSDFModelsEnd() const { return _sdfModels.end(); }
  static const SDFModelPtr& sdfModelFromIterator(const SDFModelContainer::const_iterator& it) { return *it; }
  /// The name itself when no diagram bears it, else the name followed by the smallest number
  /// from 2 upward that no diagram bears; an empty name gives a bare number.
  util::XmlString generateUniqueSDFName(const util::XmlString& name) const;

  // The sequence chart.
  /// Makes the chart the project's chart (and its program reference) and notifies PROGRAM_ADDED
  /// with it as source. Throws util::Exception when the project has a chart already; nothing for
  /// an empty pointer.
  void addSFCModel(const SFCModelPtr& model);
  SFCModelContainer::const_iterator getSFCModelsBegin() const { return _sfcModels.begin(); }
  SFCModelContainer::const_iterator getSFCModelsEnd() const { return _sfcModels.end(); }
  static const SFCModelPtr& sfcModelFromIterator(const SFCModelContainer::const_iterator& it) { return *it; }
  std::size_t getSFCModelCount() const { return _sfcModels.size(); }
  /// Records a chart step under the program it runs; nothing for an empty step or program.
  void addSFCSimple(const ProgramPtr& program, const SFCSimplePtr& step);
  /// Drops that record, and the program's entry when it was the last.
  void removeSFCSimple(const ProgramPtr& program, const SFCSimplePtr& step);
  /// The steps recorded under the program (empty when none).
  const SFCSimpleContainer& getSFCSimples(const ProgramPtr& program) const;

  // Device instances.
  /// Adds the instance, initialises it when it has a device type and connects it when that type
  /// asks for automatic connection and `allowAutoConnect` is set (a project being read passes
  /// false: nothing connects while a file is read), lets it hear SDF_PROGRAM_CREATED and notifies
  /// DEVICE_ADDED; nothing for a known one.
  void addDeviceInstance(const DeviceInstancePtr& instance, bool allowAutoConnect = true);
  /// False, changing nothing, while a unit of a diagram uses the instance; otherwise disconnects
  /// and removes it, notifies DEVICE_REMOVED and answers true.
  bool removeDeviceInstance(const DeviceInstancePtr& instance);
  /// Whether the instance is in the project and a unit of some diagram belongs to it.
  bool isDeviceInstanceReferenced(const DeviceInstancePtr& instance) const;
  /// The same test for one diagram; false for a null diagram.
  bool isDeviceInstanceReferenced(const DeviceInstancePtr& instance, const SDFModelPtr& model) const;
  /// The name itself when no device instance bears it, else the name followed by " (n)" with the
  /// smallest n from 2 upward that is free.
  util::XmlString generateUniqueDeviceInstanceName(const util::XmlString& name) const;
  DeviceInstanceContainer::const_iterator getDeviceInstancesBegin() const { return _deviceInstances.begin(); }
  DeviceInstanceContainer::const_iterator getDeviceInstancesEnd() const { return _deviceInstances.end(); }
  DeviceInstanceContainer::order_iterator getDeviceInstancesBeginInOrder() const {
    return _deviceInstances.beginInOrder();
  }
  DeviceInstanceContainer::order_iterator getDeviceInstancesEndInOrder() const {
    return _deviceInstances.endInOrder();
  }
  static const DeviceInstancePtr&
  deviceInstanceFromIterator(const DeviceInstanceContainer::const_iterator& it) {
    return *it;
  }
  static const DeviceInstancePtr&
  deviceInstanceFromIterator(const DeviceInstanceContainer::order_iterator& it) {
    return **it;
  }
  std::size_t getDeviceInstancesCount() const { return _deviceInstances.size(); }
  /// The "Variables" pseudo-device of the global variables.
  const DeviceInstancePtr& variableDevice() const { return _variableDevice; }

  // Global variables.
  /// Files the variable under its name, relays its notifications and notifies
  /// GLOBAL_VARIABLE_ADDED. False, changing nothing, for a null variable, an empty name or a name
  /// in use.
  bool addGlobalVariable(const GlobalVariablePtr& variable);
  /// A new read-write variable of that catalogue type, added as above; nothing (false) for an
  /// empty or used name.
  bool addGlobalVariable(const std::string& name, const TypePtr& type);
  /// Removes the variable filed under its name and notifies GLOBAL_VARIABLE_REMOVED; false, changing
  /// nothing, for a variable that is not the one filed under its name. Throws
  /// ActorVariantIsInUse, changing nothing, while a unit reads or writes the variable.
  bool removeGlobalVariable(const GlobalVariablePtr& variable);
  /// The same for the variable filed under the name; false for an empty or unknown name.
  bool removeGlobalVariable(const std::string& name);
  /// Whether some diagram has a unit named like the variable.
  bool isGlobalVariableReferenced(const GlobalVariablePtr& variable) const;
  /// The same for one diagram; false for a null diagram.
  bool isGlobalVariableReferenced(const GlobalVariablePtr& variable, const SDFModelPtr& model) const;
  /// Null when no variable bears the name.
  GlobalVariablePtr globalVariableByName(const std::string& name) const;
  GlobalVariableContainer::const_iterator getGlobalVariablesBegin() const { return _globalVariables.begin(); }
  GlobalVariableContainer::const_iterator getGlobalVariablesEnd() const { return _globalVariables.end(); }
  static const GlobalVariablePtr&
  globalVariableFromIterator(const GlobalVariableContainer::const_iterator& it) {
    return it->second;
  }
  static const std::string&
  globalVariableNameFromIterator(const GlobalVariableContainer::const_iterator& it) {
    return it->first;
  }

protected:
  Project();

private:
  /// The roles a project hears from each of its global variables, in registration order.
  static const observer::DataRole globalVariableRoles[4];

  void renameGlobalVariable(GlobalVariable* variable);
  /// Creates the "Variables" device and adds it (a read project adds it after its own devices).
  void addVariableDevice();
  /// Tells each device with a plug-in connection and each diagram of a new or ended run.
  void relayExecutionSession(const tyk::core::variant::Variant& session);

  ProjectSettingsPtr _settings;
  boost::shared_ptr<gen::session::RemoteSession> _remoteSession;
  boost::shared_ptr<sdf::ActorVariantRegistry> _actorVariantRegistry;
  std::string _filename;
  tessil::ExecutionMode_t _executionMode = tessil::SIMULATION;
  SDFModelContainer _sdfModels;
  DeviceInstanceContainer _deviceInstances;
  GlobalVariableContainer _globalVariables;
  ProgramStepContainer _sfcSimples;
  SFCModelContainer _sfcModels;
  DeviceInstancePtr _variableDevice;
};

} // namespace model
} // namespace morlin

#endif
