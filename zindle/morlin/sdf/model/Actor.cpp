/*
 * Builds a unit of a diagram from its registered unit type and serves it while the diagram is
 * edited. The constructor makes the connectors and state variables, then links the unit to its
 * device instance, its variant and, for a global variable unit, the variable of its name. Changes
 * from these links come back through on_notify(), which renames the unit or passes a value or type
 * on to its connectors. Access by name goes through shared lookup helpers, where a missing name
 * leads to a warning and an empty result, not an exception. Changing calls hold the program's
 * exclusive lock.
 */
#include "morlin/sdf/model/Actor.h"

#include <stdexcept>

#include <boost/pointer_cast.hpp>

#include "morlin/device/model/DeviceInstance.h"
#include "morlin/gen/VisitorCast.h"
#include "morlin/gen/session/SerializationIdSession.h"
#include "morlin/model/GlobalVariable.h"
#include "morlin/model/Project.h"
#include "morlin/model/TypeTemplate.h"
#include "morlin/sdf/gen/NoSDFVisitor.h"
#include "morlin/sdf/gen/SDFVisitor.h"
#include "morlin/sdf/model/ActorFactory.h"
#include "morlin/sdf/model/ActorTypeInfo.h"
#include "morlin/sdf/model/ActorTypeRegistry.h"
#include "morlin/sdf/model/ActorVariantDescriptor.h"
#include "morlin/sdf/model/ActorVariantRegistry.h"
#include "morlin/sdf/model/MissingVariable.h"
#include "morlin/sdf/model/Model.h"
#include "morlin/sdf/model/SDFGraph.h"
#include "tessil/Log.h"

using tyk::core::variant::Variant;

