/*
 * Connects a unit's widget to whatever currently stands behind the unit: the unit itself when no
 * run is on, its execution session during a run, or the detached callback while it is out of its
 * diagram. Everything arrives through on_notify, which switches the callback, files values into
 * the bundle, or flushes the bundle to the widget. Notifications may come from other threads, so
 * the session, the diagram, the in-diagram flag and the bundle are handled under _mutex. Observers
 * are registered and deregistered outside that lock, on pointers copied or moved out first.
 */
#include "morlin/sdf/plugin/UnitDelegateImpl.h"

#include <mutex>
#include <utility>

#include <QMetaObject>
#include <QObject>

#include "morlin/model/Project.h"
#include "morlin/model/Variable.h"
#include "morlin/sdf/model/Actor.h"
#include "morlin/sdf/model/Connector.h"
#include "morlin/sdf/model/Model.h"
#include "morlin/sdf/model/StateVariable.h"
#include "morlin/sdf/sim/session/ActorExecutionSession.h"
#include "morlin/sdf/sim/session/ExecutionSession.h"
#include "morlin/sim/session/ExecutionSession.h"
#include "plugin/gui/PropertyBuffer.h"
#include "plugin/gui/UnitInterface.h"
#include "plugin/gui/VariableHistoryBuffer.h"

