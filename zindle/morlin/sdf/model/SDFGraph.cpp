/*
 * Edits and queries one diagram's graph. The Boost graph holds units and connections, while three
 * maps lead from a unit, a name or an edge id back to them, so an edit must keep graph and maps in
 * step. Edits of units and edges take the model's exclusive lock, check, change, and then notify.
 * The calls build on each other: addVertex ends in addActor, removeActor first runs removeEdge on
 * attached edges, and the addEdge overloads end in the one that takes an id. Since these nested
 * calls take the lock again, it must allow repeated locking by its holder.
 */
#include "morlin/sdf/model/SDFGraph.h"

#include <stdexcept>

#include <boost/pointer_cast.hpp>

#include "morlin/gen/VisitorCast.h"
#include "morlin/model/ActorNotRegistered.h"
#include "morlin/model/EdgeNotRegistered.h"
#include "morlin/model/GlobalVariable.h"
#include "morlin/model/InterfaceTypeMismatchException.h"
#include "morlin/model/NameIsNotUniqueException.h"
#include "morlin/model/Project.h"
#include "morlin/model/SDFConnectorTypesDoNotMatch.h"
#include "morlin/model/SDFCouldNotInsertedEdge.h"
#include "morlin/model/SDFEdgeAlreadyRegistered.h"
#include "morlin/model/SDFInConnectorAlreadyConnected.h"
#include "morlin/model/SDFInvalidRate.h"
#include "morlin/model/TypeRegistry.h"
#include "morlin/model/TypeTemplate.h"
#include "morlin/sdf/gen/NoSDFVisitor.h"
#include "morlin/sdf/gen/SDFVisitor.h"
#include "morlin/sdf/model/Actor.h"
#include "morlin/sdf/model/ActorFactory.h"
#include "morlin/sdf/model/ActorTypeRegistry.h"
#include "morlin/sdf/model/ActorVariantDescriptor.h"
#include "morlin/sdf/model/Connector.h"
#include "morlin/sdf/model/Model.h"
#include "morlin/sdf/model/SDFDelayAnalysis.h"

using tyk::core::variant::Variant;

