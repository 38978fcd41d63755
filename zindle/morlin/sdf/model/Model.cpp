/*
 * Keeps a dataflow program's schedule in step with its graph and reads such programs from the
 * md:sdf elements of a project file. Graph changes arrive in on_notify; outside an edit bracket,
 * added or removed elements and new delays lead through updateProgram to reschedule, while renames
 * and type changes are just announced as PROGRAM_CHANGED. Loading goes from readPrograms to create
 * and read, which adds units before edges inside one bracket, because edges find their units
 * through the shared session. A load that fails ends in discard, which gives back what the units
 * claimed before the exception travels on.
 */
#include "morlin/sdf/model/Model.h"

#include <stdexcept>

#include <xercesc/dom/DOMDocument.hpp>
#include <xercesc/dom/DOMElement.hpp>
#include <xercesc/dom/DOMNodeList.hpp>

#include "morlin/gen/VisitorCast.h"
#include "morlin/device/model/DeviceInstance.h"
#include "morlin/model/ActorTypeNotRegistered.h"
#include "morlin/model/ProjectParserException.h"
#include "morlin/model/TypeTemplate.h"
#include "morlin/sdf/model/ActorTypeRegistry.h"
#include "morlin/sdf/model/ActorVariantRegistry.h"
#include "morlin/sdf/model/Connector.h"
#include "morlin/sdf/model/ConnectorTypeInfo.h"
#include "morlin/sdf/model/StateVariable.h"
#include "tessil/DeprecatedTypeMap.h"
#include "tessil/LoadCancellation.h"
#include "morlin/model/ChildElements.h"
#include "morlin/model/Project.h"
#include "morlin/sdf/gen/NoSDFVisitor.h"
#include "morlin/sdf/gen/SDFVisitor.h"
#include "morlin/sdf/model/Actor.h"
#include "morlin/sdf/model/SDFGraph.h"
#include "morlin/sdf/sched/SDFScheduleNode.h"
#include "morlin/sdf/sched/SDFValidScheduler.h"
#include "morlin/sdf/sim/SimulationStepGenerator.h"
#include "tessil/Exception.h"
#include "tessil/Log.h"
#include "tessil/xercesc/DOMUtil.h"
#include "tessil/Quoted.h"

using tyk::core::variant::Variant;

