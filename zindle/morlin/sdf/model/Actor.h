#ifndef MORLIN_SDF_MODEL_ACTOR_H
#define MORLIN_SDF_MODEL_ACTOR_H

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include <boost/shared_ptr.hpp>

#include "morlin/model/Identifiable.h"
#include "morlin/model/Program.h"
#include "morlin/model/TypeLookup.h"
#include "morlin/model/TypeRegistry.h"
#include "morlin/observer/DataRole.h"
#include "morlin/sdf/model/ActorType.h"
#include "morlin/sdf/model/ActorTypeSpecialization.h"
#include "morlin/sdf/model/Connector.h"
#include "morlin/sdf/model/StateVariable.h"
#include "plugin/simulation/UnitCallback.h"
#include "tessil/SharedForThisEnabled.h"
#include "tessil/UniqueId.h"
#include "tessil/XmlString.h"
#include "tessil/gen/Generatable.h"

namespace morlin {
namespace model {
class TypeTemplate;
}
namespace device {
namespace model {
class DeviceInstance;
}
} // namespace device
namespace sdf {

class ActorVariantDescriptor;
class Model;
class SDFGraph;
class Actor;
typedef boost::shared_ptr<Actor> ActorPtr;

/// A function block placed in a diagram: an instance of a unit type made from a unit variant. It
/// owns its connectors and state variables (in the unit type's definition order), its own copies
/// of the type's templates so that each block chooses its data types alone, and its name. It is a
/// lock node below its diagram, and while no program runs it answers its plug-in's callback itself.
///
/// Edits (renaming, writes and property changes through the callback) take the unit's exclusive
/// lock, which takes the diagram's first; reads rely on each variable's own mutex.
class Actor : public model::Program,
              public observer::Observable,
              public observer::Observer,
              public tessil::gen::Generatable,
              public util::SharedForThisEnabled<Actor>,
              public model::TypeLookup,
              public morlin::gen::Identifiable,
              public ::plugin::simulation::UnitCallback {
public:
  typedef util::UniqueId<ActorVariantDescriptor> VariantId;

  /// A unit's variables of one kind, filled while the unit is made and unchanged after: by name
  /// for look-ups, in definition order and in name order for iteration. A program has a unit for
  /// every block and each unit a dozen variables, so they lie in two arrays sized to fit, and the
  /// names are the variables' own (a variable's name never changes).
  template <class Ptr> class VariableContainer {
  public:
    /// The variable's name and the variable.
    typedef std::pair<const std::string*, Ptr> value_type;
    typedef Ptr mapped_type;
    /// In name order.
    typedef typename std::vector<value_type>::const_iterator const_iterator;
    /// In definition order.
    typedef typename std::vector<const value_type*>::const_iterator order_iterator;

    void reserve(std::size_t count) {
      _sorted.reserve(count);
      _order.reserve(count);
    }
    /// Adds the variable after the others; false, changing nothing, when the name is taken.
    bool insert(const Ptr& variable) {
      const std::string& name = variable->getVarName();
      const auto at = lowerBound(name);
      if (at != _sorted.end() && *at->first == name) {
        return false;
      }
      // The order refers into the sorted array, which moves: it is rebuilt from the positions.
      const std::size_t position = static_cast<std::size_t>(at - _sorted.begin());
      std::vector<std::size_t> positions;
      positions.reserve(_order.size());
      for (const value_type* entry : _order) {
        const std::size_t index = static_cast<std::size_t>(entry - _sorted.data());
        positions.push_back(index < position ? index : index + 1);
      }
      _sorted.insert(at, value_type(&name, variable));
      positions.push_back(position);
      _order.clear();
      for (const std::size_t index : positions) {
        _order.push_back(&_sorted[index]);
      }
      return true;
    }
    const_iterator find(const char* name) const {
      const auto at = std::lower_bound(_sorted.begin(), _sorted.end(), name, [](const value_type& entry, const char* key) {
        return std::strcmp(entry.first->c_str(), key) < 0;
      });
      return at != _sorted.end() && std::strcmp(at->first->c_str(), name) == 0 ? at : _sorted.end();
    }
    const_iterator find(const std::string& name) const { return find(name.c_str()); }
    const_iterator begin() const { return _sorted.begin(); }
    const_iterator end() const { return _sorted.end(); }
    order_iterator beginInOrder() const { return _order.begin(); }
    order_iterator endInOrder() const { return _order.end(); }
    std::size_t size() const { return _sorted.size(); }

  private:
    typename std::vector<value_type>::iterator lowerBound(const std::string& name) {
      return std::lower_bound(_sorted.begin(), _sorted.end(), name,
                              [](const value_type& entry, const std::string& key) { return *entry.first < key; });
    }

    std::vector<value_type> _sorted;
    std::vector<const value_type*> _order;
  };
  class ConnectorContainer : public VariableContainer<ConnectorPtr> {
  public:
    static const ConnectorPtr& connectorFromIterator(const order_iterator& it) { return (*it)->second; }
    static const ConnectorPtr& connectorFromIterator(const const_iterator& it) { return it->second; }
    static const std::string& nameFromIterator(const order_iterator& it) { return *(*it)->first; }
  };
  class StateVariableContainer : public VariableContainer<StateVariablePtr> {
  public:
    static const StateVariablePtr& stateVariableFromIterator(const order_iterator& it) { return (*it)->second; }
  };
  typedef ConnectorContainer::order_iterator connector_iterator;
  typedef ConnectorContainer::const_iterator sorted_connector_iterator;
  typedef StateVariableContainer::order_iterator state_variable_iterator;

  /// Made by the unit factory: an empty pointer when the type, the variant or its provider is
  /// missing or the provider's resources allow no further unit.
  static ActorPtr create(const boost::shared_ptr<SDFGraph>& graph, const ActorTypeId& actorTypeId,
                         const util::XmlString& name, device::model::DeviceInstance* deviceInstance,
                         const VariantId& variantId);

  /// Builds the unit with its connectors and state variables and lets its variant preset them.
  /// Only the factory calls it, under the diagram's exclusive lock.
  Actor(const boost::shared_ptr<SDFGraph>& graph, const ActorTypeId& actorTypeId, const util::XmlString& name,
        device::model::DeviceInstance* deviceInstance, const VariantId& variantId);
  ~Actor() override;

  const util::XmlString& getName() const { return _name; }
  /// Renames the unit under its exclusive lock; see SDFGraph::registerActorByName for the index.
  /// Throws NameIsNotUniqueException, keeping the old name, when another unit has the name.
  void setName(const util::XmlString& name);
  const ActorTypeId& getTypeId() const { return _actorTypeId; }
  ActorTypePtr getActorType() const;
  const VariantId& getVariantId() const { return _variantId; }
  device::model::DeviceInstance* getDeviceInstance() const { return _deviceInstance; }
  SDFGraph* getGraph() const { return _graph; }
  Model* getModel() const;
  const ActorTypeSpecializationPtr& getActorTypeSpecialization() const { return _specialization; }
  /// The variant the unit was made from, looked up in its project's registry; null when gone.
  boost::shared_ptr<ActorVariantDescriptor> getVariant() const;

  ConnectorPtr getInConnector(const std::string& name) const;
  ConnectorPtr getOutConnector(const std::string& name) const;
  StateVariablePtr getStateVariable(const std::string& name) const;
  /// By name only: true when this unit has an input (output) named like the given connector.
  bool hasInConnector(const ConnectorPtr& connector) const;
  bool hasOutConnector(const ConnectorPtr& connector) const;
  std::uint32_t getNumInConnectors() const { return static_cast<std::uint32_t>(_inputs.size()); }
  std::uint32_t getNumOutConnectors() const { return static_cast<std::uint32_t>(_outputs.size()); }
  std::uint32_t getNumStateVariables() const { return static_cast<std::uint32_t>(_stateVariables.size()); }
  connector_iterator getInConnectorsBegin() const { return _inputs.beginInOrder(); }
  connector_iterator getInConnectorsEnd() const { return _inputs.endInOrder(); }
  connector_iterator getOutConnectorsBegin() const { return _outputs.beginInOrder(); }
  connector_iterator getOutConnectorsEnd() const { return _outputs.endInOrder(); }
  sorted_connector_iterator getInConnectorsSortedBegin() const { return _inputs.begin(); }
  sorted_connector_iterator getInConnectorsSortedEnd() const { return _inputs.end(); }
  sorted_connector_iterator getOutConnectorsSortedBegin() const { return _outputs.begin(); }
  sorted_connector_iterator getOutConnectorsSortedEnd() const { return _outputs.end(); }
  state_variable_iterator getStateVariablesBegin() const { return _stateVariables.beginInOrder(); }
  state_variable_iterator getStateVariablesEnd() const { return _stateVariables.endInOrder(); }

  bool isGlobalVariable() const;
  /// False while a connector typed by the template has an edge; for global-variable units what
  /// the global variable allows.
  bool canSelectType(const model::TypeTemplate* typeTemplate) const;

  void setGuiVisible(bool visible) { _guiVisible = visible; }

  /// The data type a variable of this unit gets: plain types unchanged, templates as the unit's
  /// own copy, one per template.
  model::TypePtr cloneTypeIfNeeded(const model::TypePtr& type);

  bool addType(const model::TypeId& id, const util::XmlString& xmlId, const model::TypePtr& type) override;
  /// The unit's own types first, then the process-wide catalogue.
  model::TypePtr getType(const model::TypeId& id) const override;
  model::TypePtr getType(const util::XmlString& xmlId) const override;

  /// Registers the unit under its name ("unnamed" when empty) with prefix and conversion.
  std::string getIdentifier(morlin::gen::session::SerializationIdSession& session) override;
  /// Hands the unit to an SDF visitor; throws gen::NoSDFVisitor for any other generator.
  void acceptGenerator(tessil::gen::Generator& generator) override;

  void on_notify(const observer::DataRole& role, const observer::Observable* source,
                 const tyk::core::variant::Variant& value) override;

  // The plug-in callback while no program runs. Missing names are logged as Warnings and
  // answered with an empty value or false; writes and property changes wait for a running step.
  void registerInputBufferSize(const char* name, unsigned int size) override;
  void registerOutputBufferSize(const char* name, unsigned int size) override;
  void registerStateVariableBufferSize(const char* name, unsigned int size) override;
  void registerConfigVariableBufferSize(const char* name, unsigned int size) override;
  void deregisterInputBufferSize(const char* name, unsigned int size) override;
  void deregisterOutputBufferSize(const char* name, unsigned int size) override;
  void deregisterStateVariableBufferSize(const char* name, unsigned int size) override;
  void deregisterConfigVariableBufferSize(const char* name, unsigned int size) override;
  const char* basePath() const override;
  PLUGIN_SIMULATION_DECLARE_DATA_OPERATIONS
  ::plugin::simulation::DeviceCallback* getDeviceCallback() const override;
  const char* getVariantName() const override;
  bool isGuiVisible() const override { return _guiVisible; }

protected:
  /// Adds the connectors and state variables as children of this observable at the first
  /// registration that can concern them: a unit nobody observes (the many units of a program run
  /// headless, whose device instance is observed only for GUI delegates) gives them no observable
  /// state.
  void addDeferredChildren(const observer::DataRole* role) override;

private:
  /// Holds the unit's exclusive lock (and so its diagram's) for the lifetime of the holder.
  void lockExclusive(model::Program::ScopedLock& lock);

  StateVariableContainer _stateVariables;
  mutable std::string _basePath;
  bool _guiVisible;
  SDFGraph* _graph;
  ActorTypeId _actorTypeId;
  ActorTypeSpecializationPtr _specialization;
  util::XmlString _name;
  mutable std::string _variantName;
  VariantId _variantId;
  model::TypeRegistry _ownTypes;
  model::TypeRegistry* _globalTypes;
  device::model::DeviceInstance* _deviceInstance;
  ConnectorContainer _inputs;
  ConnectorContainer _outputs;
  // Whether the connectors and state variables are children yet; under the observable's mutex.
  bool _childrenLinked = false;
};

} // namespace sdf
} // namespace morlin

#endif
