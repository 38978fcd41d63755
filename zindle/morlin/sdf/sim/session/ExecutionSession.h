#ifndef MORLIN_SDF_SIM_SESSION_EXECUTIONSESSION_H
#define MORLIN_SDF_SIM_SESSION_EXECUTIONSESSION_H

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <unordered_map>
#include <vector>

#include <boost/shared_ptr.hpp>

#include "morlin/model/Variable.h"
#include "morlin/observer/DataRole.h"
#include "morlin/sdf/gen/session/PortMappingSession.h"
#include "morlin/sdf/model/Actor.h"
#include "morlin/sdf/model/Model.h"
#include "morlin/sdf/model/SDFGraph.h"
#include "morlin/sdf/sched/Port.h"
#include "morlin/sdf/sim/session/ActorExecutionSession.h"
#include "morlin/sdf/sim/session/FiringPlan.h"
#include "morlin/sdf/sim/session/PortExecutionSession.h"
#include "morlin/sdf/sim/session/CycleFigures.h"
#include "morlin/sdf/sim/session/StepDeadlines.h"
#include "tessil/SharedForThisEnabled.h"
#include "tessil/thread/CacheLineArena.h"

namespace morlin {
namespace sim {
namespace session {
class ExecutionSession;
}
} // namespace sim
namespace sdf {
namespace sim {
namespace session {

class ExecutionSession;
typedef boost::shared_ptr<ExecutionSession> ExecutionSessionPtr;

/// The run-time state of one diagram: a unit session per unit, a buffer per port, and the port
/// mapping that tells which buffer serves which connection. The passes over the diagram fire units
/// through it; other threads read and write its values; it keeps itself in step with edits of the
/// diagram made while it runs.
///
/// Edits arrive on the editing thread under the diagram's exclusive lock, passes run on the
/// execution thread under its shared lock, so the two never interleave. The map of unit sessions
/// alone has a mutex of its own: the passes add the sessions of new units to it while front ends
/// read, write and poll through it. Whatever runs a unit's plug-in (creating, starting, stopping, cleaning
/// up) is left to the next pass on the execution thread: a plug-in may need locks that thread holds.
class ExecutionSession : public observer::Observable,
                         public observer::Observer,
                         public util::SharedForThisEnabled<ExecutionSession> {
public:
  typedef morlin::sim::session::ExecutionSession ProjectSession;
  typedef std::map<ActorPtr, ActorExecutionSessionPtr> ActorSessionContainer;
  typedef std::map<boost::shared_ptr<Port>, PortExecutionSessionPtr> PortSessionContainer;

  ~ExecutionSession() override;
  ExecutionSession(const ExecutionSession&) = delete;
  ExecutionSession& operator=(const ExecutionSession&) = delete;

  /// The unit's session, made (and its plug-in loaded) when it has none. Throws util::Exception when
  /// the unit's plug-in cannot be had.
  virtual ActorExecutionSessionPtr addActorExecutionSession(const ActorPtr& actor) = 0;
  /// Moves the unit's session to the removed ones, whose stop and clean-up are still due.
  void removeActorExecutionSession(const ActorPtr& actor);
  /// Stops and cleans up, in the order of removal, the sessions of units removed since the last
  /// call, and releases them.
  void deleteRemovedActors();
  /// Creates the sessions of units added since the last call and announces them; starts them when
  /// `start` is true. The passes call it on the execution thread before they visit units.
  void addPendingActors(bool start);
  /// Null when the unit has none.
  ActorExecutionSessionPtr getActorExecutionSession(const ActorPtr& actor) const;
  /// The same without sharing ownership, for the firing of a step.
  ActorExecutionSession* findActorExecutionSession(const Actor* actor) const {
    std::lock_guard<std::mutex> lock(_actorSessionsMutex);
    const auto found = _actorIndex.find(actor);
    return found == _actorIndex.end() ? nullptr : found->second.get();
  }
  /// A copy of the unit sessions as they are now.
  ActorSessionContainer getActorExecutionSessions() const;
  /// Changes whenever a unit session is entered or removed; never 0.
  std::uint64_t getActorsGeneration() const { return _actorsGeneration.load(std::memory_order_acquire); }
  /// The schedule laid out for the step pass with the sessions of the units, made again when the
  /// schedule or the set of unit sessions changed since the last call. Execution thread, under the
  /// diagram's shared lock.
  const FiringPlan& getFiringPlan(const boost::shared_ptr<SDFScheduleNode>& schedule);
  /// A plan of the schedule (or of part of it) made for this call only.
  FiringPlan makeFiringPlan(const boost::shared_ptr<SDFScheduleNode>& schedule) const;

  /// The port's buffer, made full of the initial value when the port has none yet (an existing one
  /// stays as it is), serving the connection with its own initial delay tokens.
  PortExecutionSessionPtr addPortExecutionSession(const boost::shared_ptr<Port>& port,
                                                  const SDFedgeId& edgeId, std::uint32_t delay,
                                                  const tyk::core::variant::Variant& initialValue);
  void removePortExecutionSession(const boost::shared_ptr<Port>& port);
  /// Null when the port has no buffer.
  PortExecutionSessionPtr getPortExecutionSession(const boost::shared_ptr<Port>& port) const;
  /// The buffer that serves the connection; null when none does.
  PortExecutionSession* getPortExecutionSession(const SDFedgeId& edgeId) const {
    const auto found = _edgeBuffers.find(edgeId.toUnsignedInt());
    return found == _edgeBuffers.end() ? nullptr : found->second;
  }

  const boost::shared_ptr<morlin::sdf::gen::session::PortMappingSession>& getPortMappingSession() const {
    return _portMapping;
  }
  ProjectSession* getExecutionSession() const { return _projectSession; }
  /// Changes whenever a connection or buffer is added or removed; never 0.
  std::uint64_t getConnectionsGeneration() const { return _connectionsGeneration.load(); }
  /// The same count itself, which the unit sessions read at every firing; it lives as long as
  /// this session.
  const std::atomic<std::uint64_t>& connectionsGenerationCounter() const { return _connectionsGeneration; }
  const ModelPtr& getModel() const { return _model; }

  /// Polls every unit session.
  void pollHistory();
  /// The run-time value of a global variable, connector or state variable; false for any other.
  bool read(const morlin::model::VariablePtr& variable, tyk::core::variant::Variant& value) const;
  /// Writes a global variable, connector or state variable; a unit written to fires in the next
  /// step. False for any other variable.
  bool write(const morlin::model::VariablePtr& variable, const tyk::core::variant::Variant& value);
  /// Every value takes its model value again, every unit fires in the next step, every buffer is
  /// full of the empty value and every connection has its initial delay tokens back.
  void reset();
  /// The deadlines of this diagram's steps; reset() forgets their grid.
  StepDeadlines& getStepDeadlines() { return _stepDeadlines; }
  /// How this diagram's steps kept their slices since the run began; reset() keeps them.
  CycleFigures& getCycleFigures() { return _cycleFigures; }
  const CycleFigures& getCycleFigures() const { return _cycleFigures; }

  /// Follows units and connections added to or removed from the running diagram.
  void on_notify(const observer::DataRole& role, const observer::Observable* source,
                 const tyk::core::variant::Variant& value) override;

protected:
  /// Maps the diagram's connections to buffers and observes its graph; a null diagram gives an
  /// empty session.
  ExecutionSession(const ModelPtr& model, ProjectSession* projectSession);
  /// Adds the session of every unit: in the schedule's firing order, then any others in the graph's
  /// vertex order.
  void addActorExecutionSessions();
  /// The unit's session; else the one `make` makes, entered and observed for the unit's GUI
  /// delegate.
  ActorExecutionSessionPtr
  findOrEnterActorExecutionSession(const ActorPtr& actor,
                                   const std::function<ActorExecutionSessionPtr()>& make);
  /// The device session of the unit's device instance.
  DeviceSessionPtr deviceSessionOf(const ActorPtr& actor) const;

private:
  /// Where a variable's run-time value lives.
  struct VariableOwner {
    enum Kind { NONE, GLOBAL, INPUT, OUTPUT, STATE } kind = NONE;
    morlin::sim::session::VariableSessionPtr global;
    ActorExecutionSessionPtr unit;
    /// The kind of the unit's variable, for a unit's INPUT, OUTPUT or STATE.
    ActorExecutionSession::Kind unitKind() const {
      return kind == INPUT    ? ActorExecutionSession::INPUT
             : kind == OUTPUT ? ActorExecutionSession::OUTPUT
                              : ActorExecutionSession::STATE;
    }
  };

  VariableOwner ownerOf(const morlin::model::VariablePtr& variable) const;
  void connectionAdded(const SDFGraph::EdgeInfo& edge);
  void connectionRemoved(const SDFGraph::EdgeInfo& edge);
  /// Announces the run's session on an observable, with itself as source.
  void announceSession(const observer::Observable* target) const;

  ModelPtr _model;
  ProjectSession* _projectSession;
  PortSessionContainer _portSessions;
  std::unordered_map<unsigned int, PortExecutionSession*> _edgeBuffers;
  boost::shared_ptr<morlin::sdf::gen::session::PortMappingSession> _portMapping;
  ActorSessionContainer _actorSessions;
  // The same sessions by address, for the look-up at every firing.
  std::unordered_map<const Actor*, ActorExecutionSessionPtr> _actorIndex;
  mutable std::mutex _actorSessionsMutex;
  std::vector<ActorExecutionSessionPtr> _removedActorSessions;
  std::vector<ActorPtr> _pendingActors;
  std::atomic<std::uint64_t> _connectionsGeneration{1};
  // Changed under the sessions' mutex, together with the map.
  std::atomic<std::uint64_t> _actorsGeneration{1};
  // The unit sessions in the map's order as the last poll saw them, made again when the
  // generation moved: a poll at a short interval does not copy the map of a large diagram.
  // Guarded by the sessions' mutex; a poll walks its own reference.
  boost::shared_ptr<const std::vector<ActorExecutionSessionPtr>> _polledSessions;
  std::uint64_t _polledGeneration = 0;
  FiringPlan _firingPlan;
  StepDeadlines _stepDeadlines;
  CycleFigures _cycleFigures;
  // Where the connection buffers, the unit sessions and their value sessions are laid out as they
  // are made at the start, in firing order; sessions of units added later come from the heap.
  util::CacheLineArena _arena;
};

} // namespace session
} // namespace sim
} // namespace sdf
} // namespace morlin

#endif