namespace morlin {
namespace sdf {

// The values stand in the class; these definitions give the constants storage, needed where one is
// bound to a reference or has its address taken.
const std::uint32_t Model::MaxEdgeRate;
const std::uint32_t Model::MaxEdgeDelay;

// Without a project the name is used as given; with one it is made unique first, so the result may
// differ from what was asked for.
ModelPtr Model::create(model::Project* project, const util::XmlString& name) {
  const util::XmlString unique = project ? project->generateUniqueSDFName(name) : name;
  ModelPtr model(new Model(project, unique));
  model->init();
  return model;
}

Model::Model(model::Project* project, const util::XmlString& name)
    : model::Program(nullptr, 1), _id(), _name(name), _protection(0), _project(project),
      _scheduleFitsGraph(true) {
  _graph = SDFGraph::create(this);
}

std::atomic<std::uint64_t> Model::_destroyed{0};

// After the last shared pointer let go: a weak reference to this program has expired by the time
// the count moves.
Model::~Model() { _destroyed.fetch_add(1, std::memory_order_release); }

// Runs once the ModelPtr exists, in both create functions, so whoever hears SDF_PROGRAM_CREATED
// meets a program that a shared pointer already owns.
void Model::init() {
  // These four roles are what on_notify needs from the graph itself; TYPE_CHANGED is registered
  // later, per variable, when a unit arrives.
  for (observer::DataRole role : {observer::GRAPH_ELEMENT_ADDED, observer::GRAPH_ELEMENT_REMOVED,
                                  observer::ACTOR_RENAMED, observer::DELAY_CHANGED}) {
    _graph->registerObserver(role, this);
  }
  if (_project) {
    _project->notify(observer::SDF_PROGRAM_CREATED, this, Variant());
  }
}

// An equal name returns before the lock is taken and announces nothing.
void Model::setName(const util::XmlString& name) {
  if (name == _name) {
    return;
  }
  model::Program::ScopedLock lock;
  getExclusiveLock(lock);
  // The stored name may differ from the argument, hence the notification carries _name.
  _name = _project ? _project->generateUniqueSDFName(name) : name;
  notify(observer::NAME_CHANGED, this, Variant(_name.toStdString()));
}

void Model::setProtection(Protection_t protection) {
  model::Program::ScopedLock lock;
  getExclusiveLock(lock);
  _protection = protection;
  notify(observer::PROTECTION_CHANGED, this, Variant(protection));
}

// Tells whether a schedule exists, not whether the graph has units: when a rescheduling fails
// after an earlier one gave a schedule, this still returns false.
bool Model::isEmpty() const { return !_schedule; }

void Model::reschedule() {
  model::Program::ScopedLock lock;
  getExclusiveLock(lock);
  tessil::Log::singleton()
      << tessil::Log::Verbose
      << TYK_MESSAGE("morlin::sdf::Model", "Re-scheduling \"%1\"").arg(_name.toStdString()) << '\n';
  try {
    // An exception leaves the assignment undone, so the previous schedule, or null if there was
    // none, stays in place and _scheduleFitsGraph tells that it does not match the graph. Only
    // util::Exception is handled; anything else leaves the method before the notifications.
    _schedule = SDFValidScheduler().schedule(_graph);
    _scheduleFitsGraph.store(true, std::memory_order_release);
  } catch (const util::Exception& e) {
    _scheduleFitsGraph.store(false, std::memory_order_release);
    tessil::Log::singleton() << tessil::Log::Error
                             << TYK_MESSAGE("morlin::sdf::Model", "Re-scheduling \"%1\" failed: %2")
                                    .arg(_name.toStdString())
                                    .arg(e.what())
                             << '\n';
  }
  // Sent after a failure too, with the kept schedule as the value, so observers must not take
  // SCHEDULE_CHANGED as a sign of success.
  notify(observer::PROGRAM_CHANGED, this, Variant());
  notify(observer::SCHEDULE_CHANGED, this, Variant(_schedule));
}

// Inside an edit bracket the call is dropped, not remembered; the rescheduling then comes from
// closing the bracket with endUpdate(true).
void Model::updateProgram() {
  if (!updatePending()) {
    reschedule();
  }
}

void Model::programChanged() {
  // Inside an edit bracket the charts hear of the change once, when the bracket closes: a paste
  // of many units would otherwise have them re-read their transitions for every unit.
  if (updatePending()) {
    _programChangePending = true;
    return;
  }
  notify(observer::PROGRAM_CHANGED, this, Variant());
}

void Model::endUpdate(bool notifyChange) {
  // The base closes the bracket first, so that updatePending() below tells the state after the
  // close. If an outer bracket is still open, the flag stays set for its close.
  model::Program::endUpdate(notifyChange);
  if (!updatePending() && _programChangePending) {
    // Cleared before notifying, so an observer that opens and closes a bracket of its own does not
    // announce the same change again.
    _programChangePending = false;
    // A rescheduling has announced the change already.
    if (!notifyChange) {
      notify(observer::PROGRAM_CHANGED, this, Variant());
    }
  }
}

void Model::acceptGenerator(tessil::gen::Generator& generator) {
  morlin::gen::visitorCast<gen::SDFVisitor, gen::NoSDFVisitor>(generator).visitModel(getPtr());
}

void Model::acceptStepGenerator(tessil::gen::Generator& generator, bool readDevices, bool writeDevices) {
  morlin::gen::visitorCast<sim::SimulationStepGenerator, gen::NoSDFVisitor>(generator).visitModel(
      getPtr(), readDevices, writeDevices);
}

std::string Model::getIdentifier(morlin::gen::session::SerializationIdSession& session) {
  return session.addSDFModel(this, _name, true, true);
}

// Added or removed elements and new delays go to updateProgram, which makes a new schedule;
// renames and type changes leave the schedule alone and go to programChanged.
void Model::on_notify(const observer::DataRole& role, const observer::Observable* source,
                      const Variant& value) {
  switch (role) {
  case observer::GRAPH_ELEMENT_ADDED: {
    bool isActor = false;
    const ActorPtr actor = value.get<ActorPtr>(&isActor);
    // The value may hold something other than a unit; then no variable is registered, but the
    // program is still updated below.
    if (isActor && actor) {
      // A unit's connectors and state variables (made with the unit, never added later) tell of
      // their own type changes: local registrations on them reach neither the unit nor the
      // connectors' type information, which a registration on the unit would descend to. Only
      // those of a template type can change it; the others (most, in a large program) are left
      // without a registration.
      const auto hear = [this](model::Variable& variable) {
        if (dynamic_cast<const model::TypeTemplate*>(variable.getType().get())) {
          variable.registerLocalObserver(observer::TYPE_CHANGED, this);
        }
      };
      for (auto it = actor->getInConnectorsBegin(); it != actor->getInConnectorsEnd(); ++it) {
        hear(*Actor::ConnectorContainer::connectorFromIterator(it));
      }
      for (auto it = actor->getOutConnectorsBegin(); it != actor->getOutConnectorsEnd(); ++it) {
        hear(*Actor::ConnectorContainer::connectorFromIterator(it));
      }
      for (auto it = actor->getStateVariablesBegin(); it != actor->getStateVariablesEnd(); ++it) {
        hear(*Actor::StateVariableContainer::stateVariableFromIterator(it));
      }
    }
    updateProgram();
    break;
  }
  case observer::GRAPH_ELEMENT_REMOVED:
    updateProgram();
    break;
  case observer::ACTOR_RENAMED:
    notify(observer::ACTOR_RENAMED, this, value);
    programChanged();
    break;
  case observer::TYPE_CHANGED:
    programChanged();
    break;
  case observer::DELAY_CHANGED:
    // Updated before the event is passed on, so outside a bracket its observers find the
    // rescheduling already done. The event keeps its source, unlike a rename, which goes out with
    // this program as the source.
    updateProgram();
    notify(observer::DELAY_CHANGED, source, value);
    break;
  case observer::EXECUTION_SESSION_CHANGED:
    for (auto range = boost::vertices(_graph->getGraph()); range.first != range.second; ++range.first) {
      const ActorPtr& actor = _graph->getActor(*range.first);
      actor->notify(observer::EXECUTION_SESSION_CHANGED, actor.get(), value);
    }
    break;
  default:
    break;
  }
}

// Reads one list of md:varExpr elements into maps keyed by variable name; a missing list leaves
// them untouched. A name that appears twice keeps its last value but its first setting of each
// property: with values 3 and then 5, `values` holds 5, while a "visible" of 0 and then 1 stays at
// 0.
void Model::parseVarExprs(XERCES_CPP_NAMESPACE::DOMElement* element, const char* listName,
                          VarExprValueMap& values, VarExprPropertyMap* properties,
                          std::set<std::string>* valued) {
  using XERCES_CPP_NAMESPACE::DOMElement;
  DOMElement* list = util::DOMUtil::getUniqueChildElementByName(element, listName, false, false);
  if (!list) {
    return;
  }
  const util::XmlString exprName("md:varExpr");
  const util::XmlString propertyName("md:varProperty");
  const util::XmlString nameAttribute("md:name");
  const util::XmlString varnameAttribute("md:varname");
  const util::XmlString valueAttribute("md:value");
  model::forEachChildElement(list, [&](DOMElement* expr) {
    if (exprName != expr->getTagName()) {
      return;
    }
    const std::string name = util::XmlString(expr->getAttribute(varnameAttribute)).toStdString();
    if (properties) {
      std::map<std::string, util::XmlString>& own = (*properties)[name];
      model::forEachChildElement(expr, [&](DOMElement* property) {
        if (propertyName == property->getTagName()) {
          own.insert(std::make_pair(util::XmlString(property->getAttribute(nameAttribute)).toStdString(),
                                    util::XmlString(property->getAttribute(valueAttribute))));
        }
      });
    }
    // getAttribute gives an empty text for a missing attribute, so the map alone cannot tell a
    // missing md:value from an empty one; that is what the `valued` set is for.
    values[name] = util::XmlString(expr->getAttribute(valueAttribute));
    if (valued) {
      if (expr->hasAttribute(valueAttribute)) {
        valued->insert(name);
      } else {
        // The last element decides here as well, so a name whose later entry lacks md:value counts
        // as having none.
        valued->erase(name);
      }
    }
  });
}

} // namespace sdf
} // namespace morlin

