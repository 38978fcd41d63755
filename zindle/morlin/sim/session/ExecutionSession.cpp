/*
 * Holds the run-time sessions of a project's devices, global variables and diagrams, and keeps
 * them in step with edits made during a run. Project notifications arrive in on_notify(), which
 * adds or removes entries; the device cycle, history polls and value access look them up. The
 * containers are guarded by _mutex, and longer work runs on copies taken under it. Removed
 * sessions are parked, not released, so that users of such a copy can finish. create() must attach
 * the root after construction, and a derived class must detach it first in its destructor.
 */
#include "morlin/sim/session/ExecutionSession.h"

#include "morlin/sim/StepClock.h"

#include <algorithm>
#include <cerrno>
#include <ctime>

#include "morlin/device/model/DeviceInstance.h"
#include "morlin/device/sim/StopSimulator.h"
#include "morlin/model/GlobalVariable.h"
#include "morlin/sdf/model/Actor.h"
#include "morlin/sdf/model/Connector.h"
#include "morlin/sdf/model/Model.h"
#include "morlin/sdf/model/StateVariable.h"
#include "morlin/sdf/sim/session/ExecutionSession.h"
#include "morlin/sim/ExecutionState.h"
#include "tessil/Exception.h"
#include "tessil/Log.h"

namespace morlin {
namespace sim {
namespace session {

using tyk::core::variant::Variant;

namespace {

/// The root of a run that serves global variables only.
class GlobalVariablesSession : public ExecutionSession {
public:
  explicit GlobalVariablesSession(const model::ProjectPtr& project) : ExecutionSession(project) {}
  ~GlobalVariablesSession() override { detachFromProject(); }

