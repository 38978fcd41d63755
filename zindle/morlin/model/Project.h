#ifndef MORLIN_MODEL_PROJECT_H
#define MORLIN_MODEL_PROJECT_H

#include <cstddef>
#include <map>
#include <set>
#include <string>

#include <boost/shared_ptr.hpp>

#include "morlin/model/GlobalVariable.h"
#include "morlin/model/ProgramRef.h"
#include "morlin/model/TypeId.h"
#include "morlin/observer/DataRole.h"
#include "tessil/SharedForThisEnabled.h"
#include "tessil/XmlString.h"
#include "tessil/gen/c/CGeneratable.h"
#include "tessil/unordered_set.h"

namespace morlin {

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

  /// A new empty project with its own unit variant registry.
  static ProjectPtr create();
  ~Project() override;

  /// Throws gen::NoProjectVisitor for a generator that cannot visit projects.
  void acceptGenerator(tessil::gen::Generator& generator) override;
  void on_notify(const observer::DataRole& role, const observer::Observable* source,
                 const tyk::core::variant::Variant& value) override;

  const boost::shared_ptr<sdf::ActorVariantRegistry>& actorVariantRegistry() const {
    return _actorVariantRegistry;
  }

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
  /// Records a chart step under the program it runs; nothing for an empty step or program.
  void addSFCSimple(const ProgramPtr& program, const SFCSimplePtr& step);
  /// Drops that record, and the program's entry when it was the last.
  void removeSFCSimple(const ProgramPtr& program, const SFCSimplePtr& step);
  /// The steps recorded under the program (empty when none).
  const SFCSimpleContainer& getSFCSimples(const ProgramPtr& program) const;

  // Device instances.
  /// Adds the instance, lets it hear SDF_PROGRAM_CREATED and notifies DEVICE_ADDED; nothing for
  /// a known one.
  void addDeviceInstance(const DeviceInstancePtr& instance);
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

  // Global variables.
  /// Files the variable under its name, relays its notifications and notifies
  /// GLOBAL_VARIABLE_ADDED. False, changing nothing, for a null variable, an empty name or a name
  /// in use.
  bool addGlobalVariable(const GlobalVariablePtr& variable);
  /// A new read-write variable of that catalogue type, added as above; nothing (false) for an
  /// empty or used name.
  bool addGlobalVariable(const std::string& name, const TypePtr& type);
  /// Removes the variable filed under its name and notifies GLOBAL_VARIABLE_REMOVED; false, changing
  /// nothing, for a variable that is not the one filed under its name.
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

  boost::shared_ptr<sdf::ActorVariantRegistry> _actorVariantRegistry;
  SDFModelContainer _sdfModels;
  DeviceInstanceContainer _deviceInstances;
  GlobalVariableContainer _globalVariables;
  ProgramStepContainer _sfcSimples;
  SFCModelContainer _sfcModels;
};

} // namespace model
} // namespace morlin

#endif