// The project-file form of a program. Ids of the file go through the load's session: each
// program, unit and edge is registered under the md:id it was written with, so that charts, the
// layout and the edges of this program find it again.
namespace morlin {
namespace sdf {

namespace {

using morlin::gen::session::SerializationIdSession;
using XERCES_CPP_NAMESPACE::DOMElement;

util::XmlString attribute(DOMElement* element, const char* name) {
  return util::XmlString(element->getAttribute(util::XmlString(name)));
}

using util::quoted;

/// A property text means false only as "false" or "0".
bool propertyFlag(const util::XmlString& text) { return !(text == "false" || text == "0"); }

/// Finds md:utspec elements by md:id: through the document's ID index when the document was read
/// with its schema, otherwise through an index of the document's md:utspec elements made once.
class SpecializationFinder {
public:
  explicit SpecializationFinder(DOMElement* element) : _document(element->getOwnerDocument()) {}

  // An element of another kind may answer to the id, so the tag is checked and a mismatch falls
  // through to the index. Null means that neither way found one.
  DOMElement* find(const util::XmlString& id) {
    if (DOMElement* found = _document->getElementById(id)) {
      if (util::XmlString("md:utspec") == found->getTagName()) {
        return found;
      }
    }
    if (!_indexed) {
      // A flag rather than an empty index marks the pass as done: a document with no md:utspec
      // would otherwise be searched again for each lookup.
      _indexed = true;
      XERCES_CPP_NAMESPACE::DOMNodeList* all = _document->getElementsByTagName(util::XmlString("md:utspec"));
      for (XMLSize_t i = 0; i < all->getLength(); ++i) {
        DOMElement* candidate = static_cast<DOMElement*>(all->item(i));
        // insert keeps the first element in document order when an id occurs twice.
        _index.insert(std::make_pair(attribute(candidate, "md:id"), candidate));
      }
    }
    const auto found = _index.find(id);
    return found == _index.end() ? nullptr : found->second;
  }

private:
  XERCES_CPP_NAMESPACE::DOMDocument* _document;
  bool _indexed = false;
  std::map<util::XmlString, DOMElement*> _index;
};

/// Logs one Warning per name of a variable list that the unit lacks.
template <class Has>
void warnUnknownNames(const Model::VarExprValueMap& values, const Has& has, const char* lead,
                      const char* rest, const Actor& actor) {
  // An unknown name is just reported; loading goes on and the entry is never applied, as the later
  // steps go through the unit's own variables and look up their names.
  for (const auto& entry : values) {
    if (!has(entry.first)) {
      const ActorTypePtr type = actor.getActorType();
      tessil::Log::singleton() << tessil::Log::Warning << lead << quoted(entry.first)
                               << " not defined for actor " << quoted(actor.getName()) << " (actor type "
                               << quoted(type ? type->getXmlId() : util::XmlString()) << "). " << rest
                               << "Maybe the interface of the actor type has recently changed?" << '\n';
    }
  }
}

/// Sets the display flag ("visible") and the "debug" property that a list gives a variable.
void applyProperties(const Model::VarExprPropertyMap& properties, const std::string& name,
                     Connector* connector, model::Variable& variable) {
  const auto own = properties.find(name);
  if (own == properties.end()) {
    return;
  }
  const auto visible = own->second.find("visible");
  // State variables come with a null connector, so a "visible" given for one is ignored.
  if (connector && visible != own->second.end()) {
    const bool display = propertyFlag(visible->second);
    // Only a real difference makes the connector take its own copy of the display information.
    // While the type shows the connector, "0" gives false and makes a copy; "1", or any text but
    // "false" and "0", gives true and leaves the shared one in use.
    if (display != connector->getInfo()->display()) {
      connector->ownInfo().setDisplay(display);
    }
  }
  const auto debug = own->second.find("debug");
  if (debug != own->second.end()) {
    variable.setProperty("debug", Variant(propertyFlag(debug->second)));
  }
}

} // namespace

// Reads one program: either a complete one is returned, or discard takes its units out again
// before the exception goes on.
ModelPtr Model::create(model::Project* project, DOMElement* element,
                       const boost::shared_ptr<SerializationIdSession>& session) {
  if (!element || !session) {
    throw std::invalid_argument("A program is read from an md:sdf element with a session.");
  }
  ModelPtr model(new Model(project, util::XmlString()));
  model->init();
  try {
    model->_name = attribute(element, "md:name");
    session->addSDFModel(model.get(), attribute(element, "md:id"), false, true);
    if (attribute(element, "md:protected").isEmpty()) {
      // The editor writes no attribute for an unprotected program.
      tessil::Log::singleton() << tessil::Log::Debug << "No protected attribute found" << '\n';
    } else {
      model->_protection =
          static_cast<Protection_t>(util::DOMUtil::getUnsignedIntAttribute(element, "md:protected"));
    }
    model->read(element, session);
  } catch (...) {
    // Variants are kept in the project's registry, outside the program, so letting go of the
    // pointer is not enough.
    model->discard();
    throw;
  }
  return model;
}

// All or nothing: if the third of five programs fails, create has already discarded that one, the
// loop below discards the first two, and the last two are never read. A null element gives an
// empty list.
std::vector<ModelPtr> Model::readPrograms(model::Project* project, DOMElement* sdfs,
                                          const boost::shared_ptr<SerializationIdSession>& session) {
  std::vector<ModelPtr> programs;
  if (!sdfs) {
    return programs;
  }
  try {
    const util::XmlString sdfName("md:sdf");
    model::forEachChildElement(sdfs, [&](DOMElement* child) {
      if (sdfName == child->getTagName()) {
        programs.push_back(create(project, child, session));
      }
    });
  } catch (...) {
    for (const ModelPtr& program : programs) {
      program->discard();
    }
    throw;
  }
  return programs;
}

void Model::read(DOMElement* element, const boost::shared_ptr<SerializationIdSession>& session) {
  // Fetched before the bracket opens, so an exception here leaves no bracket behind.
  DOMElement* units = util::DOMUtil::getUniqueChildElementByName(element, "md:units", true, false);
  // One bracket around the whole load: with 10 units and 12 edges, the graph's notifications reach
  // updateProgram while updatePending() holds, and the schedule is made once at the end instead of
  // after each of the 22 additions.
  beginUpdate();
  try {
    readUnits(units, session);
    // Edges come second, as their ends are looked up among the units that readUnits put into the
    // session.
    readEdges(util::DOMUtil::getUniqueChildElementByName(element, "md:edges", true, false), session);
  } catch (...) {
    // False, as a half-read graph is about to be discarded and needs no schedule.
    endUpdate(false);
    throw;
  }
  endUpdate(true);
}

// Adds units in document order. For each, the type comes from the process-wide registry and the
// variant from the project's registry, and both must resolve before the graph is touched.
void Model::readUnits(DOMElement* units, const boost::shared_ptr<SerializationIdSession>& session) {
  // Without a project or its registry this stays null, and the first md:unit is then refused for
  // want of a variant.
  const boost::shared_ptr<ActorVariantRegistry> variants =
      _project ? _project->actorVariantRegistry() : boost::shared_ptr<ActorVariantRegistry>();
  SpecializationFinder specializations(units);
  const util::XmlString unitName("md:unit");
  model::forEachChildElement(units, [&](DOMElement* unit) {
    if (unitName != unit->getTagName()) {
      return;
    }
    util::LoadCancellation::throwIfCancelled();
    const util::XmlString typeXmlId = attribute(unit, "md:type");
    const ActorTypePtr actorType = ActorTypeRegistry::singleton()->getType(typeXmlId);
    if (!actorType) {
      throw ActorTypeNotRegistered(typeXmlId);
    }
    const util::XmlString name = attribute(unit, "md:name");
    const ActorVariantDescriptorPtr variant =
        variants ? variants->findBoundVariant(this, actorType->getId(), attribute(unit, "md:variantName"),
                                              attribute(unit, "md:deviceInstanceName"))
                 : ActorVariantDescriptorPtr();
    if (!variant) {
      throw ProjectParserException(unit, "Could not add unit with name " + name.toStdString() +
                                             " (unable to resolve variant ID)");
    }
    const ActorPtr actor = _graph->addVertex(
        actorType->getId(), name, variant->deviceInstance()->topLevelDeviceInstance(), variant->id());
    if (!actor) {
      throw ProjectParserException(unit, "Could not add unit with name " + name.toStdString());
    }
    const util::XmlString specializationId = attribute(unit, "md:utspec");
    // Without md:utspec the whole step is skipped, the unit's variable lists included.
    if (!specializationId.isEmpty()) {
      DOMElement* utspec = specializations.find(specializationId);
      if (!utspec) {
        throw ProjectParserException(unit,
                                     "Could not resolve specialization ID " + specializationId.toStdString());
      }
      applyActorTypeSpecialization(actor, utspec, unit, session);
    }
    // Comes last, so the session never hands out a unit whose specialization failed; readEdges
    // finds the units by this id.
    session->addActor(actor.get(), attribute(unit, "md:id"), false, true);
  });
}

// Everything about an edge is read and checked before addEdge, so an edge that fails a check here
// leaves the graph as it was. The first one that fails ends the load.
void Model::readEdges(DOMElement* edges, const boost::shared_ptr<SerializationIdSession>& session) {
  const util::XmlString edgeName("md:edge");
  model::forEachChildElement(edges, [&](DOMElement* edge) {
    if (edgeName != edge->getTagName()) {
      return;
    }
    util::LoadCancellation::throwIfCancelled();
    const util::XmlString id = attribute(edge, "md:id");
    const std::uint32_t production = util::DOMUtil::getUnsignedIntAttribute(edge, "md:prod");
    const std::uint32_t consumption = util::DOMUtil::getUnsignedIntAttribute(edge, "md:cons");
    const std::uint32_t delay = util::DOMUtil::getUnsignedIntAttribute(edge, "md:delay");
    DOMElement* from = util::DOMUtil::getUniqueChildElementByName(edge, "md:from", true, false);
    DOMElement* to = util::DOMUtil::getUniqueChildElementByName(edge, "md:to", true, false);

    // The unit an end names, which must be a unit of this program read before.
    const auto unitOf = [&](DOMElement* end, const char* lead) {
      const util::XmlString unitId = attribute(end, "md:unit");
      Actor* unit = session->getActor(unitId);
      // The session is shared by the programs of one load, so a known id may belong to another
      // program's unit; comparing graphs keeps edges within this one.
      if (!unit || unit->getGraph() != _graph.get()) {
        throw ProjectParserException(end, lead + quoted(id) + ": actor " +
                                              quoted(SerializationIdSession::convertXmlString(unitId, true)) +
                                              " is not a unit of this program!");
      }
      return unit->getPtr();
    };
    const ActorPtr source = unitOf(from, "Unable to determine edge origin for edge ");
    const ActorPtr destination = unitOf(to, "Unable to determine edge destination for ");
    const util::XmlString outName = attribute(from, "md:con");
    const ConnectorPtr out = source->getOutConnector(outName.toStdString());
    if (!out) {
      throw ProjectParserException(from, "Unable to determine edge origin for edge " + quoted(id) +
                                             ": actor " + quoted(session->getActorId(source.get())) +
                                             " has no output connector named " + quoted(outName) + "!");
    }
    const util::XmlString inName = attribute(to, "md:con");
    const ConnectorPtr in = destination->getInConnector(inName.toStdString());
    if (!in) {
      throw ProjectParserException(to, "Unable to determine edge destination for " + quoted(id) + ": actor " +
                                           quoted(session->getActorId(destination.get())) +
                                           " has no input connector named " + quoted(inName) + "!");
    }
    const auto checkBound = [&](const char* attributeName, std::uint32_t value, std::uint32_t bound) {
      // The limit itself is allowed; only a value above it is refused.
      if (value > bound) {
        throw ProjectParserException(
            edge, "Edge " + quoted(id) + " from " +
                      quoted(source->getName().toStdString() + "." + outName.toStdString()) + " to " +
                      quoted(destination->getName().toStdString() + "." + inName.toStdString()) + ": " +
                      attributeName + " " + std::to_string(value) + " is above the limit of " +
                      std::to_string(bound) + "!");
      }
    };
    checkBound("md:prod", production, MaxEdgeRate);
    checkBound("md:cons", consumption, MaxEdgeRate);
    checkBound("md:delay", delay, MaxEdgeDelay);
    SDFedgeId edgeId;
    try {
      edgeId = _graph->addEdge(source, destination, out, in, production, consumption, delay);
    } catch (const util::Exception&) {
      // Logged here because the edge's md:id is known at this point; the exception itself goes on
      // unchanged and ends the load.
      tessil::Log::singleton()
          << tessil::Log::Error
          << TYK_MESSAGE("morlin::sdf::Model", "Error adding edge \"%1\"!").arg(id.toStdString()) << '\n';
      throw;
    }
    session->addEdge(edgeId, id.toStdString(), false, true);
  });
}

// Takes back a program's claims on its project: units go first, then each device instance is told,
// then the registry drops the program's variants. Without a project only the units are removed.
void Model::discard() {
  // Units leave the graph first, so that their variants free what they claimed and lower the
  // use counts of their devices.
  std::vector<ActorPtr> units;
  // Collected first, since removeActor changes the vertex set this range runs over.
  for (auto range = boost::vertices(_graph->getGraph()); range.first != range.second; ++range.first) {
    units.push_back(_graph->getActor(*range.first));
  }
  beginUpdate();
  try {
    for (const ActorPtr& unit : units) {
      _graph->removeActor(unit);
    }
  } catch (...) {
    endUpdate(false);
    throw;
  }
  endUpdate(false);
  if (_project) {
    for (auto it = _project->getDeviceInstancesBeginInOrder(); it != _project->getDeviceInstancesEndInOrder();
         ++it) {
      model::Project::deviceInstanceFromIterator(it)->sdfModelRemoved(this);
    }
    if (_project->actorVariantRegistry()) {
      _project->actorVariantRegistry()->removeProgramVariants(this);
    }
  }
}

// Works in a fixed order: lists are read and unknown names reported, then template types are set,
// then values and properties. Values must follow types, because createInstance reads the text as
// the variable's current type. On a util::Exception it logs which unit failed and rethrows, so the
// load stops.
void Model::applyActorTypeSpecialization(const ActorPtr& actor, DOMElement* utspec, DOMElement* unit,
                                         const boost::shared_ptr<SerializationIdSession>&) {
  try {
    VarExprValueMap inValues, outValues, stateValues;
    VarExprPropertyMap inProperties, outProperties, stateProperties;
    parseVarExprs(unit, "md:inVarExprs", inValues, &inProperties);
    warnUnknownNames(
        inValues, [&](const std::string& name) { return actor->getInConnector(name) != nullptr; },
        "Input connector ",
        "The connector's value and properties will probably not be initialized as expected. ", *actor);
    // Output values serve only the unknown-name check; of the output list just the properties are
    // applied at the end.
    parseVarExprs(unit, "md:outVarExprs", outValues, &outProperties);
    warnUnknownNames(
        outValues, [&](const std::string& name) { return actor->getOutConnector(name) != nullptr; },
        "Output connector ", "The connector's properties will probably not be initialized as expected. ",
        *actor);
    std::set<std::string> valuedStates;
    parseVarExprs(unit, "md:stateVarExprs", stateValues, &stateProperties, &valuedStates);
    warnUnknownNames(
        stateValues, [&](const std::string& name) { return actor->getStateVariable(name) != nullptr; },
        "State variable ",
        "The variable's value and properties will probably not be initialized as expected. ", *actor);

    const util::XmlString specName("md:spec");
    model::forEachChildElement(utspec, [&](DOMElement* spec) {
      if (specName != spec->getTagName()) {
        return;
      }
      const util::XmlString templateXmlId = attribute(spec, "md:type");
      // Deprecated type names are replaced before the lookup, so a file written with one still
      // finds its type.
      const util::XmlString current =
          util::DeprecatedTypeMap::replaceDeprecatedType(attribute(spec, "md:curr"));
      // Asked of the unit's type rather than the catalogue, so that templates declared by the unit
      // itself can be found too.
      const model::TypePtr currentType = actor->getActorType()->getType(current);
      if (!currentType) {
        throw ProjectParserException(spec, "Unknown data type " + quoted(current) + " for type template " +
                                               quoted(templateXmlId) + "!");
      }
      const model::TypeId typeId = currentType->getCurrentSpecializationId();
      // Every variable of the unit is offered the choice, as several may share a template id. A
      // spec with md:type "tSignal" and md:curr "float" sets float's id on each variable whose
      // type is the template tSignal; the rest stay as they are.
      for (auto it = actor->getInConnectorsBegin(); it != actor->getInConnectorsEnd(); ++it) {
        applyTypeSpecialization(Actor::ConnectorContainer::connectorFromIterator(it)->getType(),
                                templateXmlId, typeId);
      }
      for (auto it = actor->getOutConnectorsBegin(); it != actor->getOutConnectorsEnd(); ++it) {
        applyTypeSpecialization(Actor::ConnectorContainer::connectorFromIterator(it)->getType(),
                                templateXmlId, typeId);
      }
      for (auto it = actor->getStateVariablesBegin(); it != actor->getStateVariablesEnd(); ++it) {
        applyTypeSpecialization(Actor::StateVariableContainer::stateVariableFromIterator(it)->getType(),
                                templateXmlId, typeId);
      }
    });

    for (auto it = actor->getInConnectorsBegin(); it != actor->getInConnectorsEnd(); ++it) {
      const ConnectorPtr& connector = Actor::ConnectorContainer::connectorFromIterator(it);
      const auto value = inValues.find(connector->getVarName());
      if (value != inValues.end()) {
        connector->write(connector->getType()->createInstance(value->second));
      }
      applyProperties(inProperties, connector->getVarName(), connector.get(), *connector);
    }
    for (auto it = actor->getStateVariablesBegin(); it != actor->getStateVariablesEnd(); ++it) {
      const StateVariablePtr& variable = Actor::StateVariableContainer::stateVariableFromIterator(it);
      // Files of earlier versions hold no state values: the unit keeps its own then, and also when
      // the text is no value of the variable's type (the type has logged why).
      if (valuedStates.count(variable->getVarName()) != 0) {
        // A name in valuedStates has been put into stateValues by the same parseVarExprs call, so
        // the subscript finds an entry and adds none.
        const Variant value = variable->getType()->createInstance(stateValues[variable->getVarName()]);
        if (!value.isEmpty()) {
          variable->write(value);
        }
      }
      applyProperties(stateProperties, variable->getVarName(), nullptr, *variable);
    }
    for (auto it = actor->getOutConnectorsBegin(); it != actor->getOutConnectorsEnd(); ++it) {
      const ConnectorPtr& connector = Actor::ConnectorContainer::connectorFromIterator(it);
      applyProperties(outProperties, connector->getVarName(), connector.get(), *connector);
    }
  } catch (const util::Exception&) {
    const ActorTypePtr type = actor->getActorType();
    tessil::Log::singleton()
        << tessil::Log::Error
        << TYK_MESSAGE("morlin::sdf::Model",
                       "Error applying actor type specialization \"%1\" to actor \"%2\" of type \"%3\"!")
               .arg(attribute(utspec, "md:id").toStdString())
               .arg(actor->getName().toStdString())
               .arg((type ? type->getXmlId() : util::XmlString()).toStdString())
        << '\n';
    throw;
  }
}

// A type that is no template, or a template with another id, is passed over without an error, so
// the caller need not sort its variables.
void Model::applyTypeSpecialization(const model::TypePtr& type, const util::XmlString& templateXmlId,
                                    const model::TypeId& typeId) {
  const boost::shared_ptr<model::TypeTemplate> typeTemplate =
      boost::dynamic_pointer_cast<model::TypeTemplate>(type);
  if (typeTemplate && typeTemplate->getXmlId(true) == templateXmlId) {
    typeTemplate->setCurrentSpecializationId(typeId);
  }
}

} // namespace sdf
} // namespace morlin