namespace morlin {
namespace sdf {

namespace {

const char* const productionRate = "production";
const char* const consumptionRate = "consumption";

// The rate is unsigned, so 0 is the only value refused; `which` merely tells the exception which
// of the two rates was wrong.
void checkRate(const char* which, std::uint32_t rate) {
  if (rate < 1) {
    throw SDFInvalidRate(which, rate);
  }
}

// Interface and global-variable units carry names that need not be unique.
bool isOutsideNameIndex(const Actor& actor) {
  return ActorType::isInterfaceOrGlobalVariable(*actor.getActorType());
}

} // namespace

// Null is refused here because lockExclusive dereferences the model without a check. The graph
// keeps a plain pointer, so the model has to outlive every use of the graph that locks.
SDFGraphPtr SDFGraph::create(Model* model) {
  if (!model) {
    throw std::invalid_argument("A diagram graph belongs to a diagram.");
  }
  return SDFGraphPtr(new SDFGraph(model));
}

SDFGraph::SDFGraph(Model* model) : _model(model) {}

SDFGraph::~SDFGraph() = default;

void SDFGraph::lockExclusive(model::Program::ScopedLock& lock) const { _model->getExclusiveLock(lock); }

bool SDFGraph::isEmpty() const { return boost::num_vertices(_graph) == 0; }

// The reference points into the vertex's bundle and ends with the vertex; copy the pointer to keep
// the unit across a removal.
const boost::shared_ptr<Actor>& SDFGraph::getActor(SDFvertex vertex) const { return _graph[vertex].actor; }

// A null unit also ends in ActorNotRegistered, since addActor never stores one. Callers such as
// addEdge rely on this and dereference the unit afterwards without a null check.
SDFvertex SDFGraph::getVertex(const boost::shared_ptr<Actor>& actor) const {
  const auto it = _actors.find(actor);
  if (it == _actors.end()) {
    throw ActorNotRegistered(actor);
  }
  return it->second;
}

bool SDFGraph::hasActor(const boost::shared_ptr<Actor>& actor) const { return _actors.count(actor) > 0; }

// Finds indexed units only: a unit that needsNameIndex turned away is in the graph but cannot be
// found by its name.
boost::shared_ptr<Actor> SDFGraph::getActorByName(const util::XmlString& name) const {
  const auto it = _names.find(name);
  return it == _names.end() ? boost::shared_ptr<Actor>() : it->second;
}

SDFedgeDescriptor SDFGraph::getEdge(const SDFedgeId& edgeId) const {
  const auto it = _edges.find(edgeId);
  if (it == _edges.end()) {
    throw EdgeNotRegistered();
  }
  return it->second;
}

bool SDFGraph::hasEdge(const SDFedgeId& edgeId) const { return _edges.count(edgeId) > 0; }

const SDFedgeId& SDFGraph::getEdgeId(const SDFedgeDescriptor& edge) const { return _graph[edge].edgeId; }

std::uint32_t SDFGraph::getDelay(const SDFedgeDescriptor& edge) const { return _graph[edge].delay; }

std::uint32_t SDFGraph::getConsumption(const SDFedgeDescriptor& edge) const {
  return _graph[edge].consumption;
}

std::uint32_t SDFGraph::getProduction(const SDFedgeDescriptor& edge) const { return _graph[edge].production; }

const boost::shared_ptr<Connector>& SDFGraph::getEdgeInConnector(const SDFedgeDescriptor& edge) const {
  return _graph[edge].inConnector;
}

const boost::shared_ptr<Connector>& SDFGraph::getEdgeOutConnector(const SDFedgeDescriptor& edge) const {
  return _graph[edge].outConnector;
}

void SDFGraph::acceptGenerator(tessil::gen::Generator& generator) {
  morlin::gen::visitorCast<gen::SDFVisitor, gen::NoSDFVisitor>(generator).visitSDFGraph(getPtr());
}

boost::shared_ptr<Actor> SDFGraph::addVertex(const ActorTypeId& actorTypeId, const util::XmlString& name,
                                             device::model::DeviceInstance* deviceInstance,
                                             const util::UniqueId<ActorVariantDescriptor>& variantId) {
  model::Program::ScopedLock lock;
  lockExclusive(lock);
  const boost::shared_ptr<Actor> actor =
      ActorFactory::singleton().create(getPtr(), actorTypeId, name, deviceInstance, variantId);
  if (!actor) {
    return actor;
  }
  // Set before addActor, so observers told of the addition already see the unit with its parent
  // program; a refused addition takes it back below.
  actor->addParentProgram(_model);
  try {
    addActor(actor);
  } catch (...) {
    actor->removeParentProgram(_model);
    throw;
  }
  return actor;
}

void SDFGraph::addActor(const boost::shared_ptr<Actor>& actor) {
  if (!actor) {
    throw std::invalid_argument("Only a unit can be added to a diagram graph.");
  }
  model::Program::ScopedLock lock;
  lockExclusive(lock);
  if (hasActor(actor)) {
    throw std::invalid_argument("The unit is in the diagram graph already.");
  }
  const SDFvertex vertex = boost::add_vertex(_graph);
  // The index is the number of a UniqueId, not a position, so do not use it to address an array
  // sized by the vertex count.
  _graph[vertex].index = util::UniqueId<Actor>().toUnsignedInt();
  _graph[vertex].actor = actor;
  // The unit enters graph and index before its name is registered, because registerActorByName
  // notifies and observers may look the unit up. They therefore receive ACTOR_RENAMED before
  // GRAPH_ELEMENT_ADDED.
  _actors.emplace(actor, vertex);
  try {
    registerActorByName(actor->getName(), actor);
  } catch (...) {
    // A refused name leaves the graph as it was.
    _actors.erase(actor);
    boost::remove_vertex(vertex, _graph);
    throw;
  }
  const Variant value(actor);
  actor->notify(observer::GRAPH_ELEMENT_ADDED, actor.get(), value);
  notify(observer::GRAPH_ELEMENT_ADDED, this, value);
}

void SDFGraph::removeActor(const boost::shared_ptr<Actor>& actor) {
  model::Program::ScopedLock lock;
  lockExclusive(lock);
  const SDFvertex vertex = getVertex(actor);
  // Ids are collected first because removing an edge while walking the edge list would invalidate
  // the iterator. They are copies, which matters as removeEdge still reads its argument after the
  // edge's bundle is gone. A self-loop matches both tests but is listed once.
  std::vector<SDFedgeId> attached;
  for (auto range = boost::edges(_graph); range.first != range.second; ++range.first) {
    if (boost::source(*range.first, _graph) == vertex || boost::target(*range.first, _graph) == vertex) {
      attached.push_back(_graph[*range.first].edgeId);
    }
  }
  for (const SDFedgeId& edgeId : attached) {
    removeEdge(edgeId, true);
  }
  _actors.erase(actor);
  if (!isOutsideNameIndex(*actor)) {
    deregisterActorByName(actor->getName(), actor);
  }
  // Boost requires a vertex to have no edges left when it is removed, so this must stay after the
  // removeEdge loop.
  boost::remove_vertex(vertex, _graph);
  const Variant value(actor);
  actor->notify(observer::GRAPH_ELEMENT_REMOVED, actor.get(), value);
  notify(observer::GRAPH_ELEMENT_REMOVED, this, value);
}

// Decides only whether the name belongs in the index; whether it is taken is tested in
// registerActorByName. A unit without a variant counts as renameable.
bool SDFGraph::needsNameIndex(const util::XmlString& name, const boost::shared_ptr<Actor>& actor) const {
  if (name.isEmpty() || isOutsideNameIndex(*actor)) {
    return false;
  }
  const ActorVariantDescriptorPtr variant = actor->getVariant();
  return !variant || variant->allowsRename();
}

// Adds the new entry but leaves one under an earlier name in place, so a rename also needs
// deregisterActorByName for the old name. Registering a unit again under its own name is accepted.
// The notification goes out even when the unit stays out of the index. No lock is taken here;
// addActor already holds it.
void SDFGraph::registerActorByName(const util::XmlString& name, const boost::shared_ptr<Actor>& actor) {
  if (needsNameIndex(name, actor)) {
    const auto it = _names.find(name);
    if (it != _names.end() && it->second != actor) {
      throw NameIsNotUniqueException(name);
    }
    _names[name] = actor;
  }
  notify(observer::ACTOR_RENAMED, this, Variant(actor));
}

void SDFGraph::deregisterActorByName(const util::XmlString& name, const boost::shared_ptr<Actor>& actor) {
  const auto it = _names.find(name);
  // Another unit's entry stays: units outside the index may bear indexed names.
  if (it != _names.end() && it->second == actor) {
    _names.erase(it);
    // The counter tells a reader how much of the list is new. If it read 10 earlier and reads 13
    // now, the last three names are the news; if it reads 80, 70 names were released but only 64
    // are kept, so the reader has to start over. A listed name may have been taken again since.
    ++_nameReleases;
    _recentNameReleases.push_back(name);
    if (_recentNameReleases.size() > RECENT_NAME_RELEASES) {
      _recentNameReleases.pop_front();
    }
  }
}

// With a null unit any entry makes the name taken, as entries are never null. An empty name is
// never indexed and so always passes.
bool SDFGraph::isUniqueActorName(const util::XmlString& name, const boost::shared_ptr<Actor>& actor) const {
  if (actor && isOutsideNameIndex(*actor)) {
    return true;
  }
  const auto it = _names.find(name);
  return it == _names.end() || it->second == actor;
}

bool SDFGraph::isCompatible(const boost::shared_ptr<Actor>& from, const boost::shared_ptr<Actor>& to,
                            const boost::shared_ptr<Connector>& out,
                            const boost::shared_ptr<Connector>& in) const {
  if (!from || !to || !out || !in) {
    return false;
  }
  const ActorTypeRegistry& registry = *ActorTypeRegistry::singleton();
  if (!registry.getType(from->getTypeId()) || !registry.getType(to->getTypeId())) {
    return false;
  }
  // Compares pointers, not names: a connector of another unit with the same variable name is
  // refused.
  if (from->getOutConnector(out->getVarName()) != out || to->getInConnector(in->getVarName()) != in) {
    return false;
  }
  const model::TypePtr outType = out->getType();
  const model::TypePtr inType = in->getType();
  if (!outType || !inType) {
    return false;
  }
  if (out->getDirection() != CONNECTOR_OUT || in->getDirection() != CONNECTOR_IN) {
    return false;
  }
  if (model::TypeRegistry::singleton().typeChecker().isCompatible(outType, inType)) {
    return true;
  }
  // The current types do not fit, but a selectable side may still change. True here means only
  // that a common specialisation exists; the selection itself is made in addEdge.
  if (out->canSelectType() || in->canSelectType()) {
    return !inType->specializationIntersection(outType).empty();
  }
  return false;
}

bool SDFGraph::isConnectable(const boost::shared_ptr<Actor>& from, const boost::shared_ptr<Actor>& to,
                             const boost::shared_ptr<Connector>& out,
                             const boost::shared_ptr<Connector>& in) const {
  // Adds the free input to what isCompatible asks. Null `in` and `to` are caught before they are
  // dereferenced; null `from` and `out` are left to isCompatible.
  return in && to && to->getInConnector(in->getVarName()) == in && in->getNumConnectedEdges() == 0 &&
         isCompatible(from, to, out, in);
}

void SDFGraph::addEdge(const boost::shared_ptr<Actor>& from, const boost::shared_ptr<Actor>& to,
                       const boost::shared_ptr<Connector>& out, const boost::shared_ptr<Connector>& in,
                       std::uint32_t production, std::uint32_t consumption, std::uint32_t delay,
                       const SDFedgeId& edgeId) {
  model::Program::ScopedLock lock;
  lockExclusive(lock);
  // Every refusal comes before the first change, types included.
  const SDFvertex fromVertex = getVertex(from);
  // Both lookups throw for null or foreign units, which makes the dereferences further down valid.
  const SDFvertex toVertex = getVertex(to);
  if (hasEdge(edgeId)) {
    throw SDFEdgeAlreadyRegistered(edgeId.toString());
  }
  checkRate(productionRate, production);
  checkRate(consumptionRate, consumption);
  if (!out || !in || from->getOutConnector(out->getVarName()) != out ||
      to->getInConnector(in->getVarName()) != in) {
    throw SDFConnectorTypesDoNotMatch(from, to, out, in);
  }
  if (in->getNumConnectedEdges() > 0) {
    throw SDFInConnectorAlreadyConnected(to, in);
  }

  const model::TypePtr outType = out->getType();
  const model::TypePtr inType = in->getType();
  bool ok = isCompatible(from, to, out, in);
  const bool outSelects = out->canSelectType();
  const bool inSelects = in->canSelectType();
  if (ok && outType->getId(false) != inType->getId(false) && (outSelects || inSelects)) {
    // Settles differing types, preferring to change one side only: the input takes the output's
    // current type if shared, else the output takes the input's. Otherwise both move if exactly
    // one type is shared. For example, with the output at A offering A and B, and the input at C
    // offering B and C, only B is shared; neither current type is in it, so both are set to B.
    const model::Type::SpecializationsContainer shared = inType->specializationIntersection(outType);
    if (shared.count(outType->getId(false)) && inSelects) {
      ok = setType(to, inType, outType->getId(false));
    } else if (shared.count(inType->getId(false)) && outSelects) {
      ok = setType(from, outType, inType->getId(false));
    } else if (outSelects && inSelects && shared.size() == 1) {
      setType(to, inType, *shared.begin());
      setType(from, outType, *shared.begin());
      ok = true;
    }
  }
  if (!ok) {
    throw SDFConnectorTypesDoNotMatch(from, to, out, in);
  }

  SDFedgeBundle bundle;
  bundle.production = production;
  bundle.consumption = consumption;
  bundle.delay = delay;
  bundle.edgeId = edgeId;
  bundle.outConnector = out;
  bundle.inConnector = in;
  const auto added = boost::add_edge(fromVertex, toVertex, bundle, _graph);
  // With listS out-edge lists Boost permits parallel edges and always reports success; this test
  // would matter if that container became a set.
  if (!added.second) {
    throw SDFCouldNotInsertedEdge();
  }
  // The id must be indexed before the connectors are joined, because the rollback below finds the
  // edge through it. That rollback passes false since no addition was announced, and it
  // disconnects both ends even if only one was asked to connect.
  _edges.emplace(edgeId, added.first);
  if (!out->connect(edgeId) || !in->connect(edgeId)) {
    removeEdge(edgeId, false);
    throw SDFInConnectorAlreadyConnected(to, in);
  }
  notify(observer::GRAPH_ELEMENT_ADDED, this, Variant(EdgeInfo(out, in, edgeId)));
}

SDFedgeId SDFGraph::addEdge(const boost::shared_ptr<Actor>& from, const boost::shared_ptr<Actor>& to,
                            const boost::shared_ptr<Connector>& out, const boost::shared_ptr<Connector>& in,
                            std::uint32_t production, std::uint32_t consumption, std::uint32_t delay) {
  const SDFedgeId edgeId;
  addEdge(from, to, out, in, production, consumption, delay, edgeId);
  return edgeId;
}

void SDFGraph::addEdge(const boost::shared_ptr<Actor>& from, const boost::shared_ptr<Actor>& to,
                       const boost::shared_ptr<Connector>& out, const boost::shared_ptr<Connector>& in,
                       const SDFedgeId& edgeId) {
  // Defaults to one item produced and consumed, the smallest rates checkRate accepts, and no
  // delay.
  addEdge(from, to, out, in, 1, 1, 0, edgeId);
}

SDFedgeId SDFGraph::addEdge(const boost::shared_ptr<Actor>& from, const boost::shared_ptr<Actor>& to,
                            const boost::shared_ptr<Connector>& out, const boost::shared_ptr<Connector>& in) {
  return addEdge(from, to, out, in, 1, 1, 0);
}

void SDFGraph::removeEdge(const SDFedgeId& edgeId) { removeEdge(edgeId, true); }

void SDFGraph::removeEdge(const SDFedgeId& edgeId, bool notifyRemoval) {
  model::Program::ScopedLock lock;
  lockExclusive(lock);
  const SDFedgeDescriptor edge = getEdge(edgeId);
  // Copies the connectors out of the bundle, which remove_edge destroys, so that they can still be
  // disconnected and reported. An unknown id has already thrown in getEdge, before any change.
  const EdgeInfo info(_graph[edge].outConnector, _graph[edge].inConnector, edgeId);
  info.getFromConnector()->disconnect(edgeId);
  info.getToConnector()->disconnect(edgeId);
  boost::remove_edge(edge, _graph);
  _edges.erase(edgeId);
  if (notifyRemoval) {
    notify(observer::GRAPH_ELEMENT_REMOVED, this, Variant(info));
  }
}

void SDFGraph::setDelay(const SDFedgeDescriptor& edge, std::uint32_t delay) {
  model::Program::ScopedLock lock;
  lockExclusive(lock);
  // Any value is accepted. Setting 0 makes the edge count as delay-free in determineDelay.
  _graph[edge].delay = delay;
  notify(observer::DELAY_CHANGED, this, Variant(_graph[edge].edgeId));
}

void SDFGraph::setProduction(const SDFedgeDescriptor& edge, std::uint32_t production) {
  checkRate(productionRate, production);
  model::Program::ScopedLock lock;
  lockExclusive(lock);
  _graph[edge].production = production;
}

void SDFGraph::setConsumption(const SDFedgeDescriptor& edge, std::uint32_t consumption) {
  checkRate(consumptionRate, consumption);
  model::Program::ScopedLock lock;
  lockExclusive(lock);
  _graph[edge].consumption = consumption;
}

// For a global-variable unit `type` is ignored: the selection is made on the project's variable
// found by the unit's name, and a missing project, variable or template gives false.
bool SDFGraph::setType(const boost::shared_ptr<Actor>& actor, const model::TypePtr& type,
                       const model::TypeId& typeId) {
  if (actor->isGlobalVariable()) {
    model::Project* project = _model->getProject();
    const model::GlobalVariablePtr global =
        project ? project->globalVariableByName(actor->getName().toStdString()) : model::GlobalVariablePtr();
    if (!global || !global->canSelectType()) {
      return false;
    }
    const auto typeTemplate = boost::dynamic_pointer_cast<model::TypeTemplate>(global->getType());
    if (!typeTemplate) {
      return false;
    }
    // Remembered so that a refused selection can be put back before false is returned.
    const model::TypeId previous = typeTemplate->getCurrentSpecializationId();
    try {
      typeTemplate->setCurrentSpecializationId(typeId);
    } catch (const InterfaceTypeMismatchException&) {
      typeTemplate->setCurrentSpecializationId(previous);
      return false;
    }
    return true;
  }
  // For other units a type that is no template is a caller's error and throws instead of returning
  // false.
  const auto typeTemplate = boost::dynamic_pointer_cast<model::TypeTemplate>(type);
  if (!typeTemplate) {
    throw std::invalid_argument("Only a generic data type can select its specialisation.");
  }
  typeTemplate->setCurrentSpecializationId(typeId);
  return true;
}

// The connectors play no part; only the units and the edges already in the graph count. With
// delay-free edges A to B and B to C, asking about C to A gives 0 while that edge is absent, and 1
// once it is added without delay.
std::uint32_t SDFGraph::determineDelay(const boost::shared_ptr<Actor>& from,
                                       const boost::shared_ptr<Actor>& to,
                                       const boost::shared_ptr<Connector>&,
                                       const boost::shared_ptr<Connector>&) const {
  return SDFDelayAnalysis::determineDelay(_graph, getVertex(from), getVertex(to));
}

// Unlike determineDelay, this search follows edges with delays too. An edge A to B with delay 2 is
// listed if no path leads from B back to A, and left out if one does, whatever delays that path
// carries.
void SDFGraph::unneededDelay(std::vector<SDFedgeDescriptor>& edges) const {
  SDFDelayAnalysis::unneededDelay(_graph, edges);
}

} // namespace sdf
} // namespace morlin