namespace morlin {
namespace sdf {

namespace {

// The connectors through which a unit takes on a global variable's value and type: the first is
// looked up among the inputs, the second among the outputs. Either may be absent.
const std::string newValueConnector("new_value");
const std::string valueConnector("value");

tessil::Log& warning() { return tessil::Log::singleton() << tessil::Log::Warning; }

void reportMissing(missing::Access access, missing::Kind kind, const char* name, const util::XmlString& unit,
                   const char* property = nullptr) {
  warning() << missing::variable(access, kind, name, unit.toStdString(), property) << '\n';
}

// A null or unknown name gives an empty pointer. The search uses find(), so asking for a name does
// not add it to the container.
template <class Container>
typename Container::mapped_type lookUp(const Container& container, const char* name) {
  if (!name) {
    return typename Container::mapped_type();
  }
  const auto it = container.find(name);
  return it == container.end() ? typename Container::mapped_type() : it->second;
}

// The variable of that name, or null after the warning.
template <class Container>
model::VariablePtr findVariable(const Container& container, missing::Kind kind, const char* name,
                                missing::Access access, const util::XmlString& unit,
                                const char* property = nullptr) {
  // Connector and state variable pointers both convert to the common variable pointer here, which
  // lets the accessors below share one path.
  const model::VariablePtr variable = lookUp(container, name);
  if (!variable) {
    reportMissing(access, kind, name, unit, property ? property : "");
  }
  return variable;
}

// Takes the null that findVariable() returns for a missing name and turns it into an empty value.
// A null property name is read as the empty name.
Variant propertyOf(const model::VariablePtr& variable, const char* property) {
  return variable ? variable->getProperty(property ? property : "") : Variant();
}

// False can mean a missing variable as well as a property that the variable did not accept; only
// the first has been warned of by findVariable().
bool setPropertyOf(const model::VariablePtr& variable, const char* property, const Variant& value) {
  return variable && variable->setProperty(property ? property : "", value);
}

} // namespace

ActorPtr Actor::create(const boost::shared_ptr<SDFGraph>& graph, const ActorTypeId& actorTypeId,
                       const util::XmlString& name, device::model::DeviceInstance* deviceInstance,
                       const VariantId& variantId) {
  return ActorFactory::singleton().create(graph, actorTypeId, name, deviceInstance, variantId);
}

// The order of the steps matters: the type must be known before connectors are made, the
// connectors must exist before the instance and the variant see the unit, and the variant may
// change the name by which the global variable is found. The unit takes the graph's plain pointer
// and does not keep the graph alive.
Actor::Actor(const boost::shared_ptr<SDFGraph>& graph, const ActorTypeId& actorTypeId,
             const util::XmlString& name, device::model::DeviceInstance* deviceInstance,
             const VariantId& variantId)
    : model::Program(nullptr, 1), _guiVisible(false), _graph(graph.get()), _actorTypeId(actorTypeId),
      _name(name), _variantId(variantId), _globalTypes(&model::TypeRegistry::singleton()),
      _deviceInstance(deviceInstance) {
  // getModel() and setName() use the graph without a test, so a unit without one must not come
  // into being.
  if (!_graph) {
    throw std::invalid_argument("A unit is made for a diagram graph.");
  }
  const ActorTypePtr actorType = ActorTypeRegistry::singleton()->getType(actorTypeId);
  if (!actorType) {
    throw std::invalid_argument("A unit is made of a registered unit type.");
  }
  // getActorType() reads the type from this object, so it must be set before isGlobalVariable() or
  // anything else below asks for the type.
  _specialization = ActorTypeSpecialization::create(actorType, _ownTypes);

  _inputs.reserve(actorType->getNumInConnectorTypes());
  _outputs.reserve(actorType->getNumOutConnectorTypes());
  _stateVariables.reserve(actorType->getNumStateVariableTypes());
  for (auto it = actorType->inConnectorTypesBegin(); it != actorType->inConnectorTypesEnd(); ++it) {
    const ConnectorTypePtr& type = ActorType::ConnectorTypeContainer::connectorTypeFromIterator(it);
    // The type passes through cloneTypeIfNeeded(), so a connector never holds the catalogue's
    // template, and choosing a specialisation here leaves other units alone.
    const ConnectorPtr connector =
        Connector::create(this, type, cloneTypeIfNeeded(type->getType()), model::VariableType::READ_WRITE);
    _inputs.insert(connector);
  }
  for (auto it = actorType->outConnectorTypesBegin(); it != actorType->outConnectorTypesEnd(); ++it) {
    const ConnectorTypePtr& type = ActorType::ConnectorTypeContainer::connectorTypeFromIterator(it);
    const ConnectorPtr connector =
        Connector::create(this, type, cloneTypeIfNeeded(type->getType()), model::VariableType::READ_ONLY);
    _outputs.insert(connector);
  }
  for (auto it = actorType->stateVariableTypesBegin(); it != actorType->stateVariableTypesEnd(); ++it) {
    const StateVariableTypePtr& type =
        ActorType::StateVariableTypeContainer::stateVariableTypeFromIterator(it);
    const StateVariablePtr variable = StateVariable::create(this, type, cloneTypeIfNeeded(type->getType()),
                                                            model::VariableType::READ_WRITE);
    _stateVariables.insert(variable);
  }
  // After the connectors and state variables: the instance's observers reach them through this
  // unit, which adds them as its children when the first such observer registers.
  if (_deviceInstance) {
    _deviceInstance->addChildObservable(this);
  }

  // Null if the diagram has no project, the project has no variant registry or the registry does
  // not know the id. The unit then keeps the name it was given.
  const ActorVariantDescriptorPtr variant = getVariant();
  if (variant) {
    // The instance and the unit tell of these themselves: local registrations reach none of the
    // instance's other units (each would otherwise carry every such unit as an observer) nor this
    // unit's connectors.
    if (!variant->allowsRename()) {
      if (_deviceInstance) {
        _deviceInstance->registerLocalObserver(observer::VARIANT_RENAMED, this);
      }
      // The name is set directly because setName() needs a shared pointer to this unit, and none
      // can own it while the constructor runs.
      _name = util::XmlString(variant->actorName("actor"));
    }
    // Applied once the connectors exist, and before the variant is registered as an observer, so
    // the registrations below do not report these changes back to it.
    variant->applyVariantSpecialization(*this);
    registerLocalObserver(observer::GRAPH_ELEMENT_ADDED, variant.get());
    registerLocalObserver(observer::GRAPH_ELEMENT_REMOVED, variant.get());
  }

  // This has to follow the variant block: the variable is looked up by the unit's name, which that
  // block may have replaced.
  if (isGlobalVariable()) {
    model::Project* project = _deviceInstance ? _deviceInstance->getProject() : nullptr;
    const model::GlobalVariablePtr global =
        project ? project->globalVariableByName(_name.toStdString()) : model::GlobalVariablePtr();
    if (global) {
      global->registerObserver(observer::TYPE_CHANGED, this);
      global->registerObserver(observer::VALUE_CHANGED, this);
      // The unit takes the variable's value and then its type, as it would hear of them from the
      // variable. Announcing the type again on the variable would reach the variable, the project
      // and every other unit of it, none of which sees a change: each new unit would cost as much
      // as all units before it.
      const auto typeTemplate = boost::dynamic_pointer_cast<model::TypeTemplate>(global->getType());
      // A variable whose type is not a template hands over nothing now; the unit then hears of it
      // only through the two registrations above.
      if (typeTemplate) {
        Actor::on_notify(observer::VALUE_CHANGED, global.get(), global->read());
        Actor::on_notify(observer::TYPE_CHANGED, global.get(),
                         Variant(typeTemplate->getCurrentSpecializationId()));
      }
    }
  }
}

Actor::~Actor() = default;

// Links the connectors and state variables as children on the first call that needs them. A null
// role counts as needing them, as does any role but GUI_DELEGATE_CHANGED; later calls return at
// once.
void Actor::addDeferredChildren(const observer::DataRole* role) {
  // Under this unit's observable mutex; the containers are complete once the constructor has
  // linked the unit below its instance, before which no other thread can reach it. Only units and
  // device instances tell of GUI delegates: a registration for that role needs no child (once the
  // children are added, they receive it with the others all the same).
  if (_childrenLinked || (role != nullptr && *role == observer::GUI_DELEGATE_CHANGED)) {
    return;
  }
  // Set before the loops, so that a call coming back here while children are being added does not
  // add them twice.
  _childrenLinked = true;
  for (auto it = _inputs.beginInOrder(); it != _inputs.endInOrder(); ++it) {
    addChildObservable(ConnectorContainer::connectorFromIterator(it).get());
  }
  for (auto it = _outputs.beginInOrder(); it != _outputs.endInOrder(); ++it) {
    addChildObservable(ConnectorContainer::connectorFromIterator(it).get());
  }
  for (auto it = _stateVariables.beginInOrder(); it != _stateVariables.endInOrder(); ++it) {
    addChildObservable(StateVariableContainer::stateVariableFromIterator(it).get());
  }
}

ActorTypePtr Actor::getActorType() const { return _specialization->getActorType(); }

Model* Actor::getModel() const { return _graph->getModel(); }

// The variant is looked up by id on each call and not stored, so the answer follows the registry's
// present state. Callers must expect null.
boost::shared_ptr<ActorVariantDescriptor> Actor::getVariant() const {
  Model* model = getModel();
  model::Project* project = model ? model->getProject() : nullptr;
  if (!project || !project->actorVariantRegistry()) {
    return {};
  }
  return project->actorVariantRegistry()->getType(_variantId);
}

// Renaming "a" to "b" sets the name to "b", registers "b" in the graph and only then takes "a"
// away. If registering throws, the name goes back to "a", whose registration was not touched yet,
// and the exception goes on to the caller.
void Actor::setName(const util::XmlString& name) {
  if (name == _name) {
    // An unchanged name stops here, before the lock; registering it again and then deregistering
    // the old name would remove the unit's only entry.
    return;
  }
  model::Program::ScopedLock lock;
  lockExclusive(lock);
  const util::XmlString oldName = _name;
  _name = name;
  const ActorPtr self = getPtr();
  // A unit that is not in the graph has no name entry to move, so changing the field is enough.
  if (!_graph->hasActor(self)) {
    return;
  }
  try {
    _graph->registerActorByName(name, self);
  } catch (...) {
    _name = oldName;
    throw;
  }
  if (!ActorType::isInterfaceOrGlobalVariable(*getActorType())) {
    _graph->deregisterActorByName(oldName, self);
  }
  // A reader or writer unit means the global variable of its new name.
  model::GlobalVariable::bindingsChanged();
}

ConnectorPtr Actor::getInConnector(const std::string& name) const { return lookUp(_inputs, name.c_str()); }

ConnectorPtr Actor::getOutConnector(const std::string& name) const { return lookUp(_outputs, name.c_str()); }

StateVariablePtr Actor::getStateVariable(const std::string& name) const {
  return lookUp(_stateVariables, name.c_str());
}

// Membership goes by variable name, not by pointer. A null connector is never a member.
bool Actor::hasInConnector(const ConnectorPtr& connector) const {
  return connector && _inputs.find(connector->getVarName()) != _inputs.end();
}

bool Actor::hasOutConnector(const ConnectorPtr& connector) const {
  return connector && _outputs.find(connector->getVarName()) != _outputs.end();
}

bool Actor::isGlobalVariable() const { return ActorType::isGlobalVariable(*getActorType()); }

// A template can be chosen only while no connected connector uses it, since an edge ties the type
// to the other end. If inputs x and y both use template T and only y has an edge, T is fixed for x
// too, while another template of the unit stays free.
bool Actor::canSelectType(const model::TypeTemplate* typeTemplate) const {
  if (!typeTemplate) {
    return false;
  }
  for (const ConnectorContainer* connectors : {&_inputs, &_outputs}) {
    for (auto it = connectors->beginInOrder(); it != connectors->endInOrder(); ++it) {
      const ConnectorPtr& connector = ConnectorContainer::connectorFromIterator(it);
      if (connector->getNumConnectedEdges() == 0) {
        continue;
      }
      const auto own = boost::dynamic_pointer_cast<model::TypeTemplate>(connector->getType());
      // Ids are compared instead of pointers because the connectors hold the unit's own clones,
      // which have other addresses than the catalogue's templates.
      if (own && own->getId(true) == typeTemplate->getId(true)) {
        return false;
      }
    }
  }
  if (isGlobalVariable()) {
    model::Project* project = _deviceInstance ? _deviceInstance->getProject() : nullptr;
    const model::GlobalVariablePtr global =
        project ? project->globalVariableByName(_name.toStdString()) : model::GlobalVariablePtr();
    // Without its variable the unit's type stays fixed.
    return global && global->canSelectType();
  }
  return true;
}

// Types that are not templates are used as they are. Of a template, the unit makes one clone and
// reuses it: if inputs x and y both name T, the first call clones T, the second returns that
// clone, and a specialisation chosen for x holds for y as well.
model::TypePtr Actor::cloneTypeIfNeeded(const model::TypePtr& type) {
  const auto typeTemplate = boost::dynamic_pointer_cast<model::TypeTemplate>(type);
  if (!typeTemplate) {
    return type;
  }
  // Only the unit's own copies are shared; a template of the catalogue is never used directly.
  const model::TypePtr own = _ownTypes.getType(typeTemplate->getXmlId(true));
  if (own) {
    return own;
  }
  const model::TypePtr copy = typeTemplate->clone();
  // The copy is stored under its own ids but looked up above by the original's XML id, so the
  // sharing depends on clone() keeping that id.
  _ownTypes.addType(copy->getId(true), copy->getXmlId(true), copy);
  return copy;
}

bool Actor::addType(const model::TypeId& id, const util::XmlString& xmlId, const model::TypePtr& type) {
  return _ownTypes.addType(id, xmlId, type);
}

// The unit's own types come first, so its clone of a template hides the global one with the same
// id.
model::TypePtr Actor::getType(const model::TypeId& id) const {
  const model::TypePtr own = _ownTypes.getType(id);
  return own ? own : _globalTypes->getType(id);
}

model::TypePtr Actor::getType(const util::XmlString& xmlId) const {
  const model::TypePtr own = _ownTypes.getType(xmlId);
  return own ? own : _globalTypes->getType(xmlId);
}

std::string Actor::getIdentifier(morlin::gen::session::SerializationIdSession& session) {
  return session.addActor(this, _name.isEmpty() ? util::XmlString("unnamed") : _name, true, true);
}

void Actor::acceptGenerator(tessil::gen::Generator& generator) {
  morlin::gen::visitorCast<gen::SDFVisitor, gen::NoSDFVisitor>(generator).visitActor(getPtr());
}

// The sender is not looked at: the registrations made in the constructor decide whose news
// arrives. The constructor also calls this directly to take on the variable's present value and
// type.
void Actor::on_notify(const observer::DataRole& role, const observer::Observable*, const Variant& value) {
  switch (role) {
  case observer::VARIANT_RENAMED: {
    bool ok = false;
    const VariantId renamed = value.get<VariantId>(&ok);
    // The instance can tell of variants other than this unit's, so a foreign id, or a value that
    // is no variant id, is ignored.
    if (ok && renamed == _variantId) {
      const ActorVariantDescriptorPtr variant = getVariant();
      if (variant) {
        setName(util::XmlString(variant->actorName("")));
      }
    }
    break;
  }
  case observer::VALUE_CHANGED: {
    // Only the global variable is observed for values; connectors report to the unit's observers.
    for (const ConnectorPtr& connector :
         {getInConnector(newValueConnector), getOutConnector(valueConnector)}) {
      if (connector) {
        connector->write(value);
      }
    }
    break;
  }
  case observer::TYPE_CHANGED: {
    bool ok = false;
    const model::TypeId id = value.get<model::TypeId>(&ok);
    // Without a usable type id the connectors keep the specialisation they have.
    if (!ok || !id) {
      break;
    }
    for (const ConnectorPtr& connector :
         {getInConnector(newValueConnector), getOutConnector(valueConnector)}) {
      const auto typeTemplate = connector
                                    ? boost::dynamic_pointer_cast<model::TypeTemplate>(connector->getType())
                                    : boost::shared_ptr<model::TypeTemplate>();
      // An id that the connector's template does not offer is passed over. If both connectors
      // share one clone, the second round only sets the same id again.
      if (typeTemplate && typeTemplate->hasSpecialization(id)) {
        typeTemplate->setCurrentSpecializationId(id);
      }
    }
    break;
  }
  default:
    break;
  }
}

// Value histories exist only during a run.
void Actor::registerInputBufferSize(const char*, unsigned int) {}
void Actor::registerOutputBufferSize(const char*, unsigned int) {}
void Actor::registerStateVariableBufferSize(const char*, unsigned int) {}
void Actor::registerConfigVariableBufferSize(const char*, unsigned int) {}
void Actor::deregisterInputBufferSize(const char*, unsigned int) {}
void Actor::deregisterOutputBufferSize(const char*, unsigned int) {}
void Actor::deregisterStateVariableBufferSize(const char*, unsigned int) {}
void Actor::deregisterConfigVariableBufferSize(const char*, unsigned int) {}

const char* Actor::basePath() const {
  const boost::shared_ptr<ActorTypeInfo> info = getActorType()->info();
  // The path is kept in a member because the caller gets a bare pointer into it. That pointer
  // holds until the next call or the end of the unit, so copy the text to keep it. Without type or
  // plugin information the path is empty.
  _basePath = info && info->getPluginInfo() ? info->getPluginInfo()->getPath().string() : std::string();
  return _basePath.c_str();
}

Variant Actor::readInput(const char* name) const {
  const model::VariablePtr variable =
      findVariable(_inputs, missing::Input, name, missing::ReadFromAccess, _name);
  return variable ? variable->read() : Variant();
}

void Actor::writeInput(const char* name, const Variant& value) {
  // The lock is taken before the lookup and held until the write is done. An unknown name ends in
  // the warning and changes nothing.
  model::Program::ScopedLock lock;
  lockExclusive(lock);
  const model::VariablePtr variable =
      findVariable(_inputs, missing::Input, name, missing::WriteToAccess, _name);
  if (variable) {
    variable->write(value);
  }
}

Variant Actor::getInputProperty(const char* name, const char* property) const {
  // The property is passed twice: once for the text of a possible warning, once for the access
  // itself.
  return propertyOf(findVariable(_inputs, missing::Input, name, missing::ReadPropertyAccess, _name, property),
                    property);
}

bool Actor::setInputProperty(const char* name, const char* property, const Variant& value) {
  model::Program::ScopedLock lock;
  lockExclusive(lock);
  return setPropertyOf(
      findVariable(_inputs, missing::Input, name, missing::WritePropertyAccess, _name, property), property,
      value);
}

// The warning comes for known and unknown names alike, as the name is not looked up. An empty
// value is returned so that callers need no special case.
Variant Actor::readOutput(const char*) const {
  warning() << "Cannot read output connectors when in modeling mode." << '\n';
  return Variant();
}

void Actor::writeOutput(const char*, const Variant&) {
  warning() << "Cannot write output connectors when in modeling mode." << '\n';
}

// Unlike the values of outputs, their properties can be read and set in modelling mode, by the
// same path as those of inputs.
Variant Actor::getOutputProperty(const char* name, const char* property) const {
  return propertyOf(
      findVariable(_outputs, missing::Output, name, missing::ReadPropertyAccess, _name, property), property);
}

bool Actor::setOutputProperty(const char* name, const char* property, const Variant& value) {
  model::Program::ScopedLock lock;
  lockExclusive(lock);
  return setPropertyOf(
      findVariable(_outputs, missing::Output, name, missing::WritePropertyAccess, _name, property), property,
      value);
}

// State variables, unlike outputs, can be read and written here, so their values can be set before
// a run.
Variant Actor::readStateVariable(const char* name) const {
  const model::VariablePtr variable =
      findVariable(_stateVariables, missing::State, name, missing::ReadFromAccess, _name);
  return variable ? variable->read() : Variant();
}

void Actor::writeStateVariable(const char* name, const Variant& value) {
  model::Program::ScopedLock lock;
  lockExclusive(lock);
  const model::VariablePtr variable =
      findVariable(_stateVariables, missing::State, name, missing::WriteToAccess, _name);
  if (variable) {
    variable->write(value);
  }
}

Variant Actor::getStateVariableProperty(const char* name, const char* property) const {
  return propertyOf(
      findVariable(_stateVariables, missing::State, name, missing::ReadPropertyAccess, _name, property),
      property);
}

bool Actor::setStateVariableProperty(const char* name, const char* property, const Variant& value) {
  model::Program::ScopedLock lock;
  lockExclusive(lock);
  return setPropertyOf(
      findVariable(_stateVariables, missing::State, name, missing::WritePropertyAccess, _name, property),
      property, value);
}

// Units have no configuration variables: every name is missing.
Variant Actor::readConfigVariable(const char* name) const {
  // There is no container to search, so this goes straight to the warning. The writing forms below
  // change nothing and therefore take no lock.
  reportMissing(missing::ReadFromAccess, missing::Config, name, _name);
  return Variant();
}

void Actor::writeConfigVariable(const char* name, const Variant&) {
  reportMissing(missing::WriteToAccess, missing::Config, name, _name);
}

Variant Actor::getConfigVariableProperty(const char* name, const char* property) const {
  // A null property is passed as the empty name, as findVariable() does, which keeps it apart from
  // the plain access above, where no property is given at all.
  reportMissing(missing::ReadPropertyAccess, missing::Config, name, _name, property ? property : "");
  return Variant();
}

bool Actor::setConfigVariableProperty(const char* name, const char* property, const Variant&) {
  reportMissing(missing::WritePropertyAccess, missing::Config, name, _name, property ? property : "");
  return false;
}

// Writes are not gathered into transactions here: the write methods above pass each value to its
// variable at once, so there is nothing to open or to close.
void Actor::beginTransaction(const QString&) {}
void Actor::endTransaction() {}
void Actor::setValueChangedAsync() {}

::plugin::simulation::DeviceCallback* Actor::getDeviceCallback() const { return _deviceInstance; }

const char* Actor::getVariantName() const {
  const ActorVariantDescriptorPtr variant = getVariant();
  // As with basePath(), the member keeps the text alive for the returned pointer, and the next
  // call may replace it. A unit without a variant gives the empty string.
  _variantName = variant ? variant->variantName().toStdString() : std::string();
  return _variantName.c_str();
}

// The lock object belongs to the caller, so the lock lasts for the caller's scope and not just for
// this call.
void Actor::lockExclusive(model::Program::ScopedLock& lock) { getExclusiveLock(lock); }

} // namespace sdf
} // namespace morlin
