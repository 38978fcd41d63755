#ifndef MORLIN_SDF_SIM_SESSION_ACTOREXECUTIONSESSION_H
#define MORLIN_SDF_SIM_SESSION_ACTOREXECUTIONSESSION_H

#include <atomic>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <boost/range/iterator_range.hpp>
#include <boost/shared_ptr.hpp>

#include "morlin/sdf/gen/session/PortMappingSession.h"
#include "morlin/sdf/model/Actor.h"
#include "morlin/sim/session/VariableSession.h"
#include "plugin/simulation/DeviceCallback.h"
#include "plugin/simulation/UnitCallback.h"
#include "plugin/simulation/UnitDelegate.h"
#include "tessil/thread/CacheLineAllocated.h"

namespace plugin {
namespace simulation {
class Unit;
}
} // namespace plugin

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
class PortExecutionSession;
class ActorExecutionSession;
typedef boost::shared_ptr<ActorExecutionSession> ActorExecutionSessionPtr;
// NEEDS: the run-time session of the unit's device instance
// (morlin::device::sim::session::DeviceExecutionSession) once device instances run; until then
// any device callback stands in for it.
typedef boost::shared_ptr<::plugin::simulation::DeviceCallback> DeviceSessionPtr;

/// The run-time side of one unit during a run: a value session per input, output and state
/// variable, reached by name through the callback that the unit's plug-in uses, and the decision
/// whether the unit fires in a step. Names the unit does not have never fail: reads give an empty
/// value and writes are dropped, each with a warning.
///
/// The step-requested flag is set from any thread (a value written from outside, the plug-in
/// asking for a step) and read and cleared on the execution thread.
class alignas(64) ActorExecutionSession : public ::plugin::simulation::UnitCallback,
                                          public util::CacheLineAllocated {
public:
  typedef tyk::core::variant::Variant Variant;

  /// A connected input as a firing takes it: its value session, its connection and that
  /// connection's buffer.
  struct InputLink {
    morlin::sim::session::VariableSession* session;
    SDFedgeId edgeId;
    PortExecutionSession* buffer;
  };
  /// A connected output and one buffer it passes its value on to. An output with several buffers
  /// has one link per buffer, side by side, in ascending edge-id order of its connections, a
  /// buffer shared by consecutive connections once.
  struct OutputLink {
    morlin::sim::session::VariableSession* session;
    PortExecutionSession* buffer;
  };
  /// The unit's connected inputs and outputs, each in the unit's definition order. A kind with one
  /// link keeps it here, in the session's first two cache lines beside the counts: a firing of a
  /// unit with one of each reads nothing else for its links. A kind with more keeps its links side
  /// by side in an array of the session's, and here where that array begins.
  class Links {
  public:
    /// The links of one kind, side by side.
    template <typename Link> using List = boost::iterator_range<const Link*>;
    Links() = default;
    Links(const Links&) = delete;
    Links& operator=(const Links&) = delete;

    List<InputLink> inputs() const { return _input.list(_inputCount); }
    List<OutputLink> outputs() const { return _output.list(_outputCount); }

  private:
    friend class ActorExecutionSession;
    /// One link in place, or where the spilled array of several begins.
    template <typename Link> union Slot {
      Link one;
      const Link* many;
      List<Link> list(std::uint32_t count) const {
        const Link* const begin = count > 1 ? many : &one;
        return {begin, begin + count};
      }
    };
    std::uint32_t _inputCount = 0;
    std::uint32_t _outputCount = 0;
    Slot<InputLink> _input{InputLink{}};
    Slot<OutputLink> _output{OutputLink{}};
  };

  /// A session without plug-in.
  static ActorExecutionSessionPtr create(const ActorPtr& unit, ExecutionSession* diagramSession,
                                         const DeviceSessionPtr& deviceSession);
  ~ActorExecutionSession() override;
  ActorExecutionSession(const ActorExecutionSession&) = delete;
  ActorExecutionSession& operator=(const ActorExecutionSession&) = delete;

  Variant readInput(const char* name) const override;
  void writeInput(const char* name, const Variant& value) override;
  Variant getInputProperty(const char* name, const char* property) const override;
  bool setInputProperty(const char* name, const char* property, const Variant& value) override;
  Variant readOutput(const char* name) const override;
  void writeOutput(const char* name, const Variant& value) override;
  Variant getOutputProperty(const char* name, const char* property) const override;
  bool setOutputProperty(const char* name, const char* property, const Variant& value) override;
  Variant readStateVariable(const char* name) const override;
  void writeStateVariable(const char* name, const Variant& value) override;
  Variant getStateVariableProperty(const char* name, const char* property) const override;
  bool setStateVariableProperty(const char* name, const char* property, const Variant& value) override;
  Variant readConfigVariable(const char* name) const override;
  void writeConfigVariable(const char* name, const Variant& value) override;
  Variant getConfigVariableProperty(const char* name, const char* property) const override;
  bool setConfigVariableProperty(const char* name, const char* property, const Variant& value) override;
  void beginTransaction(const QString& description) override;
  void endTransaction() override;
  void setValueChangedAsync() override;
  void registerInputBufferSize(const char* name, unsigned int size) override;
  void registerOutputBufferSize(const char* name, unsigned int size) override;
  void registerStateVariableBufferSize(const char* name, unsigned int size) override;
  void registerConfigVariableBufferSize(const char* name, unsigned int size) override;
  void deregisterInputBufferSize(const char* name, unsigned int size) override;
  void deregisterOutputBufferSize(const char* name, unsigned int size) override;
  void deregisterStateVariableBufferSize(const char* name, unsigned int size) override;
  void deregisterConfigVariableBufferSize(const char* name, unsigned int size) override;
  const char* basePath() const override;
  ::plugin::simulation::DeviceCallback* getDeviceCallback() const override;
  const char* getVariantName() const override;
  bool isGuiVisible() const override;
  ::plugin::simulation::RunInterruption* getRunInterruption() const override;
  void reportLine(const char* text, bool error) override;
  void reportMessage(const tyk::core::Message& message, bool error) override;
  /// Numbers for the unit's inputs, outputs and state variables, so that a firing reaches them
  /// without a look-up by name. A unit's variables are fixed when it is made (a unit with other
  /// ports is another unit, with a session of its own), so a number stays valid as long as the
  /// session; it carries the session's serial, so that the number of an ended session is refused
  /// by a later one made at the same address.
  ::plugin::simulation::VariableHandle bindVariable(::plugin::simulation::VariableKind kind,
                                                    const char* name) override;
  Variant readBound(::plugin::simulation::VariableHandle handle, bool& known) const override;
  bool writeBound(::plugin::simulation::VariableHandle handle, const Variant& value) override;

  /// The kinds of the unit's variables, numbered as the plug-in's (plugin::simulation::VariableKind).
  enum Kind { INPUT = 0, OUTPUT = 1, STATE = 2, CONFIG = 3 };
  /// The host's own reads and writes by name (the run's value channels, a removed connection's
  /// input): as the data operations, but not counted as the plug-in's.
  Variant readByHost(Kind kind, const char* name) const;
  void writeByHost(Kind kind, const char* name, const Variant& value);
  /// How often the plug-in read or wrote an input, output or state variable, or one of their
  /// properties, by its name rather than through a bound number: what a unit does at step rate
  /// leaves this count as it is once the unit has bound its variables.
  std::uint32_t accessesByName() const { return _accessesByName.load(std::memory_order_relaxed); }

protected:
  /// The session tree of the run this unit belongs to; null outside one.
  morlin::sim::session::ExecutionSession* runSession() const;

public:
  // The passes over the diagram call these on the execution thread; without plug-in they do nothing.
  virtual void start();
  /// The plug-in's unit object steps, with the unit marked as the run's busy one meanwhile.
  void step() { step(runSession(), _unit.get()); }
  /// The same for the step pass, which has the run and the unit at hand (a null run marks none
  /// busy): a firing then reads nothing of the session beyond its first two cache lines.
  void step(morlin::sim::session::ExecutionSession* run, const Actor* unit);
  virtual void stop();
  virtual void cleanup();
  /// Whether the unit fires now, as its session kind fixed (firing()): always; in every step,
  /// clearing a pending request; or after a requested step (the request is then cleared) or when
  /// an input changed, as a session without plug-in does. Decided without a virtual call: the
  /// step asks it of every unit.
  bool isStepRequired(const morlin::sdf::gen::session::PortMappingSession& mapping) {
    return isStepRequired(mapping, isStepExplicitlyRequested());
  }
  /// The same for a caller that has just read isStepExplicitlyRequested(): `requested` is what it
  /// read, and only a request seen there is taken now (one made since stays for the next step).
  bool isStepRequired(const morlin::sdf::gen::session::PortMappingSession& mapping, bool requested) {
    switch (_firing) {
    case FIRE_ALWAYS:
      return true;
    case FIRE_EVERY_CYCLE:
      takeStepRequest(requested);
      return true;
    default:
      return takeStepRequest(requested) || isInputModified(mapping);
    }
  }
  /// Whether an input's value differs, by change stamp, from the newest value in its connection's
  /// buffer; unconnected inputs do not count.
  bool isInputModified(const morlin::sdf::gen::session::PortMappingSession& mapping) const;
  /// The unit's connections with their value sessions and buffers, worked out once and again after
  /// the diagram's connections changed, so that a firing looks nothing up by name. Execution
  /// thread.
  const Links& links() const {
    const std::uint64_t generation = _connectionsGeneration->load();
    if (generation != _linksGeneration) {
      rebuildLinks();
      _linksGeneration = generation;
    }
    return _links;
  }

  /// Hints to the processor, some firings ahead of this unit's, to fetch what its firing reads:
  /// first the session itself, then, once that has arrived, the buffers, value sessions and the
  /// plug-in object its links and unit point to. A large diagram then waits on memory for several
  /// units at once instead of for one after the other. A hint never faults and changes nothing;
  /// the links are read as they are, stale or not. Execution thread.
  void prefetchSession() const {
    const char* const self = reinterpret_cast<const char*>(this);
    __builtin_prefetch(self);
    __builtin_prefetch(self + 64);
  }
  void prefetchLinked() const {
    for (const InputLink& input : _links.inputs()) {
      __builtin_prefetch(input.buffer);
      __builtin_prefetch(input.session);
    }
    for (const OutputLink& output : _links.outputs()) {
      __builtin_prefetch(output.buffer);
      __builtin_prefetch(output.session);
    }
    __builtin_prefetch(_steppedUnit);
  }

  /// Makes the unit fire in the next step.
  void requestStep() { _stepRequested.store(true); }
  bool isStepExplicitlyRequested() const { return _stepRequested.load(); }

  /// Polls every input, then every output, then every state variable, each in name order.
  void pollHistory();
  /// Every value session takes its model value again; the next step fires the unit.
  void reset();

  /// Null for a name the unit does not have.
  morlin::sim::session::VariableSessionPtr getInConnectorSession(const std::string& name) const;
  morlin::sim::session::VariableSessionPtr getOutConnectorSession(const std::string& name) const;
  morlin::sim::session::VariableSessionPtr getStateVariableSession(const std::string& name) const;

  const ActorPtr& getActor() const { return _unit; }
  /// Whether the unit is served by the engine as a global-variable reader or writer; decided once
  /// from the unit type when the session is built.
  bool isGlobalVariableReader() const { return _globalVariableRole == READER; }
  bool isGlobalVariableWriter() const { return _globalVariableRole == WRITER; }
  /// What the engine serves a global-variable reader or writer with, so that its firing looks
  /// nothing up by name: the unit's own value sessions of its ports (null for a port it lacks),
  /// found when the session is built, and the session of the global variable named like the unit,
  /// found by the engine and found again when model::GlobalVariable::bindingGeneration() moved.
  struct GlobalVariableBinding {
    /// The reader's output "value".
    morlin::sim::session::VariableSession* value = nullptr;
    /// The writer's inputs "new_value" and "write_enable".
    morlin::sim::session::VariableSession* newValue = nullptr;
    morlin::sim::session::VariableSession* writeEnable = nullptr;
    /// The binding generation `global` was found for; 0 for not yet.
    std::uint64_t generation = 0;
    /// Kept while bound: a variable removed during the run is let go at the next binding.
    morlin::sim::session::VariableSessionPtr global;
  };
  /// The binding of a global-variable reader or writer; null for any other unit.
  GlobalVariableBinding* globalVariableBinding() const { return _globalVariableBinding.get(); }
  /// True the first time only: a unit the engine cannot serve is reported once, not every step.
  bool firstSkipReport() { return !_skipReported.exchange(true); }

protected:
  ActorExecutionSession(const ActorPtr& unit, ExecutionSession* diagramSession,
                        const DeviceSessionPtr& deviceSession);

  /// How a session kind decides whether its unit fires, fixed when the session is built and kept
  /// beside what else every firing reads.
  enum Firing : std::uint8_t {
    /// When a step was requested or an input changed.
    FIRE_ON_CHANGE,
    /// In every step; a pending step request is cleared.
    FIRE_EVERY_CYCLE,
    /// In every step; a step request stays.
    FIRE_ALWAYS
  };
  Firing firing() const { return _firing; }
  void setFiring(Firing firing) { _firing = firing; }

  ::plugin::simulation::UnitDelegate& unitDelegate() { return _unitDelegate; }
  /// The step-requested flag, cleared when `requested` (the flag as the caller just read it) says
  /// it was set; whether it was. A request that another thread makes meanwhile counts for this
  /// step or stays for the next one.
  bool takeStepRequest(bool requested) { return requested && _stepRequested.exchange(false); }

  /// The plug-in's unit object that step() runs, null for none; set by the session kind that
  /// loads one and kept here, beside what else a firing reads.
  void setSteppedUnit(::plugin::simulation::Unit* unit) { _steppedUnit = unit; }
  ::plugin::simulation::Unit* steppedUnit() const { return _steppedUnit; }

private:
  enum GlobalVariableRole : std::uint8_t { NONE, READER, WRITER };

  /// The named session, or null after the warning about the access (a morlin::sdf::missing::Access;
  /// `property` names the property of a property's access). A plug-in's look-up is counted.
  morlin::sim::session::VariableSession* find(Kind kind, const char* name, int access,
                                              const char* property, bool byPlugin = true) const;
  morlin::sim::session::VariableSession* findForRead(Kind kind, const char* name) const;
  morlin::sim::session::VariableSession* findForWrite(Kind kind, const char* name) const;
  morlin::sim::session::VariableSession* findForProperty(Kind kind, const char* name, const char* property,
                                                         int access) const;
  /// The session of a registered length's name, or null (no warning).
  morlin::sim::session::VariableSession* registered(Kind kind, const char* name) const;
  /// The position of the name in the kind's index; -1 for none.
  std::ptrdiff_t positionOf(Kind kind, const char* name) const;
  /// The session a bound number stands for; null for a number of another session. A number is
  /// the session's serial and the index of the variable's entry in _names, 32 bits each; serials
  /// stay below 2^31, so numbers are never negative.
  morlin::sim::session::VariableSession* bound(::plugin::simulation::VariableHandle handle) const {
    if (static_cast<std::uint32_t>(handle >> 32) != _bindingSerial) {
      return nullptr;
    }
    const std::uint32_t index = static_cast<std::uint32_t>(handle);
    if (index < firstBoundCount) {
      return _firstBound[index];
    }
    return index < _boundCount ? _names.data()[index].second.get() : nullptr;
  }
  /// The sessions with their names: the inputs, then the outputs, then the state variables, each
  /// kind in name order, all side by side in one array, for look-ups by a plug-in's name without
  /// building a string and for bound numbers that reach a session in one step. A name is the
  /// variable's own, which lives as long as the variable and so as the session: a run has an
  /// index for every unit, and copies of the names would make it twice as large.
  typedef std::pair<const std::string*, morlin::sim::session::VariableSessionPtr> NameEntry;
  typedef std::vector<NameEntry> NameIndex;
  /// The kind's entries.
  const NameEntry* kindBegin(Kind kind) const { return _names.data() + _kindBegin[kind]; }
  const NameEntry* kindEnd(Kind kind) const { return _names.data() + _kindBegin[kind + 1]; }
  std::size_t kindSize(Kind kind) const { return _kindBegin[kind + 1] - _kindBegin[kind]; }
  /// The named session of the kind, or null.
  morlin::sim::session::VariableSessionPtr lookup(Kind kind, const std::string& name) const;
  void rebuildLinks() const;

  /// The links of a unit with more than one input or more than one output.
  struct SpilledLinks {
    std::vector<InputLink> inputs;
    std::vector<OutputLink> outputs;
  };
  /// How many of the first bound numbers reach their session without the name index: enough for
  /// a unit of two inputs and one output.
  static constexpr std::uint32_t firstBoundCount = 3;

  // What every firing reads comes first, in the session's first two cache lines (it starts on a
  // line of its own): the flags, the unit object and the delegate its plug-in calls back through,
  // the links and the sessions of the first bound numbers. The rest is read when a unit is looked
  // up by name or its run begins and ends.
  /// The diagram session's count of connection changes, read at every firing; a count that stays
  /// at 1 without a diagram session.
  const std::atomic<std::uint64_t>* _connectionsGeneration;
  ::plugin::simulation::Unit* _steppedUnit = nullptr;
  /// The diagram session's connection generation the links were worked out for; 0 for none yet.
  mutable std::uint64_t _linksGeneration = 0;
  std::atomic<bool> _stepRequested;
  Firing _firing = FIRE_ON_CHANGE;
  GlobalVariableRole _globalVariableRole;
  /// This session's part of its bound numbers: unique among the sessions of the process.
  std::uint32_t _bindingSerial;
  ::plugin::simulation::UnitDelegate _unitDelegate;
  /// The entries in _names, as _kindBegin[CONFIG] says, where a bound number is checked.
  std::uint32_t _boundCount = 0;
  mutable Links _links;
  /// The sessions of the first bound numbers (the first entries of _names); null past _boundCount.
  morlin::sim::session::VariableSession* _firstBound[firstBoundCount] = {nullptr, nullptr, nullptr};

  ExecutionSession* _diagramSession;
  /// Where each kind's entries begin in _names; the fourth is the end of the state variables.
  std::uint32_t _kindBegin[4] = {0, 0, 0, 0};
  std::atomic<bool> _skipReported;
  /// Counted where the plug-in has a name looked up (it may do so from threads of its own).
  mutable std::atomic<std::uint32_t> _accessesByName{0};
  std::unique_ptr<GlobalVariableBinding> _globalVariableBinding;

  NameIndex _names;
  DeviceSessionPtr _deviceSession;
  /// Made at the first call of basePath(): most runs never ask, and a run has a session per unit.
  mutable std::unique_ptr<std::string> _basePath;
  ActorPtr _unit;
  /// Made only for a unit with more than one link of a kind.
  mutable std::unique_ptr<SpilledLinks> _spilledLinks;
};

} // namespace session
} // namespace sim
} // namespace sdf
} // namespace morlin

#endif
