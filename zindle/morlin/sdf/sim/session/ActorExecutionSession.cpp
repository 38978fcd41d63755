/*
 * Holds the variables of one unit during a run and gives the unit's plug-in and the host access to
 * them. The constructor lays inputs, outputs and state variables in one array, sorted by name
 * within each kind, and lookups by name search that order. A plug-in may also turn a name into a
 * number once with bindVariable() and then read and write without a search. Separately,
 * rebuildLinks() pairs connected inputs and outputs with the diagram's connection buffers, and
 * isInputModified() compares along those pairs. Configuration variables have no entries, so their
 * operations find nothing.
 */
#include "morlin/sdf/sim/session/ActorExecutionSession.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include <boost/container/small_vector.hpp>

#include "morlin/sdf/model/ActorType.h"
#include "morlin/sdf/model/ActorTypeInfo.h"
#include "morlin/sdf/model/ActorTypeSpecialization.h"
#include "morlin/sdf/model/Connector.h"
#include "morlin/sdf/model/MissingVariable.h"
#include "morlin/sdf/model/StateVariable.h"
#include "morlin/sdf/sim/session/ExecutionSession.h"
#include "morlin/sim/BlockLines.h"
#include "morlin/sim/session/ExecutionSession.h"
#include "plugin/simulation/Unit.h"
#include "tessil/Log.h"