namespace morlin {
namespace sdf {
namespace plugin {

namespace {

using tyk::core::variant::Variant;
// The mutex is recursive, so a thread that already holds it may enter another locking method.
typedef std::lock_guard<boost::recursive_mutex> Lock;
typedef boost::shared_ptr<morlin::sim::session::ExecutionSession> ProjectSessionPtr;
// Payload of a VALUE_HISTORY notification: values first, property changes second. The type must
// match what the sender packs, since fileHistory drops anything that does not convert to it.
typedef std::pair<boost::shared_ptr<::plugin::gui::VariableHistoryBuffer>,
                  boost::shared_ptr<::plugin::gui::PropertyBuffer>>
    History;

// Constructor and destructor both loop over this table, so a role added here is registered and
// deregistered alike.
const observer::DataRole VariableRoles[] = {observer::VALUE_CHANGED, observer::VALUE_HISTORY,
                                            observer::PROPERTY_CHANGED, observer::TYPE_CHANGED};

// Wraps one value as a history of size 1, so that a value from the model can take the same path to
// the widget as a run's history.
boost::shared_ptr<::plugin::gui::VariableHistoryBuffer> single(const Variant& value) {
  const auto history = ::plugin::gui::VariableHistoryBuffer::create(1);
  history->insert(value);
  return history;
}

} // namespace

// Registers on the diagram, the unit and each of its variables, then announces itself. The
// announcement must come last: the answer can arrive during the call, and by then the observers
// have to be in place.
UnitDelegateImpl::UnitDelegateImpl(const boost::shared_ptr<Actor>& unit)
    : ::plugin::gui::UnitDelegate(unit.get(), nullptr), _a(unit), _detached(unit->getName().toStdString()) {
  observeDiagram();
  _a->registerObserver(observer::GRAPH_ELEMENT_ADDED, this);
  _a->registerObserver(observer::GRAPH_ELEMENT_REMOVED, this);
  // A unit put back during a run gets its new session announced on itself.
  _a->registerObserver(observer::EXECUTION_SESSION_CHANGED, this);
  // The variables are remembered in _variables, so the destructor deregisters from exactly those
  // registered here, whatever the unit's lists hold by then.
  for (auto it = _a->getInConnectorsBegin(); it != _a->getInConnectorsEnd(); ++it) {
    _variables.push_back(Actor::ConnectorContainer::connectorFromIterator(it));
  }
  for (auto it = _a->getOutConnectorsBegin(); it != _a->getOutConnectorsEnd(); ++it) {
    _variables.push_back(Actor::ConnectorContainer::connectorFromIterator(it));
  }
  for (auto it = _a->getStateVariablesBegin(); it != _a->getStateVariablesEnd(); ++it) {
    _variables.push_back(Actor::StateVariableContainer::stateVariableFromIterator(it));
  }
  for (const VariablePtr& variable : _variables) {
    for (const observer::DataRole role : VariableRoles) {
      variable->registerObserver(role, this);
    }
  }
  // While a program runs, the diagram's session answers at once with the running session.
  _a->notify(observer::GUI_DELEGATE_CHANGED, _a.get(), Variant(this));
}

UnitDelegateImpl::~UnitDelegateImpl() {
  // Other threads notify the delegate: it leaves everything before its members go.
  _a->deregisterObserver(observer::GRAPH_ELEMENT_ADDED, this);
  _a->deregisterObserver(observer::GRAPH_ELEMENT_REMOVED, this);
  _a->deregisterObserver(observer::EXECUTION_SESSION_CHANGED, this);
  for (const VariablePtr& variable : _variables) {
    for (const observer::DataRole role : VariableRoles) {
      variable->deregisterObserver(role, this);
    }
  }
  leaveDiagram();
  ProjectSessionPtr polled;
  {
    Lock lock(_mutex);
    // Moved out under the lock and deregistered after it, so _mutex is not held while calling into
    // the session.
    polled = std::move(_polledSession);
  }
  if (polled) {
    polled->deregisterObserver(observer::HISTORY_POLLED, this);
  }
}

::plugin::gui::ExecutionMode_t UnitDelegateImpl::executionMode() const {
  // A unit without a diagram, or a diagram without a project, counts as simulation. The project's
  // mode is converted by its number, so both enumerations must keep the same values.
  const Model* diagram = _a->getModel();
  const morlin::model::Project* project = diagram ? diagram->getProject() : nullptr;
  return project ? ::plugin::gui::ExecutionMode_t(project->executionMode()) : ::plugin::gui::SIMULATION;
}

// Returns a copy taken under the lock; the caller's pointer keeps the session alive even if the
// run's end resets the member meanwhile.
ProjectSessionPtr UnitDelegateImpl::projectSession() const {
  Lock lock(_mutex);
  return _projectSession;
}

// There is no separate flag: the unit is detached exactly when the callback in use is this
// object's own _detached.
bool UnitDelegateImpl::isDetached() const { return getSimCallback() == &_detached; }

// The diagram is kept in _diagram because the unit may later answer with another one or none, and
// leaveDiagram must still deregister from the one registered here. Without a diagram nothing
// changes.
void UnitDelegateImpl::observeDiagram() {
  Model* diagram = _a->getModel();
  if (!diagram) {
    return;
  }
  const boost::shared_ptr<Model> owner = diagram->getPtr();
  {
    Lock lock(_mutex);
    _diagram = owner;
  }
  owner->registerObserver(observer::EXECUTION_SESSION_CHANGED, this);
}

// Moving the pointer out empties _diagram, so a second call finds nothing and does nothing.
void UnitDelegateImpl::leaveDiagram() {
  boost::shared_ptr<Model> diagram;
  {
    Lock lock(_mutex);
    diagram = std::move(_diagram);
  }
  if (diagram) {
    diagram->deregisterObserver(observer::EXECUTION_SESSION_CHANGED, this);
  }
}

// Moves the HISTORY_POLLED registration from the old session to the new one; null just ends it.
// Being called again with the same session returns early, which avoids registering twice, as
// happens when unitAdded and then bindTo pass the same one.
void UnitDelegateImpl::observeSession(const ProjectSessionPtr& session) {
  ProjectSessionPtr previous;
  {
    Lock lock(_mutex);
    if (_polledSession == session) {
      return;
    }
    previous = _polledSession;
    _polledSession = session;
  }
  if (previous) {
    previous->deregisterObserver(observer::HISTORY_POLLED, this);
  }
  if (session) {
    session->registerObserver(observer::HISTORY_POLLED, this);
  }
}

// The name is refreshed before the switch, so warnings carry the unit's name as of now and not as
// of construction.
void UnitDelegateImpl::detach() {
  _detached.setUnitName(_a->getName().toStdString());
  setSimCallback(&_detached);
}

void UnitDelegateImpl::flushLocked() {
  Lock lock(_mutex);
  flush();
}

// Dispatches by role. Session news counts only from the unit or its present diagram, and added or
// removed elements only when both source and value are this unit. For variable roles a source that
// is no variable casts to null, which kindOf turns into "not ours".
void UnitDelegateImpl::on_notify(const observer::DataRole& role, const observer::Observable* source,
                                 const Variant& value) {
  switch (role) {
  case observer::EXECUTION_SESSION_CHANGED:
    if (source == _a.get() || source == _a->getModel()) {
      sessionAnnounced(value.get<ProjectSessionPtr>());
    }
    break;
  case observer::HISTORY_POLLED:
  // A poll means the run has filed its histories, so they are flushed together here and not one by
  // one in fileHistory.
  case observer::TYPE_CHANGED:
    flushLocked();
    break;
  case observer::VALUE_HISTORY:
    fileHistory(dynamic_cast<const morlin::model::Variable*>(source), value);
    break;
  case observer::VALUE_CHANGED:
  case observer::PROPERTY_CHANGED:
    fileModelValue(dynamic_cast<const morlin::model::Variable*>(source));
    break;
  case observer::GRAPH_ELEMENT_ADDED:
    if (source == _a.get() && value.get<boost::shared_ptr<Actor>>() == _a) {
      unitAdded();
    }
    break;
  case observer::GRAPH_ELEMENT_REMOVED:
    if (source == _a.get() && value.get<boost::shared_ptr<Actor>>() == _a) {
      unitRemoved();
    }
    break;
  default:
    break;
  }
}

// A session means that a run is on, null that it has ended. At the end the histories of the run
// are cleared, the widget is pointed back at the unit, and each variable with a registered depth
// is filed again with a single value.
void UnitDelegateImpl::sessionAnnounced(const ProjectSessionPtr& session) {
  if (session) {
    bool inDiagram = false;
    {
      Lock lock(_mutex);
      _projectSession = session;
      inDiagram = _inDiagram;
    }
    // Out of its diagram the unit only learns which run goes on; it is bound when put back.
    if (inDiagram) {
      bindTo(session);
    }
    return;
  }
  // Polling is given up before the bundle is cleared and without holding the lock.
  observeSession(ProjectSessionPtr());
  Lock lock(_mutex);
  _projectSession.reset();
  bundle().clear();
  if (!_inDiagram) {
    // Out of its diagram the unit stays detached after the run too.
    return;
  }
  setSimCallback(_a.get());
  if (!getInterface()) {
    return;
  }
  for (const auto& entry : inputDepths()) {
    bundle().addInputHistory(entry.first.c_str(), single(_a->readInput(entry.first.c_str())));
  }
  // Outputs are filed with an empty value; inputs and state variables are read back from the unit.
  for (const auto& entry : outputDepths()) {
    bundle().addOutputHistory(entry.first.c_str(), single(Variant()));
  }
  for (const auto& entry : stateVariableDepths()) {
    bundle().addStateVariableHistory(entry.first.c_str(), single(_a->readStateVariable(entry.first.c_str())));
  }
  // The run's end arrives on the execution thread, after the run's last poll: nothing else would
  // hand these values to the widget, so a flush is queued on the widget's own thread. The call
  // is dropped when the widget or this delegate goes first.
  if (auto* const widget = dynamic_cast<QObject*>(getInterface())) {
    const std::weak_ptr<int> alive = _alive;
    QMetaObject::invokeMethod(
        widget,
        [this, alive] {
          if (alive.lock()) {
            flushLocked();
          }
        },
        Qt::QueuedConnection);
  }
}

// Looks up the diagram's session and in it the unit's session; a missing link at any step leaves
// unitSession null and leads to detaching. The callback takes a plain pointer to the unit's
// session, so it has to be replaced when the run ends or the unit leaves, as sessionAnnounced and
// unitRemoved do.
void UnitDelegateImpl::bindTo(const ProjectSessionPtr& session) {
  const Model* diagram = _a->getModel();
  const auto diagramSession = diagram ? session->getSDFSession(diagram) : nullptr;
  const auto unitSession = diagramSession ? diagramSession->getActorExecutionSession(_a) : nullptr;
  if (!unitSession) {
    // Put back into its diagram before the run made its session: the session is announced on the
    // unit itself once it exists; until then the widget must not reach the stale one.
    detach();
    return;
  }
  setSimCallback(unitSession.get());
  observeSession(session);
}

// The flag is set first, so that a session announced from now on is bound and not merely
// remembered. If the unit came back into a different diagram, the observer moves over to that one.
void UnitDelegateImpl::unitAdded() {
  bool sameDiagram = false;
  {
    Lock lock(_mutex);
    _inDiagram = true;
    sameDiagram = _diagram && _diagram.get() == _a->getModel();
  }
  if (!sameDiagram) {
    leaveDiagram();
    observeDiagram();
  }
  // The run that goes on now, as the diagram announced it while the unit was out: a run that
  // ended meanwhile is forgotten, so the unit is not bound to (or detached by) its session.
  const ProjectSessionPtr session = projectSession();
  if (session) {
    // Done before bindTo because bindTo may detach and return without observing; polls are then
    // followed all the same.
    observeSession(session);
    // The run binds the unit's new session and announces it on the unit.
    bindTo(session);
    _a->notify(observer::GUI_DELEGATE_CHANGED, _a.get(), Variant(this));
  } else {
    // No run is on, so the widget talks to the unit directly again.
    setSimCallback(_a.get());
  }
}

// Clearing the flag first makes a session announced from here on only remembered. _projectSession
// is kept on purpose of unitAdded, which uses it to bind the unit again.
void UnitDelegateImpl::unitRemoved() {
  {
    Lock lock(_mutex);
    _inDiagram = false;
  }
  if (projectSession()) {
    observeSession(ProjectSessionPtr());
  }
  detach();
}

// Gives 0 for an input, 1 for an output, 2 for a state variable and -1 for anything else, null
// included. The name only finds the candidate; the pointers must match too. So an output "x" gives
// 1 even if an input is also called "x", and a variable "x" of another unit gives -1.
int UnitDelegateImpl::kindOf(const morlin::model::Variable* variable) const {
  if (!variable) {
    return -1;
  }
  const std::string& name = variable->getVarName();
  if (dynamic_cast<const Connector*>(variable)) {
    if (_a->getInConnector(name).get() == variable) {
      return 0;
    }
    if (_a->getOutConnector(name).get() == variable) {
      return 1;
    }
    return -1;
  }
  if (dynamic_cast<const StateVariable*>(variable)) {
    return _a->getStateVariable(name).get() == variable ? 2 : -1;
  }
  return -1;
}

// Files a run's history without flushing. A payload of another type, or one with either buffer
// missing, is dropped whole.
void UnitDelegateImpl::fileHistory(const morlin::model::Variable* variable, const Variant& value) {
  bool ok = false;
  const History history = value.get<History>(&ok);
  if (!ok || !history.first || !history.second) {
    return;
  }
  const int kind = kindOf(variable);
  if (kind < 0) {
    return;
  }
  const std::string& name = variable->getVarName();
  Lock lock(_mutex);
  // Only variables for which a depth is registered are filed; others would fill the bundle with
  // data nobody asked for.
  const DepthMap& registered = kind == 0 ? inputDepths() : kind == 1 ? outputDepths() : stateVariableDepths();
  if (!registered.count(name)) {
    return;
  }
  // Values and property changes are judged separately: a history with five values and no property
  // change files the values only.
  if (!history.first->empty()) {
    kind == 0   ? bundle().addInputHistory(name.c_str(), history.first)
    : kind == 1 ? bundle().addOutputHistory(name.c_str(), history.first)
                : bundle().addStateVariableHistory(name.c_str(), history.first);
  }
  if (!history.second->empty()) {
    kind == 0   ? bundle().addInputPropertyHistory(name.c_str(), history.second)
    : kind == 1 ? bundle().addOutputPropertyHistory(name.c_str(), history.second)
                : bundle().addStateVariablePropertyHistory(name.c_str(), history.second);
  }
}

// Files the variable's present value as a history of one, together with its full set of
// properties. If an input now reads 3, the bundle gets a buffer holding just 3. Without a widget
// interface nothing is filed.
void UnitDelegateImpl::fileModelValue(const morlin::model::Variable* variable) {
  const int kind = kindOf(variable);
  if (kind < 0) {
    return;
  }
  Lock lock(_mutex);
  if (!getInterface()) {
    return;
  }
  const std::string& name = variable->getVarName();
  const DepthMap& registered = kind == 0 ? inputDepths() : kind == 1 ? outputDepths() : stateVariableDepths();
  if (registered.count(name)) {
    const auto history = single(variable->read());
    const auto properties = variable->getProperties();
    if (kind == 0) {
      bundle().addInputHistory(name.c_str(), history);
      bundle().addInputPropertyHistory(name.c_str(), properties);
    } else if (kind == 1) {
      bundle().addOutputHistory(name.c_str(), history);
      bundle().addOutputPropertyHistory(name.c_str(), properties);
    } else {
      bundle().addStateVariableHistory(name.c_str(), history);
      bundle().addStateVariablePropertyHistory(name.c_str(), properties);
    }
  }
  // Flushed at once, without waiting for a poll, and also when the variable has no registered
  // depth.
  flush();
}

} // namespace plugin
} // namespace sdf
} // namespace morlin
