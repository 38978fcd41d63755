/*
 * Keeps the unit sessions and port buffers of a running diagram in step with its graph. The
 * constructor maps connections to ports and buffers and then observes the graph; the unit sessions
 * are entered afterwards by the subclass's factory. A graph notification changes connections at
 * once but only queues an added unit or a removed session, so addPendingActors and
 * deleteRemovedActors must be called later to finish the work. Two generation counters tell users
 * of cached data, such as the firing plan and the poll list, when it is stale. Host reads and
 * writes first resolve a variable to its owner, then go to that owner's session.
 */
#include "morlin/sdf/sim/session/ExecutionSession.h"

#include <algorithm>

#include "morlin/gen/ServiceLevel.h"
#include "morlin/model/GlobalVariable.h"
#include "morlin/sdf/gen/PortAllocationGenerator.h"
#include "morlin/sdf/model/Connector.h"
#include "morlin/sdf/model/StateVariable.h"
#include "morlin/sdf/sched/SDFScheduleNode.h"
#include "morlin/sim/session/ExecutionSession.h"
#include "tessil/pluginloader/PluginLoader.h"

namespace morlin {
namespace sdf {
namespace sim {
namespace session {

using tyk::core::variant::Variant;

ExecutionSession::ExecutionSession(const ModelPtr& model, ProjectSession* projectSession)
    : _model(model), _projectSession(projectSession),
      _portMapping(morlin::sdf::gen::session::PortMappingSession::create()) {
  if (!_model) {
    return;
  }
  morlin::sdf::gen::PortAllocationGenerator allocation(_portMapping, morlin::gen::SERVICE_LEVEL_PLAIN);
  _model->acceptGenerator(allocation);
  const util::CacheLineArena::Scope inArena(_arena);
  const SDFGraphPtr& graph = _model->getSDFGraph();
  const auto& mappings = _portMapping->portMappings();
  for (auto it = mappings.begin(); it != mappings.end(); ++it) {
    const SDFedgeId& edgeId = it->first;
    const boost::shared_ptr<Port>& port = it->second.second;
    // An edge is looked up by id before its delay is asked for, so a mapping entry without a port,
    // or for an edge the graph does not have, gets no buffer.
    if (edgeId && port && graph->hasEdge(edgeId)) {
      // Edges mapped to the same port share one buffer: if edges 4 and 9 have delays 0 and 2, the
      // first call makes the buffer and the second only adds a connection with its own delay.
      addPortExecutionSession(port, edgeId, graph->getDelay(graph->getEdge(edgeId)), Variant());
    }
  }
  graph->registerObserver(observer::GRAPH_ELEMENT_ADDED, this);
  graph->registerObserver(observer::GRAPH_ELEMENT_REMOVED, this);
}

ExecutionSession::~ExecutionSession() {
  // Without a diagram the constructor registered nowhere and no unit was entered, so there is
  // nothing to undo.
  if (!_model) {
    return;
  }
  _model->getSDFGraph()->deregisterObserverAllRoles(this);
  // One wait for all units: a wait per unit makes ending a large run slow.
  std::vector<observer::Observable*> actors;
  {
    // The mutex covers only the copying. Waiting for notifications under it could block an
    // observer that reads this session meanwhile. The raw pointers stay valid because the keys of
    // _actorSessions hold the units until the members are destroyed.
    std::lock_guard<std::mutex> lock(_actorSessionsMutex);
    actors.reserve(_actorSessions.size());
    for (const auto& entry : _actorSessions) {
      actors.push_back(entry.first.get());
    }
  }
  observer::Observable::deregisterLocalObserverFromEach(actors, observer::GUI_DELEGATE_CHANGED, this);
}

void ExecutionSession::addActorExecutionSessions() {
  if (!_model) {
    return;
  }
  // Made in the order the units fire, so that what the sessions allocate lies in memory the way a
  // step walks it; units the schedule does not name (or all of them, without a schedule that fits the graph) follow in
  // the graph's vertex order. The schedule tree is walked with a stack of its own: its depth is
  // the file's to choose.
  const util::CacheLineArena::Scope inArena(_arena);
  // Each unit's session loads its block's plug-in: the library is looked up once for all of them.
  const util::PluginLoader::Batch pluginLookups;
  const boost::shared_ptr<SDFScheduleNode>& schedule = _model->getSchedule();
  if (schedule && _model->scheduleFitsGraph()) {
    std::vector<const SDFScheduleNode*> pending{schedule.get()};
    while (!pending.empty()) {
      const SDFScheduleNode* node = pending.back();
      pending.pop_back();
      // A node with a unit is treated as a leaf. A unit that the schedule names several times
      // still gets one session, as later calls find the first.
      if (const ActorPtr& actor = node->getActor()) {
        addActorExecutionSession(actor);
        continue;
      }
      // Children go on the stack last to first, so that they come off in firing order: for A, B, C
      // the pushes are C, B, A and A is popped next.
      for (auto child = node->getChildrenEnd(); child != node->getChildrenBegin();) {
        --child;
        if (*child) {
          pending.push_back(child->get());
        }
      }
    }
  }
  const SDFGraphPtr& graph = _model->getSDFGraph();
  // Walks all vertices, including units the schedule has already covered; for those the call just
  // returns the session they have.
  for (auto range = boost::vertices(graph->getGraph()); range.first != range.second; ++range.first) {
    addActorExecutionSession(graph->getActor(*range.first));
  }
}

// The look-up and the entry take the mutex separately, so a new unit must not be entered from two
// threads at once. When `make` throws, the maps, the generation and the observer registration are
// all unchanged.
ActorExecutionSessionPtr
ExecutionSession::findOrEnterActorExecutionSession(const ActorPtr& actor,
                                                   const std::function<ActorExecutionSessionPtr()>& make) {
  if (const ActorExecutionSessionPtr existing = getActorExecutionSession(actor)) {
    return existing;
  }
  // Made outside the mutex: the plug-in may take its time or call back.
  const ActorExecutionSessionPtr session = make();
  {
    std::lock_guard<std::mutex> lock(_actorSessionsMutex);
    // Both maps change under one lock, so a reader finds the unit in both or in neither. The index
    // uses the bare address as key, which stays valid while the first map's key holds the unit.
    _actorSessions[actor] = session;
    _actorIndex[actor.get()] = session;
    // The raised count makes getFiringPlan and pollHistory build their cached lists again.
    _actorsGeneration.fetch_add(1, std::memory_order_acq_rel);
  }
  // Only the unit itself tells of a new delegate: the registration need not reach its connectors.
  actor->registerLocalObserver(observer::GUI_DELEGATE_CHANGED, this);
  return session;
}

// Without a project session the unit gets a null device session.
DeviceSessionPtr ExecutionSession::deviceSessionOf(const ActorPtr& actor) const {
  return _projectSession ? _projectSession->getDeviceExecutionSession(actor->getDeviceInstance())
                         : DeviceSessionPtr();
}

void ExecutionSession::removeActorExecutionSession(const ActorPtr& actor) {
  {
    std::lock_guard<std::mutex> lock(_actorSessionsMutex);
    const auto found = _actorSessions.find(actor);
    // A unit that is still pending has no session and was never observed here, so there is nothing
    // to deregister either.
    if (found == _actorSessions.end()) {
      return;
    }
    // The list keeps the session alive until deleteRemovedActors has stopped it on the execution
    // thread.
    _removedActorSessions.push_back(found->second);
    _actorSessions.erase(found);
    _actorIndex.erase(actor.get());
    _actorsGeneration.fetch_add(1, std::memory_order_acq_rel);
    // A removed session ends where the run deletes it, not with the next poll.
    _polledSessions.reset();
  }
  // Done after the mutex is released, because deregistering may wait for a notification in
  // progress.
  actor->deregisterLocalObserver(observer::GUI_DELEGATE_CHANGED, this);
}

void ExecutionSession::deleteRemovedActors() {
  // Taken off the list first, so that a throwing plug-in is not stopped again by the next pass.
  while (!_removedActorSessions.empty()) {
    // This reference keeps the session alive through stop and clean-up once its list entry is
    // gone. If either throws, the sessions behind it stay listed for the next call.
    const ActorExecutionSessionPtr session = _removedActorSessions.front();
    _removedActorSessions.erase(_removedActorSessions.begin());
    session->stop();
    session->cleanup();
  }
}

void ExecutionSession::addPendingActors(bool start) {
  while (!_pendingActors.empty()) {
    // Taken off the queue before its session is made: if the plug-in cannot be loaded, the
    // exception leaves the units behind it queued, and the failing one is not tried again by the
    // next pass.
    const ActorPtr actor = _pendingActors.front();
    _pendingActors.erase(_pendingActors.begin());
    // The unit may have got a session by another path since it was queued; it is then neither
    // announced nor started a second time.
    if (getActorExecutionSession(actor)) {
      continue;
    }
    const ActorExecutionSessionPtr session = addActorExecutionSession(actor);
    announceSession(actor.get());
    if (start) {
      session->start();
    }
  }
}

// The pointer is copied under the mutex, so the caller's session outlives a removal by another
// thread.
ActorExecutionSessionPtr ExecutionSession::getActorExecutionSession(const ActorPtr& actor) const {
  std::lock_guard<std::mutex> lock(_actorSessionsMutex);
  const auto found = _actorIndex.find(actor.get());
  return found == _actorIndex.end() ? ActorExecutionSessionPtr() : found->second;
}

const FiringPlan& ExecutionSession::getFiringPlan(const boost::shared_ptr<SDFScheduleNode>& schedule) {
  // A plan built at generation 5 no longer matches once a unit is entered and the count is 6. The
  // returned reference is to the cached plan, whose entries a later call may replace.
  const std::uint64_t generation = getActorsGeneration();
  if (!_firingPlan.isFor(schedule.get(), generation)) {
    _firingPlan = makeFiringPlan(schedule);
  }
  return _firingPlan;
}

FiringPlan ExecutionSession::makeFiringPlan(const boost::shared_ptr<SDFScheduleNode>& schedule) const {
  FiringPlan plan;
  // The generation is read before the look-ups: a change meanwhile makes the plan stale, not wrong.
  plan.build(schedule, getActorsGeneration(),
             [this](const Actor* actor) { return findActorExecutionSession(actor); });
  return plan;
}

PortExecutionSessionPtr ExecutionSession::addPortExecutionSession(const boost::shared_ptr<Port>& port,
                                                                  const SDFedgeId& edgeId,
                                                                  std::uint32_t delay,
                                                                  const Variant& initialValue) {
  ++_connectionsGeneration;
  // For a new port this inserts a null entry, which the reference then fills in place; for a known
  // port `initialValue` goes unused.
  PortExecutionSessionPtr& buffer = _portSessions[port];
  if (!buffer) {
    buffer = PortExecutionSession::create(port, initialValue);
  }
  buffer->addConnection(edgeId, delay);
  // A bare pointer for quick look-up by edge; _portSessions owns the buffer, so this entry must go
  // before the buffer does.
  _edgeBuffers[edgeId.toUnsignedInt()] = buffer.get();
  return buffer;
}

void ExecutionSession::removePortExecutionSession(const boost::shared_ptr<Port>& port) {
  const auto found = _portSessions.find(port);
  if (found == _portSessions.end()) {
    return;
  }
  ++_connectionsGeneration;
  // Several edges may point to this buffer, so the whole index is searched. An entry left behind
  // would dangle once the buffer is released below.
  for (auto it = _edgeBuffers.begin(); it != _edgeBuffers.end();) {
    it = it->second == found->second.get() ? _edgeBuffers.erase(it) : std::next(it);
  }
  _portSessions.erase(found);
}

PortExecutionSessionPtr ExecutionSession::getPortExecutionSession(const boost::shared_ptr<Port>& port) const {
  const auto found = _portSessions.find(port);
  return found == _portSessions.end() ? PortExecutionSessionPtr() : found->second;
}

ExecutionSession::ActorSessionContainer ExecutionSession::getActorExecutionSessions() const {
  std::lock_guard<std::mutex> lock(_actorSessionsMutex);
  return _actorSessions;
}

void ExecutionSession::pollHistory() {
  boost::shared_ptr<const std::vector<ActorExecutionSessionPtr>> sessions;
  {
    std::lock_guard<std::mutex> lock(_actorSessionsMutex);
    // Relaxed order is enough here, as the count is raised under this same mutex.
    const std::uint64_t generation = _actorsGeneration.load(std::memory_order_relaxed);
    if (!_polledSessions || _polledGeneration != generation) {
      // A new vector is filled rather than the old one changed, because another poll may still be
      // walking that one.
      const boost::shared_ptr<std::vector<ActorExecutionSessionPtr>> fresh(
          new std::vector<ActorExecutionSessionPtr>());
      fresh->reserve(_actorSessions.size());
      for (const auto& entry : _actorSessions) {
        fresh->push_back(entry.second);
      }
      _polledSessions = fresh;
      _polledGeneration = generation;
    }
    sessions = _polledSessions;
  }
  // Polled without the mutex: the observers the poll reaches may add or remove units.
  for (const ActorExecutionSessionPtr& session : *sessions) {
    session->pollHistory();
  }
}

// Goes by the variable's dynamic type. A null or other variable leaves the kind NONE, while a
// known kind can still come with a null session, for instance for a unit that is still pending.
ExecutionSession::VariableOwner ExecutionSession::ownerOf(const morlin::model::VariablePtr& variable) const {
  VariableOwner owner;
  if (boost::dynamic_pointer_cast<morlin::model::GlobalVariable>(variable)) {
    owner.kind = VariableOwner::GLOBAL;
    owner.global = _projectSession ? _projectSession->getGlobalVariableSession(variable)
                                   : morlin::sim::session::VariableSessionPtr();
  } else if (const auto connector = boost::dynamic_pointer_cast<Connector>(variable)) {
    owner.kind = connector->getDirection() == CONNECTOR_OUT ? VariableOwner::OUTPUT : VariableOwner::INPUT;
    owner.unit = getActorExecutionSession(connector->getActor());
  } else if (const auto state = boost::dynamic_pointer_cast<StateVariable>(variable)) {
    owner.kind = VariableOwner::STATE;
    owner.unit = getActorExecutionSession(state->getActor());
  }
  return owner;
}

// On false, `value` is left as the caller passed it. The empty name stands in for a null variable,
// whose kind is NONE, so it reaches no session.
bool ExecutionSession::read(const morlin::model::VariablePtr& variable, Variant& value) const {
  const VariableOwner owner = ownerOf(variable);
  const char* name = variable ? variable->getVarName().c_str() : "";
  switch (owner.kind) {
  case VariableOwner::GLOBAL:
    if (owner.global) {
      value = owner.global->read();
    }
    return static_cast<bool>(owner.global);
  case VariableOwner::INPUT:
  case VariableOwner::OUTPUT:
  case VariableOwner::STATE:
    if (owner.unit) {
      value = owner.unit->readByHost(owner.unitKind(), name);
    }
    return static_cast<bool>(owner.unit);
  default:
    return false;
  }
}

// Finds the owner as read does. A global is written through its own session and requests no unit's
// step here.
bool ExecutionSession::write(const morlin::model::VariablePtr& variable, const Variant& value) {
  const VariableOwner owner = ownerOf(variable);
  const char* name = variable ? variable->getVarName().c_str() : "";
  switch (owner.kind) {
  case VariableOwner::GLOBAL:
    if (owner.global) {
      owner.global->write(value);
    }
    return static_cast<bool>(owner.global);
  case VariableOwner::INPUT:
  case VariableOwner::OUTPUT:
  case VariableOwner::STATE:
    if (!owner.unit) {
      return false;
    }
    owner.unit->writeByHost(owner.unitKind(), name, value);
    // The unit fires on the next step to work with what was written.
    owner.unit->requestStep();
    return true;
  default:
    return false;
  }
}

void ExecutionSession::reset() {
  // Walks a copy, so the mutex is free while the units reset. Units still pending and sessions
  // already removed are not touched.
  for (const auto& entry : getActorExecutionSessions()) {
    entry.second->reset();
  }
  for (const auto& entry : _portSessions) {
    entry.second->reset(Variant());
    entry.second->restoreDelayCnts();
  }
  _stepDeadlines.reset();
}

void ExecutionSession::on_notify(const observer::DataRole& role, const observer::Observable* source,
                                 const Variant& value) {
  if (role == observer::GRAPH_ELEMENT_ADDED || role == observer::GRAPH_ELEMENT_REMOVED) {
    // The units work out their connections again before they next fire.
    ++_connectionsGeneration;
  }
  switch (role) {
  case observer::GRAPH_ELEMENT_ADDED: {
    bool isActor = false;
    // The same role reports units and connections; the flag tells whether the value holds a unit,
    // and otherwise it is taken as an edge.
    const ActorPtr actor = value.get<ActorPtr>(&isActor);
    if (isActor) {
      // Keeps a unit from being queued twice. One removed and added again before the next pass is
      // queued anew, since its old session has already left the maps.
      if (actor && !getActorExecutionSession(actor) &&
          std::find(_pendingActors.begin(), _pendingActors.end(), actor) == _pendingActors.end()) {
        _pendingActors.push_back(actor);
      }
    } else {
      connectionAdded(value.get<SDFGraph::EdgeInfo>());
    }
    break;
  }
  case observer::GRAPH_ELEMENT_REMOVED: {
    bool isActor = false;
    const ActorPtr actor = value.get<ActorPtr>(&isActor);
    if (isActor) {
      // A unit added and removed between two passes leaves the queue here, so its plug-in is never
      // loaded.
      _pendingActors.erase(std::remove(_pendingActors.begin(), _pendingActors.end(), actor),
                           _pendingActors.end());
      removeActorExecutionSession(actor);
    } else {
      connectionRemoved(value.get<SDFGraph::EdgeInfo>());
    }
    break;
  }
  case observer::GUI_DELEGATE_CHANGED:
    if (const Actor* actor = dynamic_cast<const Actor*>(source)) {
      // A unit's new delegate is answered by announcing the run on its diagram; a unit that
      // belongs to no diagram is passed over.
      if (Model* model = actor->getModel()) {
        announceSession(model);
      }
    }
    break;
  default:
    break;
  }
}

void ExecutionSession::connectionAdded(const SDFGraph::EdgeInfo& edge) {
  const ConnectorPtr& from = edge.getFromConnector();
  const SDFGraphPtr& graph = _model->getSDFGraph();
  if (!from || !edge.getEdgeId() || !graph->hasEdge(edge.getEdgeId())) {
    return;
  }
  // An output that already feeds a connection keeps its port, so the new connection joins the
  // existing buffer instead of getting one of its own.
  boost::shared_ptr<Port> port = _portMapping->portFromConnector(from);
  if (!port) {
    port = Port::create(from->getType(), 1);
  }
  _portMapping->addPortMapping(edge.getEdgeId(), from, port);
  // A producer added in this same edit has no session yet; its model value is its output then.
  const ActorExecutionSessionPtr producer = getActorExecutionSession(from->getActor());
  // Seeds the buffer if the port is new: an output now at 7 gives the new consumer 7 rather than
  // an empty value before the producer next fires.
  const Variant current = producer ? producer->readOutput(from->getVarName().c_str()) : from->read();
  addPortExecutionSession(port, edge.getEdgeId(), graph->getDelay(graph->getEdge(edge.getEdgeId())), current);
}

void ExecutionSession::connectionRemoved(const SDFGraph::EdgeInfo& edge) {
  const SDFedgeId& edgeId = edge.getEdgeId();
  // Looked up before the mapping entry is removed below, after which the edge no longer leads to
  // its port.
  const boost::shared_ptr<Port> port = _portMapping->portFromEdgeId(edgeId);
  const ConnectorPtr& to = edge.getToConnector();
  // The input, now unconnected, falls back to its model value instead of keeping the last one
  // received, and the consumer fires to work with it. This happens even when the edge had no port.
  if (to) {
    if (const ActorExecutionSessionPtr consumer = getActorExecutionSession(to->getActor())) {
      consumer->writeByHost(ActorExecutionSession::INPUT, to->getVarName().c_str(), to->read());
      consumer->requestStep();
    }
  }
  if (!port) {
    return;
  }
  // The edge's own entry goes in any case; the buffer goes with the port's last connection.
  _portMapping->removePortMapping(edgeId);
  _edgeBuffers.erase(edgeId.toUnsignedInt());
  const PortExecutionSessionPtr buffer = getPortExecutionSession(port);
  if (buffer) {
    buffer->removeConnection(edgeId);
  }
  const auto& mappings = _portMapping->portMappings();
  // With edges 4 and 9 on one port, removing 4 still finds the port under 9 and the buffer stays;
  // removing 9 then finds none and the buffer goes.
  const bool stillUsed = std::any_of(mappings.begin(), mappings.end(),
                                     [&port](const auto& entry) { return entry.second.second == port; });
  if (!stillUsed) {
    removePortExecutionSession(port);
  }
}

void ExecutionSession::announceSession(const observer::Observable* target) const {
  // Stays empty without a project session, and observers are then notified with that empty value.
  Variant session;
  if (_projectSession) {
    session = Variant(_projectSession->getPtr());
  }
  target->notify(observer::EXECUTION_SESSION_CHANGED, target, session);
}

} // namespace session
} // namespace sim
} // namespace sdf
} // namespace morlin