namespace morlin {
namespace sdf {
namespace sim {
namespace session {

using morlin::sim::session::VariableSession;
using morlin::sim::session::VariableSessionPtr;
typedef ActorExecutionSession::Variant Variant;

namespace {

using ::plugin::simulation::VariableHandle;

/// A bound number as bound() takes it apart: the serial above, the entry's index below.
constexpr int serialShift = 32;

// bindVariable() casts the plug-in's kind straight to Kind and indexes _kindBegin with it. If
// either side were renumbered, a name would be looked up among the variables of another kind.
static_assert(::plugin::simulation::INPUT_VARIABLE == 0 && ::plugin::simulation::OUTPUT_VARIABLE == 1 &&
                  ::plugin::simulation::STATE_VARIABLE == 2,
              "the plug-in's variable kinds are numbered like the session's");

/// The connection generation of a session without diagram session.
const std::atomic<std::uint64_t> noDiagram{1};

// Gives each new session a serial from 1 to 0x7fffffff. The top bit stays clear, so a bound
// number, with the serial in its upper half, is never negative and cannot be taken for the -1 that
// means "no such variable". Count 0 gives 1, count 0x7ffffffe gives 0x7fffffff, and count
// 0x7fffffff gives 1 again, so serials repeat only after more than two billion sessions. Relaxed
// order is enough because no other data is published through the counter.
std::uint32_t nextBindingSerial() {
  static std::atomic<std::uint32_t> serial{0};
  // 0 is never a serial: a number of zeros is no session's.
  return (serial.fetch_add(1, std::memory_order_relaxed) % 0x7fffffffU) + 1;
}

/// The links of one kind as they are worked out: one of them, the common case, without an
/// allocation, since every unit works its links out again after each change of the connections.
template <typename Link> using FoundLinks = boost::container::small_vector<Link, 1>;

/// Where a firing finds the links of one kind: the one link in the session's own slot, several in
/// the spilled array (there whenever there are several, which keeps its room for the next time).
template <typename Link, typename Slot>
void placeLinks(const FoundLinks<Link>& links, Slot& slot, std::uint32_t& count, std::vector<Link>* spilled) {
  // The count also tells which form the slot holds: above one it is a pointer to the array,
  // otherwise the link itself. Count and slot must therefore change together.
  count = static_cast<std::uint32_t>(links.size());
  if (links.size() > 1) {
    // Assigning may move the array's storage, so the pointer in the slot is taken afterwards, and
    // again at each rebuild.
    spilled->assign(links.begin(), links.end());
    slot.many = spilled->data();
  } else {
    // With no link, the slot is overwritten by an empty one, so no pointer to a buffer of a former
    // connection stays behind.
    slot.one = links.empty() ? Link{} : links.front();
  }
}

} // namespace

ActorExecutionSessionPtr ActorExecutionSession::create(const ActorPtr& unit, ExecutionSession* diagramSession,
                                                       const DeviceSessionPtr& deviceSession) {
  return ActorExecutionSessionPtr(new ActorExecutionSession(unit, diagramSession, deviceSession));
}

// A null diagramSession is allowed: the session then watches a generation that stays at 1 and gets
// no links. The step request starts out set, so the first firing does not depend on a changed
// input.
ActorExecutionSession::ActorExecutionSession(const ActorPtr& unit, ExecutionSession* diagramSession,
                                             const DeviceSessionPtr& deviceSession)
    : _connectionsGeneration(diagramSession ? &diagramSession->connectionsGenerationCounter() : &noDiagram),
      _stepRequested(true), _globalVariableRole(NONE), _bindingSerial(nextBindingSerial()),
      _unitDelegate(this), _diagramSession(diagramSession), _skipReported(false),
      _deviceSession(deviceSession), _unit(unit) {
  // A unit without a type keeps the role NONE and is treated like an ordinary unit, with no
  // global-variable binding.
  if (const ActorTypePtr type = unit->getActorType()) {
    _globalVariableRole = ActorType::isGlobalVariableReader(*type)   ? READER
                          : ActorType::isGlobalVariableWriter(*type) ? WRITER
                                                                     : NONE;
  }
  // A unit's variables have distinct names within each kind. A run has an index for every unit
  // of its program: each takes exactly its entries.
  _names.reserve(std::size_t(unit->getNumInConnectors()) + unit->getNumOutConnectors() +
                 unit->getNumStateVariables());
  for (auto it = unit->getInConnectorsBegin(); it != unit->getInConnectorsEnd(); ++it) {
    const ConnectorPtr& connector = Actor::ConnectorContainer::connectorFromIterator(it);
    // The entry keeps the address of the connector's own name, not a copy. The connector must
    // outlive this session and keep its name, or the sorted order and the searches below no longer
    // hold.
    _names.emplace_back(&connector->getVarName(), VariableSession::create(connector.get()));
  }
  // The kinds follow one another without gaps, so the start of one is the end of the kind before
  // it. With 2 inputs, 1 output and 3 state variables, OUTPUT starts at 2, STATE at 3 and CONFIG
  // at 6.
  _kindBegin[OUTPUT] = static_cast<std::uint32_t>(_names.size());
  for (auto it = unit->getOutConnectorsBegin(); it != unit->getOutConnectorsEnd(); ++it) {
    const ConnectorPtr& connector = Actor::ConnectorContainer::connectorFromIterator(it);
    _names.emplace_back(&connector->getVarName(), VariableSession::create(connector.get()));
  }
  _kindBegin[STATE] = static_cast<std::uint32_t>(_names.size());
  for (auto it = unit->getStateVariablesBegin(); it != unit->getStateVariablesEnd(); ++it) {
    const StateVariablePtr& variable = Actor::StateVariableContainer::stateVariableFromIterator(it);
    _names.emplace_back(&variable->getVarName(), VariableSession::create(variable.get()));
  }
  // Nothing is added for CONFIG; its start only closes the range of the state variables. That
  // makes it the number of entries, and so the limit for bound numbers.
  _kindBegin[CONFIG] = static_cast<std::uint32_t>(_names.size());
  _boundCount = _kindBegin[CONFIG];
  // Each kind is sorted within its own range, so the starts stay valid. This has to happen before
  // anything takes a position: bound numbers, _firstBound and the binary searches all rely on the
  // final order.
  for (const Kind kind : {INPUT, OUTPUT, STATE}) {
    std::sort(_names.begin() + _kindBegin[kind], _names.begin() + _kindBegin[kind + 1],
              [](const NameEntry& a, const NameEntry& b) { return *a.first < *b.first; });
  }
  // A firing reads the session up to the first bound numbers: they end within its first two
  // cache lines, so that a field added in front of them shows here rather than as a slower step.
  // The class is not of standard layout, which offsetof tolerates for plain data members.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
  static_assert(offsetof(ActorExecutionSession, _firstBound) + sizeof(_firstBound) <= 2 * Alignment,
                "what a firing reads of its session outgrew two cache lines");
#pragma GCC diagnostic pop
  // These are plain copies of the pointers that _names owns, at the same indexes as the bound
  // numbers. They stay valid because the entries are neither moved nor replaced after
  // construction. A unit with fewer variables fills only the first places.
  for (std::uint32_t i = 0; i < firstBoundCount && i < _boundCount; ++i) {
    _firstBound[i] = _names[i].second.get();
  }
  // The connectors are found once here instead of by name at each firing. registered() does not
  // warn, so a connector the unit lacks leaves a null pointer in the binding.
  if (_globalVariableRole != NONE) {
    _globalVariableBinding.reset(new GlobalVariableBinding);
    _globalVariableBinding->value = registered(OUTPUT, "value");
    _globalVariableBinding->newValue = registered(INPUT, "new_value");
    _globalVariableBinding->writeEnable = registered(INPUT, "write_enable");
  }
}

ActorExecutionSession::~ActorExecutionSession() {}

// The common path of accesses by name: a miss is logged, each time it happens, and gives null. The
// casts for the message need access and kind to be numbered as in the missing namespace.
VariableSession* ActorExecutionSession::find(Kind kind, const char* name, int access,
                                             const char* property, bool byPlugin) const {
  if (byPlugin && kind != CONFIG) {
    // Counted before the lookup, so a name that is not found counts as well. Configuration
    // variables are left out, as bindVariable() has no number to offer for them, and so are the
    // host's own accesses, which pass false for byPlugin.
    _accessesByName.fetch_add(1, std::memory_order_relaxed);
  }
  VariableSession* session = registered(kind, name);
  if (!session) {
    // The message is made only when it is needed: reads and writes run at step rate.
    tessil::Log::singleton() << tessil::Log::Warning
                             << missing::variable(static_cast<missing::Access>(access),
                                                  static_cast<missing::Kind>(kind), name,
                                                  _unit->getName().toStdString(), property)
                             << '\n';
  }
  return session;
}

VariableSession* ActorExecutionSession::findForRead(Kind kind, const char* name) const {
  return find(kind, name, missing::ReadFromAccess, nullptr);
}

VariableSession* ActorExecutionSession::findForWrite(Kind kind, const char* name) const {
  return find(kind, name, missing::WriteToAccess, nullptr);
}

VariableSession* ActorExecutionSession::findForProperty(Kind kind, const char* name, const char* property,
                                                        int access) const {
  // find() gets a null property only for plain reads and writes. An empty string keeps the message
  // for a property access distinct even when the caller gave no property name.
  return find(kind, name, access, property ? property : "");
}

Variant ActorExecutionSession::readByHost(Kind kind, const char* name) const {
  // Works like the plug-in's read but stays out of the count of accesses by name. A missing
  // variable gives an empty Variant after the warning.
  VariableSession* session = find(kind, name, missing::ReadFromAccess, nullptr, false);
  return session ? session->read() : Variant();
}

void ActorExecutionSession::writeByHost(Kind kind, const char* name, const Variant& value) {
  if (VariableSession* session = find(kind, name, missing::WriteToAccess, nullptr, false)) {
    session->write(value);
  }
}

// The silent lookup: null for an unknown name, with neither a warning nor a count. Callers for
// which a missing variable is normal use this one, the others go through find(). The pointer
// remains owned by _names.
VariableSession* ActorExecutionSession::registered(Kind kind, const char* name) const {
  const std::ptrdiff_t position = positionOf(kind, name);
  return position < 0 ? nullptr : kindBegin(kind)[position].second.get();
}

// Gives the position within the kind's own range, not within _names; a caller that needs the index
// over all kinds adds _kindBegin[kind]. The result is -1 for a null name, for CONFIG and for a
// name the unit does not have.
std::ptrdiff_t ActorExecutionSession::positionOf(Kind kind, const char* name) const {
  if (kind == CONFIG || !name) {
    return -1;
  }
  const NameEntry* const begin = kindBegin(kind);
  const NameEntry* const end = kindEnd(kind);
  const std::size_t size = kindSize(kind);
  // Units have a handful of variables of each kind, with short names: a scan that compares the
  // characters in place beats a search, and a call of strcmp per name, up to a few more.
  if (size <= 8) {
    for (std::size_t i = 0; i < size; ++i) {
      const char* a = begin[i].first->c_str();
      const char* b = name;
      // Stops at the first difference or at the end of both names. Testing *a also keeps the loop
      // from running past the terminator when the names are equal.
      while (*a == *b && *a) {
        ++a;
        ++b;
      }
      // Equal characters here mean that both names ended together. For "in" against "in1" the loop
      // stops at the terminator and '1', which differ, so a mere prefix is no match.
      if (*a == *b) {
        return static_cast<std::ptrdiff_t>(i);
      }
    }
    return -1;
  }
  const NameEntry* const found =
      std::lower_bound(begin, end, name, [](const NameEntry& entry, const char* key) {
        return std::strcmp(entry.first->c_str(), key) < 0;
      });
  // lower_bound gives the first name that is not less than the key, which may be a different name
  // or the end of the range. The end is tested first because it must not be dereferenced.
  return found != end && std::strcmp(found->first->c_str(), name) == 0 ? found - begin : -1;
}

// Turns a name into a number that readBound() and writeBound() accept, or gives -1, without a
// warning, when the unit has no such variable. The lower half is the index over all kinds, so the
// number alone identifies the variable. With serial 5, outputs starting at 2 and the name at
// position 1 among them, the index is 3 and the number is 5 * 2^32 + 3 = 21474836483.
VariableHandle ActorExecutionSession::bindVariable(::plugin::simulation::VariableKind kind,
                                                   const char* name) {
  // Configuration variables, and kinds beyond them, are refused before the value is used as an
  // index into _kindBegin.
  if (kind > ::plugin::simulation::STATE_VARIABLE) {
    return -1;
  }
  // The plug-in's kinds and this session's are numbered alike.
  const std::ptrdiff_t position = positionOf(static_cast<Kind>(kind), name);
  if (position < 0) {
    return -1;
  }
  // The kind's offsets take 32 bits, so the entry's index does too.
  return (VariableHandle(_bindingSerial) << serialShift) |
         VariableHandle(_kindBegin[kind] + static_cast<std::uint32_t>(position));
}

// `known` tells a variable whose value is empty from a number that is not bound here, since both
// return an empty Variant. Nothing is logged, so it is for the caller to react.
Variant ActorExecutionSession::readBound(VariableHandle handle, bool& known) const {
  VariableSession* session = bound(handle);
  known = session != nullptr;
  return session ? session->read() : Variant();
}

bool ActorExecutionSession::writeBound(VariableHandle handle, const Variant& value) {
  VariableSession* session = bound(handle);
  // False means that nothing was written. As in readBound(), the caller learns it from the result
  // alone.
  if (!session) {
    return false;
  }
  session->write(value);
  return true;
}

// Searches with the order the constructor set up and returns the owning pointer, where
// registered() returns a plain one. It is called with INPUT, OUTPUT and STATE only, the kinds that
// have entries.
VariableSessionPtr ActorExecutionSession::lookup(Kind kind, const std::string& name) const {
  const NameEntry* const end = kindEnd(kind);
  const NameEntry* const found =
      std::lower_bound(kindBegin(kind), end, name,
                       [](const NameEntry& entry, const std::string& key) { return *entry.first < key; });
  return found != end && *found->first == name ? found->second : VariableSessionPtr();
}

// The data operations, the same for inputs, outputs and state variables.
#define MORLIN_ACTOR_SESSION_DATA_OPERATIONS(Read, Write, GetProperty, SetProperty, KIND)                    \
  Variant ActorExecutionSession::Read(const char* name) const {                                              \
    VariableSession* session = findForRead(KIND, name);                                                      \
    return session ? session->read() : Variant();                                                            \
  }                                                                                                          \
  void ActorExecutionSession::Write(const char* name, const Variant& value) {                                \
    if (VariableSession* session = findForWrite(KIND, name)) {                                               \
      session->write(value);                                                                                 \
    }                                                                                                        \
  }                                                                                                          \
  Variant ActorExecutionSession::GetProperty(const char* name, const char* property) const {                 \
    VariableSession* session = findForProperty(KIND, name, property, missing::RetrievePropertyAccess);       \
    return session ? session->getProperty(property ? property : "") : Variant();                             \
  }                                                                                                          \
  bool ActorExecutionSession::SetProperty(const char* name, const char* property, const Variant& value) {    \
    VariableSession* session = findForProperty(KIND, name, property, missing::SetPropertyAccess);            \
    return session ? session->setProperty(property ? property : "", value) : false;                          \
  }

// Each use makes four operations that differ only in the kind they search. In the CONFIG set the
// lookup finds nothing: reads give an empty Variant, writes are dropped and setting a property
// returns false, each after a warning.
MORLIN_ACTOR_SESSION_DATA_OPERATIONS(readInput, writeInput, getInputProperty, setInputProperty, INPUT)
MORLIN_ACTOR_SESSION_DATA_OPERATIONS(readOutput, writeOutput, getOutputProperty, setOutputProperty, OUTPUT)
MORLIN_ACTOR_SESSION_DATA_OPERATIONS(readStateVariable, writeStateVariable, getStateVariableProperty,
                                     setStateVariableProperty, STATE)
MORLIN_ACTOR_SESSION_DATA_OPERATIONS(readConfigVariable, writeConfigVariable, getConfigVariableProperty,
                                     setConfigVariableProperty, CONFIG)
#undef MORLIN_ACTOR_SESSION_DATA_OPERATIONS

void ActorExecutionSession::beginTransaction(const QString&) {}

// Transactions have no effect in this class: a write goes to its variable at once, whether or not
// one was begun.
void ActorExecutionSession::endTransaction() {}

// Lets a unit ask for a step when something other than its inputs changed; otherwise it could wait
// until a connection brings a new value.
void ActorExecutionSession::setValueChangedAsync() { requestStep(); }

// History lengths; names the unit does not have are ignored silently.
#define MORLIN_ACTOR_SESSION_BUFFER_SIZES(Register, Deregister, KIND)                                        \
  void ActorExecutionSession::Register(const char* name, unsigned int size) {                                \
    if (VariableSession* session = registered(KIND, name)) {                                                 \
      session->registerBufferSize(size);                                                                     \
    }                                                                                                        \
  }                                                                                                          \
  void ActorExecutionSession::Deregister(const char* name, unsigned int size) {                              \
    if (VariableSession* session = registered(KIND, name)) {                                                 \
      session->deregisterBufferSize(size);                                                                   \
    }                                                                                                        \
  }

// In the CONFIG pair registered() returns null, so both methods do nothing.
MORLIN_ACTOR_SESSION_BUFFER_SIZES(registerInputBufferSize, deregisterInputBufferSize, INPUT)
MORLIN_ACTOR_SESSION_BUFFER_SIZES(registerOutputBufferSize, deregisterOutputBufferSize, OUTPUT)
MORLIN_ACTOR_SESSION_BUFFER_SIZES(registerStateVariableBufferSize, deregisterStateVariableBufferSize, STATE)
MORLIN_ACTOR_SESSION_BUFFER_SIZES(registerConfigVariableBufferSize, deregisterConfigVariableBufferSize,
                                  CONFIG)
#undef MORLIN_ACTOR_SESSION_BUFFER_SIZES

const char* ActorExecutionSession::basePath() const {
  // Any link from the unit to its plug-in's description may be absent: the specialization, its
  // type, the type's info or the plug-in info. The path is then an empty string, never null.
  const ActorTypeSpecializationPtr& specialization = _unit->getActorTypeSpecialization();
  const ActorTypePtr type = specialization ? specialization->getActorType() : ActorTypePtr();
  const boost::shared_ptr<ActorTypeInfo> info = type ? type->info() : boost::shared_ptr<ActorTypeInfo>();
  // The string object is made at the first call and kept, because the method hands out a pointer
  // into it and a local string would be gone on return.
  if (!_basePath) {
    _basePath.reset(new std::string);
  }
  *_basePath = info && info->getPluginInfo() ? info->getPluginInfo()->getPath().string() : std::string();
  // The pointer belongs to this session and is good only until the next call, which assigns the
  // string anew.
  return _basePath->c_str();
}

::plugin::simulation::DeviceCallback* ActorExecutionSession::getDeviceCallback() const {
  // The session keeps ownership; the result is null when it was created without a device session.
  return _deviceSession.get();
}

const char* ActorExecutionSession::getVariantName() const { return _unit->getVariantName(); }

bool ActorExecutionSession::isGuiVisible() const { return _unit->isGuiVisible(); }

morlin::sim::session::ExecutionSession* ActorExecutionSession::runSession() const {
  return _diagramSession ? _diagramSession->getExecutionSession() : nullptr;
}

::plugin::simulation::RunInterruption* ActorExecutionSession::getRunInterruption() const {
  // Without a diagram session, or outside a run, there is nothing to interrupt and the result is
  // null, so users of it have to check.
  morlin::sim::session::ExecutionSession* project = runSession();
  return project ? &project->runInterruption() : nullptr;
}

void ActorExecutionSession::reportLine(const char* text, bool error) {
  // A null text is logged as an empty line under the unit's name.
  morlin::sim::BlockLines::log(_unit->getName().toStdString(), text ? text : "", error);
}

void ActorExecutionSession::reportMessage(const tyk::core::Message& message, bool error) {
  morlin::sim::BlockLines::log(_unit->getName().toStdString(), message, error);
}

// This body, like those of stop() and cleanup(), is empty: the variables and the step request are
// left as they are. Bringing a unit back to its beginning is the work of reset().
void ActorExecutionSession::start() {}

void ActorExecutionSession::step(morlin::sim::session::ExecutionSession* run, const Actor* unit) {
  // Without a stepped unit there is nothing to run, and the unit is not marked busy either.
  if (_steppedUnit) {
    // Has to be a named local: it marks the unit busy in the run until the block ends, thus for
    // the whole of step(), even if that throws.
    morlin::sim::session::ExecutionSession::BusyUnit busy(run, unit);
    _steppedUnit->step();
  }
}

void ActorExecutionSession::stop() {}

void ActorExecutionSession::cleanup() {}

bool ActorExecutionSession::isInputModified(const morlin::sdf::gen::session::PortMappingSession&) const {
  // Only connected inputs have links, so an unconnected one never counts as modified. The first
  // difference settles the answer.
  for (const InputLink& input : links().inputs()) {
    // When the buffer can point to its newest value, the input's session is asked whether it
    // already has it. When it cannot but is not empty, the values themselves are compared: an
    // input at 3 with 4 on top is modified. An empty buffer brings nothing new and is passed over.
    if (const Variant* newest = input.buffer->newest()) {
      if (!input.session->isNewest(*newest)) {
        return true;
      }
    } else if (!input.buffer->isEmpty() && input.session->read() != input.buffer->top()) {
      return true;
    }
  }
  return false;
}

// Works the links out from the unit's connectors and replaces the old ones. They hold plain
// pointers to buffers of the diagram session, so they must be rebuilt after the connections
// change. Without a diagram session both lists stay empty, which clears the links. The method is
// const because the links are only a cache.
void ActorExecutionSession::rebuildLinks() const {
  FoundLinks<InputLink> inputs;
  FoundLinks<OutputLink> outputs;
  if (_diagramSession) {
    for (auto it = _unit->getInConnectorsBegin(); it != _unit->getInConnectorsEnd(); ++it) {
      const ConnectorPtr& connector = Actor::ConnectorContainer::connectorFromIterator(it);
      // An unconnected input gets no link, and the dereference of the first edge below needs at
      // least one edge.
      if (connector->getNumConnectedEdges() == 0) {
        continue;
      }
      // An input takes at most one connection.
      const SDFedgeId& edgeId = *connector->getConnectedEdgesBegin();
      PortExecutionSession* buffer = _diagramSession->getPortExecutionSession(edgeId);
      VariableSession* session = registered(INPUT, connector->getVarName().c_str());
      // A connection without a buffer, or a connector without a variable session, is left out, so
      // the links that are stored have both pointers set.
      if (buffer && session) {
        inputs.push_back(InputLink{session, edgeId, buffer});
      }
    }
    for (auto it = _unit->getOutConnectorsBegin(); it != _unit->getOutConnectorsEnd(); ++it) {
      const ConnectorPtr& connector = Actor::ConnectorContainer::connectorFromIterator(it);
      VariableSession* session = registered(OUTPUT, connector->getVarName().c_str());
      if (!session) {
        continue;
      }
      // Edges of one output may share a buffer, and a second link to it would push the same value
      // twice. Only the buffer linked last is compared, so equal ones have to be neighbours: edges
      // with buffers A, A, B give two links, A, B, A give three. It starts afresh for each
      // connector.
      PortExecutionSession* last = nullptr;
      for (auto edge = connector->getConnectedEdgesBegin(); edge != connector->getConnectedEdgesEnd();
           ++edge) {
        PortExecutionSession* buffer = _diagramSession->getPortExecutionSession(*edge);
        if (buffer && buffer != last) {
          outputs.push_back(OutputLink{session, buffer});
          last = buffer;
        }
      }
    }
  }
  // One link of a kind stays in the session; more go to the spilled arrays, made when first
  // needed and kept (a unit that had many connections tends to have them again).
  if ((inputs.size() > 1 || outputs.size() > 1) && !_spilledLinks) {
    // Both arrays are made together, even if just one kind needs its array.
    _spilledLinks.reset(new SpilledLinks);
  }
  // The null pointer is passed only while both kinds have at most one link, and placeLinks() does
  // not touch it then. With one input and three outputs, the input goes into its slot and the
  // outputs into the array.
  placeLinks(inputs, _links._input, _links._inputCount,
             _spilledLinks ? &_spilledLinks->inputs : nullptr);
  placeLinks(outputs, _links._output, _links._outputCount,
             _spilledLinks ? &_spilledLinks->outputs : nullptr);
}

// Covers the variables of all kinds, connected or not, since it walks the entries and not the
// links.
void ActorExecutionSession::pollHistory() {
  for (const NameEntry& entry : _names) {
    entry.second->pollHistory();
  }
}

void ActorExecutionSession::reset() {
  for (const NameEntry& entry : _names) {
    entry.second->reset();
  }
  // The reset variables may happen to match what the connections hold, so no input would look
  // modified; the request makes the unit step all the same.
  requestStep();
}

// The three getters return null for an unknown name, without a warning. The result shares
// ownership, so the variable's session can be held beyond the life of this one.
VariableSessionPtr ActorExecutionSession::getInConnectorSession(const std::string& name) const {
  return lookup(INPUT, name);
}

VariableSessionPtr ActorExecutionSession::getOutConnectorSession(const std::string& name) const {
  return lookup(OUTPUT, name);
}

VariableSessionPtr ActorExecutionSession::getStateVariableSession(const std::string& name) const {
  return lookup(STATE, name);
}

} // namespace session
} // namespace sim
} // namespace sdf
} // namespace morlin