  // This root builds no device or diagram sessions; adding one only answers what is already
  // entered, which is null for an unknown device.
  DeviceExecutionSessionPtr addDeviceExecutionSession(const DeviceInstancePtr& device) override {
    return getDeviceExecutionSession(device);
  }
  SDFSessionPtr addSDFSession(const SDFModelPtr& diagram) override { return getSDFSession(diagram); }
};

/// The diagram that holds a variable of one of its units; null for any other variable.
const sdf::Model* diagramOf(const model::VariablePtr& variable) {
  sdf::ActorPtr unit;
  if (const auto connector = boost::dynamic_pointer_cast<sdf::Connector>(variable)) {
    unit = connector->getActor();
  } else if (const auto state = boost::dynamic_pointer_cast<sdf::StateVariable>(variable)) {
    unit = state->getActor();
  }
  // A unit that belongs to no diagram answers null as well, so callers need one check for both
  // cases.
  return unit ? unit->getModel() : nullptr;
}

/// The diagram shared owner of a notification's source; null when the source is no diagram.
ExecutionSession::SDFModelPtr diagramFromSource(const observer::Observable* source) {
  const auto* diagram = dynamic_cast<const sdf::Model*>(source);
  // The notification carries a const source, while the shared owner comes from a non-const
  // getPtr(); the cast bridges only that.
  return diagram ? const_cast<sdf::Model*>(diagram)->getPtr() : ExecutionSession::SDFModelPtr();
}

/// The project's notifications that change the tree, in the order they are observed.
const observer::DataRole projectRoles[] = {observer::GLOBAL_VARIABLE_ADDED, observer::GLOBAL_VARIABLE_REMOVED,
                                           observer::DEVICE_ADDED,          observer::DEVICE_REMOVED,
                                           observer::PROGRAM_ADDED,         observer::PROGRAM_REMOVED};

} // namespace

ExecutionSessionPtr ExecutionSession::create(const model::ProjectPtr& project) {
  // Attaching is a separate step because it registers this object as an observer. From the
  // constructor, a notification could reach the root before the derived part with its add
  // overrides exists.
  const ExecutionSessionPtr session(new GlobalVariablesSession(project));
  session->attach();
  return session;
}

// The step list starts empty but not null, so the device cycle can dereference it without a check
// even when the project has no devices.
ExecutionSession::ExecutionSession(const model::ProjectPtr& project)
    : _project(project), _stepDevices(new std::vector<DeviceExecutionSessionPtr>()) {}

void ExecutionSession::attach() {
  if (!_project) {
    return;
  }
  // Observers are registered before the existing variables are walked, so a variable added in
  // between is not missed. If it comes through both ways, the second call finds the session of the
  // first and changes nothing.
  for (const observer::DataRole role : projectRoles) {
    _project->registerObserver(role, this);
  }
  for (auto it = _project->getGlobalVariablesBegin(); it != _project->getGlobalVariablesEnd(); ++it) {
    addGlobalVariableSession(model::Project::globalVariableFromIterator(it));
  }
}

ExecutionSession::~ExecutionSession() { detachFromProject(); }

bool ExecutionSession::sleepUntil(const util::XTime& deadline, const ExecutionState* state) {
  return StepClock::current().sleepUntilOrTerminated(deadline, state);
}

void ExecutionSession::detachFromProject() {
  // Once this returns, no notification of the project reaches the root any more: a derived class
  // calls it first, while the members its overrides use still exist.
  if (_detached) {
    return;
  }
  // The derived destructor and the base destructor both come here; the flag turns the second call
  // into a no-op.
  _detached = true;
  if (_project) {
    _project->deregisterObserverAllRoles(this);
  }
  std::vector<std::pair<DeviceInstancePtr, DeviceExecutionSessionPtr>> devices;
  SDFSessionContainer diagrams;
  {
    // Only the copying happens under the lock. The calls into devices and diagrams below run
    // without it, as on_notify() takes the same non-recursive mutex.
    std::lock_guard<std::mutex> lock(_mutex);
    devices = _deviceOrder;
    diagrams = _sdfSessions;
  }
  for (const auto& entry : devices) {
    entry.first->deregisterObserver(observer::GUI_DELEGATE_CHANGED, this);
  }
  for (const auto& entry : diagrams) {
    entry.second.first->deregisterObserver(observer::GUI_DELEGATE_CHANGED, this);
  }
}

// Parks an object in _retired, so it outlives its removal from the tree and whoever still works
// with it on another thread does not lose it. Callers must hold _mutex, since the list has no lock
// of its own. Null is ignored.
template <typename T> void ExecutionSession::retire(const boost::shared_ptr<T>& session) {
  if (session) {
    _retired.push_back(session);
  }
}

// Devices.

ExecutionSession::DeviceExecutionSessionPtr
ExecutionSession::getDeviceExecutionSession(const device::model::DeviceInstance* device) const {
  std::lock_guard<std::mutex> lock(_mutex);
  const auto found = _deviceSessions.find(device);
  return found == _deviceSessions.end() ? DeviceExecutionSessionPtr() : found->second.second;
}

// Enters a session built by the caller, and the first one entered for a device wins. A caller that
// comes second gets the existing session back and its own is parked, so callers must go on with
// the returned session, not with the one they passed. The lookup is written out here because
// getDeviceExecutionSession() would lock the mutex again.
ExecutionSession::DeviceExecutionSessionPtr
ExecutionSession::enterDeviceExecutionSession(const DeviceInstancePtr& device,
                                              const DeviceExecutionSessionPtr& session) {
  {
    std::lock_guard<std::mutex> lock(_mutex);
    const auto found = _deviceSessions.find(device.get());
    if (found != _deviceSessions.end()) {
      retire(session);
      return found->second.second;
    }
    _deviceSessions[device.get()] = std::make_pair(device, session);
    _deviceOrder.emplace_back(device, session);
    // The published list is replaced, not changed: a cycle that took the old pointer goes on over
    // an unchanged vector without holding the lock. The copy is paid for on an edit, not on each
    // step.
    auto steps = boost::make_shared<std::vector<DeviceExecutionSessionPtr>>(*_stepDevices);
    steps->push_back(session);
    _stepDevices = steps;
  }
  device->registerObserver(observer::GUI_DELEGATE_CHANGED, this);
  return session;
}

void ExecutionSession::removeDeviceExecutionSession(const DeviceInstancePtr& device) {
  if (!device) {
    return;
  }
  {
    std::lock_guard<std::mutex> lock(_mutex);
    const auto found = _deviceSessions.find(device.get());
    if (found == _deviceSessions.end()) {
      return;
    }
    // The instance is kept as well: its connection serves the session until the session goes.
    retire(found->second.second);
    retire(found->second.first);
    // While the devices run, a removed one still has to be stopped. It is queued here for the next
    // readDevices() or for endDeviceRun(), so that the editing thread does not stop it itself.
    // Outside a run there is nothing to stop.
    if (_devicesRunning) {
      _removedRunning.push_back(found->second.second);
    }
    _deviceSessions.erase(found);
    // The new list is rebuilt from _deviceOrder while the entry is erased, so both keep the same
    // order: of devices 1, 2, 3, removing 2 leaves 1, 3 in each.
    auto steps = boost::make_shared<std::vector<DeviceExecutionSessionPtr>>();
    for (auto it = _deviceOrder.begin(); it != _deviceOrder.end();) {
      if (it->first == device) {
        it = _deviceOrder.erase(it);
      } else {
        steps->push_back(it->second);
        ++it;
      }
    }
    _stepDevices = steps;
  }
  device->deregisterObserver(observer::GUI_DELEGATE_CHANGED, this);
}

std::vector<std::pair<ExecutionSession::DeviceInstancePtr, ExecutionSession::DeviceExecutionSessionPtr>>
ExecutionSession::getDeviceExecutionSessions() const {
  std::lock_guard<std::mutex> lock(_mutex);
  return _deviceOrder;
}

// Opens the device cycle of a step: devices removed since the last one are stopped first, then the
// current ones are read in device order. List and flag are taken under one lock, so they describe
// the same state of the tree.
void ExecutionSession::readDevices() {
  boost::shared_ptr<const std::vector<DeviceExecutionSessionPtr>> devices;
  bool removed;
  {
    std::lock_guard<std::mutex> lock(_mutex);
    devices = _stepDevices;
    removed = !_removedRunning.empty();
  }
  if (removed) {
    stopRemovedDevices();
  }
  for (const DeviceExecutionSessionPtr& device : *devices) {
    device->read();
  }
}

void ExecutionSession::writeDevices() {
  boost::shared_ptr<const std::vector<DeviceExecutionSessionPtr>> devices;
  {
    // The list is fetched anew, so a device added since the read is already written to in this
    // step, and one removed since then is left out.
    std::lock_guard<std::mutex> lock(_mutex);
    devices = _stepDevices;
  }
  for (const DeviceExecutionSessionPtr& device : *devices) {
    device->write();
  }
}

// Sets the running flag and hands out the devices under one lock. A device removed before this
// call is not in the list; one removed after it is queued for stopping. No device falls between
// the two.
std::vector<ExecutionSession::DeviceExecutionSessionPtr> ExecutionSession::beginDeviceRun() {
  std::lock_guard<std::mutex> lock(_mutex);
  _devicesRunning = true;
  return *_stepDevices;
}

void ExecutionSession::stopRemovedDevices() {
  std::vector<DeviceExecutionSessionPtr> removed;
  {
    std::lock_guard<std::mutex> lock(_mutex);
    // Swapping empties the queue in the same locked step, so each session is handed to one stop
    // only, and the stopping itself, which may take time, does not hold up the other users of the
    // tree.
    removed.swap(_removedRunning);
  }
  for (const DeviceExecutionSessionPtr& session : removed) {
    device::sim::StopSimulator::stopSession(*session);
  }
}

// Closes the run and answers what is left to stop: first the removed devices still queued, then
// the current ones. With one queued and two current devices the caller gets three sessions.
// Clearing the flag under the same lock means that a later removal queues nothing.
std::vector<ExecutionSession::DeviceExecutionSessionPtr> ExecutionSession::endDeviceRun() {
  std::lock_guard<std::mutex> lock(_mutex);
  std::vector<DeviceExecutionSessionPtr> sessions;
  sessions.swap(_removedRunning);
  sessions.insert(sessions.end(), _stepDevices->begin(), _stepDevices->end());
  _devicesRunning = false;
  return sessions;
}

// Global variables.

VariableSessionPtr ExecutionSession::addGlobalVariableSession(const model::VariablePtr& variable) {
  if (!variable) {
    return VariableSessionPtr();
  }
  std::lock_guard<std::mutex> lock(_mutex);
  // The reference points into the map, so filling it below also enters the session. A variable
  // that is already known keeps its session, and with it its value.
  VariableSessionPtr& session = _globalVariableSessions[variable];
  if (!session) {
    session = VariableSession::create(variable.get());
    // Announced only when a session was really made or removed, not on a repeated add.
    model::GlobalVariable::bindingsChanged();
  }
  return session;
}

void ExecutionSession::removeGlobalVariableSession(const model::VariablePtr& variable) {
  std::lock_guard<std::mutex> lock(_mutex);
  const auto found = _globalVariableSessions.find(variable);
  if (found == _globalVariableSessions.end()) {
    return;
  }
  // Parked before the erase, as the map may hold the last owner of the session.
  retire(found->second);
  _globalVariableSessions.erase(found);
  model::GlobalVariable::bindingsChanged();
}

VariableSessionPtr ExecutionSession::getGlobalVariableSession(const model::VariablePtr& variable) const {
  std::lock_guard<std::mutex> lock(_mutex);
  const auto found = _globalVariableSessions.find(variable);
  return found == _globalVariableSessions.end() ? VariableSessionPtr() : found->second;
}

// Diagrams.

ExecutionSession::SDFSessionPtr ExecutionSession::getSDFSession(const sdf::Model* diagram) const {
  std::lock_guard<std::mutex> lock(_mutex);
  const auto found = _sdfSessions.find(diagram);
  return found == _sdfSessions.end() ? SDFSessionPtr() : found->second.second;
}

ExecutionSession::SDFSessionPtr ExecutionSession::getSDFSession(const SDFModelPtr& diagram) const {
  return getSDFSession(diagram.get());
}

// Finds the session by way of the unit that owns the variable. A global variable belongs to no
// unit and gives null here, which read() and write() use to go on to the globals.
ExecutionSession::SDFSessionPtr ExecutionSession::getSDFSession(const model::VariablePtr& variable) const {
  const sdf::Model* diagram = diagramOf(variable);
  return diagram ? getSDFSession(diagram) : SDFSessionPtr();
}

// Follows the same rule as for devices: the first session of a diagram stays, a later one is
// parked, and the observer is registered only for the one that was entered.
ExecutionSession::SDFSessionPtr ExecutionSession::enterSDFSession(const SDFModelPtr& diagram,
                                                                  const SDFSessionPtr& session) {
  {
    std::lock_guard<std::mutex> lock(_mutex);
    const auto found = _sdfSessions.find(diagram.get());
    if (found != _sdfSessions.end()) {
      retire(session);
      return found->second.second;
    }
    _sdfSessions[diagram.get()] = std::make_pair(diagram, session);
  }
  diagram->registerObserver(observer::GUI_DELEGATE_CHANGED, this);
  return session;
}

void ExecutionSession::removeSDFSession(const SDFModelPtr& diagram) {
  {
    std::lock_guard<std::mutex> lock(_mutex);
    const auto found = _sdfSessions.find(diagram.get());
    if (found == _sdfSessions.end()) {
      return;
    }
    retire(found->second.second);
    _sdfSessions.erase(found);
  }
  diagram->deregisterObserver(observer::GUI_DELEGATE_CHANGED, this);
}

// The copies share ownership of diagram and session, so the caller can walk them without the lock
// while the tree is being edited.
std::vector<std::pair<ExecutionSession::SDFModelPtr, ExecutionSession::SDFSessionPtr>>
ExecutionSession::getSDFSessions() const {
  std::vector<std::pair<SDFModelPtr, SDFSessionPtr>> diagrams;
  std::lock_guard<std::mutex> lock(_mutex);
  diagrams.reserve(_sdfSessions.size());
  for (const auto& entry : _sdfSessions) {
    diagrams.push_back(entry.second);
  }
  return diagrams;
}

std::vector<sdf::sim::session::DiagramCycles> ExecutionSession::cycleFigures() const {
  std::vector<sdf::sim::session::DiagramCycles> figures;
  for (const auto& diagram : getSDFSessions()) {
    const sdf::sim::session::CycleFigures::Counts counts = diagram.second->getCycleFigures().counts();
    // Diagrams that have not made a step yet are left out, so an empty result means that no
    // diagram has run.
    if (counts.steps > 0 && diagram.first) {
      figures.push_back({diagram.first->getName().toStdString(), counts});
    }
  }
  // Sorted by name, so that the result does not depend on the order of the map.
  std::sort(figures.begin(), figures.end(),
            [](const sdf::sim::session::DiagramCycles& a, const sdf::sim::session::DiagramCycles& b) {
              return a.diagram < b.diagram;
            });
  return figures;
}

// Values.

void ExecutionSession::pollHistory() {
  std::vector<std::pair<DeviceInstancePtr, DeviceExecutionSessionPtr>> devices;
  std::vector<SDFSessionPtr> diagrams;
  // A global variable removed during the poll goes with its session only after the poll: the
  // session reaches its variable, so each is held here beside its session.
  std::vector<std::pair<model::VariablePtr, VariableSessionPtr>> globals;
  {
    // Everything to poll is copied in one locked pass, and the polls run afterwards without the
    // lock, so reads, writes and edits are not held up by a long poll.
    std::lock_guard<std::mutex> lock(_mutex);
    devices.reserve(_deviceSessions.size());
    for (const auto& entry : _deviceSessions) {
      devices.push_back(entry.second);
    }
    diagrams.reserve(_sdfSessions.size());
    for (const auto& entry : _sdfSessions) {
      diagrams.push_back(entry.second.second);
    }
    globals.reserve(_globalVariableSessions.size());
    for (const auto& entry : _globalVariableSessions) {
      globals.push_back(entry);
    }
  }
  for (const auto& device : devices) {
    device.second->pollHistory();
  }
  for (const SDFSessionPtr& diagram : diagrams) {
    diagram->pollHistory();
  }
  for (const auto& global : globals) {
    global.second->pollHistory();
  }
  // Sent after the last poll, so observers find the new entries of all sessions in place.
  notify(observer::HISTORY_POLLED, this, Variant());
}

bool ExecutionSession::read(const model::VariablePtr& variable, Variant& value,
                            const device::model::DeviceInstance* device) const {
  // A given device decides alone: if it has no session or does not know the variable, the answer
  // is false and no other place is tried. Without a device, the diagram of the variable's unit
  // comes first, then the global variables. On false from here, value has not been set by the
  // root.
  if (device) {
    const DeviceExecutionSessionPtr session = getDeviceExecutionSession(device);
    return session && session->read(variable.get(), value);
  }
  if (const SDFSessionPtr diagram = getSDFSession(variable)) {
    return diagram->read(variable, value);
  }
  if (boost::dynamic_pointer_cast<model::GlobalVariable>(variable)) {
    if (const VariableSessionPtr global = getGlobalVariableSession(variable)) {
      value = global->read();
      return true;
    }
  }
  return false;
}

bool ExecutionSession::write(const model::VariablePtr& variable, const Variant& value,
                             const device::model::DeviceInstance* device) {
  // Takes the same route as read(), so a value is written to the session it would be read from.
  if (device) {
    const DeviceExecutionSessionPtr session = getDeviceExecutionSession(device);
    return session && session->write(variable.get(), value);
  }
  if (const SDFSessionPtr diagram = getSDFSession(variable)) {
    return diagram->write(variable, value);
  }
  if (boost::dynamic_pointer_cast<model::GlobalVariable>(variable)) {
    if (const VariableSessionPtr global = getGlobalVariableSession(variable)) {
      global->write(value);
      return true;
    }
  }
  return false;
}

bool ExecutionSession::getProperty(const model::VariablePtr& variable, const std::string& name,
                                   Variant& value, const device::model::DeviceInstance*) const {
  // Properties live on the model's variable, not in a session, so the device plays no part. A null
  // variable yields an empty value.
  value = variable ? variable->getProperty(name) : Variant();
  return true;
}

bool ExecutionSession::setProperty(const model::VariablePtr& variable, const std::string& name,
                                   const Variant& value, const device::model::DeviceInstance*) {
  return variable ? variable->setProperty(name, value) : false;
}

// Edits of the project.

void ExecutionSession::setRunState(const ExecutionState* state) {
  // The exchange puts the new state in place and answers the old one in a single step, so the
  // observer is taken off exactly the state it was registered with. Null ends the connection to a
  // run. The request left over from an earlier run is cleared before the new state can raise one.
  const ExecutionState* old = _runState.exchange(state);
  if (old) {
    const_cast<ExecutionState*>(old)->deregisterObserver(observer::EXECUTION_STATE_CHANGED, this);
  }
  _interruption.reset();
  if (state) {
    const_cast<ExecutionState*>(state)->registerObserver(observer::EXECUTION_STATE_CHANGED, this);
    // A state that was terminated before the registration above sends no further notification for
    // it, so it is checked by hand. Checking after registering leaves no gap: a termination in
    // between is seen by at least one of the two.
    if (state->get() == ExecutionState::TERMINATED) {
      _interruption.request();
    }
  }
}

void ExecutionSession::on_notify(const observer::DataRole& role, const observer::Observable* source,
                                 const Variant& value) {
  switch (role) {
  case observer::EXECUTION_STATE_CHANGED:
    // On the terminating thread: units busy in a call that does not return are told to end it.
    if (value.get<ExecutionState::State_t>() == ExecutionState::TERMINATED) {
      _interruption.request();
    }
    break;
  // The program roles name the diagram as the source of the notification, while the device and
  // variable roles carry their object in the value. A program that is no diagram, such as a chart,
  // is passed over.
  case observer::PROGRAM_ADDED:
    if (const SDFModelPtr diagram = diagramFromSource(source)) {
      // The edit itself stands; only the run goes on without the new diagram.
      try {
        addSDFSession(diagram);
      } catch (const util::Exception& e) {
        tessil::Log::singleton() << tessil::Log::Error
                                 << TYK_MESSAGE("morlin::sim::session::ExecutionSession",
                                                "Failed to add program \"%1\" to the simulation: %2")
                                        .arg(diagram->getName().toStdString())
                                        .arg(util::Exception::reasonOf(e))
                                 << '\n';
      }
    }
    break;
  case observer::PROGRAM_REMOVED:
    if (const SDFModelPtr diagram = diagramFromSource(source)) {
      removeSDFSession(diagram);
    }
    break;
  case observer::DEVICE_ADDED:
    addDeviceExecutionSession(value.get<DeviceInstancePtr>());
    break;
  case observer::DEVICE_REMOVED:
    removeDeviceExecutionSession(value.get<DeviceInstancePtr>());
    break;
  case observer::GLOBAL_VARIABLE_ADDED:
    addGlobalVariableSession(value.get<model::GlobalVariablePtr>());
    break;
  case observer::GLOBAL_VARIABLE_REMOVED:
    removeGlobalVariableSession(value.get<model::GlobalVariablePtr>());
    break;
  case observer::GUI_DELEGATE_CHANGED:
    // A root that is being destroyed has no owner left to hand out.
    if (const ExecutionSessionPtr self = weak_from_this().lock()) {
      if (source) {
        // Sent in the name of the device or diagram whose delegate changed, so its own observers
        // receive this root and can connect the new delegate to the running session.
        source->notify(observer::EXECUTION_SESSION_CHANGED, source, Variant(self));
      }
    }
    break;
  default:
    break;
  }
}

std::string ExecutionSession::busyUnitName() const {
  // The pointer is loaded once, so the null check and the name refer to the same unit even if the
  // run moves on meanwhile. No busy unit gives an empty name.
  const sdf::Actor* unit = _busyUnit.load(std::memory_order_relaxed);
  return unit ? unit->getName().toStdString() : std::string();
}

} // namespace session
} // namespace sim
} // namespace morlin
