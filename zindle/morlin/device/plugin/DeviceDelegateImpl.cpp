/*
 * Collects the values and properties of one device's variables in a bundle and hands that bundle
 * to the attached widgets. Notifications enter through on_notify, which sorts them by role: a
 * model change makes the bridge read the variable afresh, a history polled during a run is taken
 * as it comes, and a change of session switches the widgets' callback between the device instance
 * and its run session. The observed variables and the table used to file their values change
 * together under one recursive mutex, which also covers filling and flushing the bundle.
 */
#include "morlin/device/plugin/DeviceDelegateImpl.h"

#include <mutex>
#include <utility>

#include "morlin/device/model/DeviceInstance.h"
#include "morlin/device/sim/session/DeviceExecutionSession.h"
#include "morlin/model/Variable.h"
#include "morlin/sim/session/ExecutionSession.h"
#include "plugin/gui/PropertyBuffer.h"
#include "plugin/gui/VariableHistoryBuffer.h"

namespace morlin {
namespace device {
namespace plugin {

namespace {

using tyk::core::variant::Variant;
typedef std::lock_guard<boost::recursive_mutex> Lock;
// A polled notification carries the value history first and the property history second;
// fileHistory takes it out of the Variant as exactly this type.
typedef std::pair<boost::shared_ptr<::plugin::gui::VariableHistoryBuffer>,
                  boost::shared_ptr<::plugin::gui::PropertyBuffer>>
    History;

// Registering and leaving both walk this list, so the two stay matched; a role added here also
// needs a case in on_notify, or it is ignored.
const observer::DataRole VariableRoles[] = {observer::VALUE_CHANGED, observer::VALUE_HISTORY,
                                            observer::PROPERTY_CHANGED};

} // namespace

// Registration comes before the request for a run in progress: the answer arrives as
// EXECUTION_SESSION_CHANGED and would be missed if the bridge were not observing yet.
DeviceDelegateImpl::DeviceDelegateImpl(const boost::shared_ptr<model::DeviceInstance>& instance)
    : ::plugin::gui::DeviceDelegate(instance.get(), nullptr), _instance(instance) {
  _instance->registerObserver(observer::EXECUTION_SESSION_CHANGED, this);
  followVariables();
  // A run in progress answers at once with its session, so a widget opened now joins the run.
  _instance->notify(observer::GUI_DELEGATE_CHANGED, _instance.get(), Variant(this));
}

DeviceDelegateImpl::~DeviceDelegateImpl() {
  // Other threads notify the bridge: it leaves everything before its members go.
  _instance->deregisterObserver(observer::EXECUTION_SESSION_CHANGED, this);
  // The copies are taken under the mutex and used after its release, so the bridge holds no lock
  // of its own while it deregisters. The instance was left first, so that no new session replaces
  // the one copied here.
  boost::shared_ptr<morlin::sim::session::ExecutionSession> session;
  std::set<VariablePtr> variables;
  {
    Lock lock(_mutex);
    session = _session;
    variables = _variables;
  }
  if (session) {
    session->deregisterObserver(observer::HISTORY_POLLED, this);
  }
  for (const VariablePtr& variable : variables) {
    leaveVariable(variable);
  }
}

boost::shared_ptr<morlin::sim::session::ExecutionSession> DeviceDelegateImpl::executionSession() const {
  Lock lock(_mutex);
  return _session;
}

std::set<DeviceDelegateImpl::VariablePtr> DeviceDelegateImpl::currentVariables() const {
  std::set<VariablePtr> variables;
  const model::DeviceInstance& instance = *_instance;
  for (auto it = instance.getInputsBegin(); it != instance.getInputsEnd(); ++it) {
    variables.insert(model::DeviceInstance::VariableContainer::variableFromIterator(it));
  }
  for (auto it = instance.getOutputsBegin(); it != instance.getOutputsEnd(); ++it) {
    variables.insert(model::DeviceInstance::VariableContainer::variableFromIterator(it));
  }
  for (auto it = instance.getStateVarsBegin(); it != instance.getStateVarsEnd(); ++it) {
    variables.insert(model::DeviceInstance::VariableContainer::variableFromIterator(it));
  }
  for (auto it = instance.getConfigVarsBegin(); it != instance.getConfigVarsEnd(); ++it) {
    variables.insert(model::DeviceInstance::VariableContainer::variableFromIterator(it));
  }
  // A null entry is dropped here, so the callers may dereference each element.
  variables.erase(VariablePtr());
  return variables;
}

// Compares the observed set with the instance's present one and touches only the difference. With
// {a, b} observed and {b, c} present, a is left, c is added, and b keeps its registration and its
// cached buffers. A renamed variable is still the same object, so it counts as unchanged and its
// new name is read at the next filing.
void DeviceDelegateImpl::followVariables() {
  const std::set<VariablePtr> now = currentVariables();
  std::set<VariablePtr> gone;
  std::set<VariablePtr> added;
  {
    Lock lock(_mutex);
    for (const VariablePtr& variable : _variables) {
      if (!now.count(variable)) {
        gone.insert(variable);
      }
    }
    for (const VariablePtr& variable : now) {
      if (!_variables.count(variable)) {
        added.insert(variable);
      }
    }
    _variables = now;
    // Entries go before their variables are left and come before the new ones are observed: a late
    // notification from a removed variable finds no entry and is dropped, and the first one from a
    // new variable finds its entry ready.
    for (const VariablePtr& variable : gone) {
      _followed.erase(static_cast<const observer::Observable*>(variable.get()));
    }
    for (const VariablePtr& variable : added) {
      // The key is the address of the Observable part, which is what on_notify receives as source;
      // it can differ from the address of the Variable. The two null buffers are made at the first
      // filing.
      _followed[static_cast<const observer::Observable*>(variable.get())] =
          Followed{variable.get(), kindOf(variable.get()), nullptr, nullptr};
    }
  }
  for (const VariablePtr& variable : gone) {
    leaveVariable(variable);
  }
  for (const VariablePtr& variable : added) {
    observeVariable(variable);
  }
}

void DeviceDelegateImpl::observeVariable(const VariablePtr& variable) {
  for (const observer::DataRole role : VariableRoles) {
    variable->registerObserver(role, this);
  }
}

void DeviceDelegateImpl::leaveVariable(const VariablePtr& variable) {
  for (const observer::DataRole role : VariableRoles) {
    variable->deregisterObserver(role, this);
  }
}

void DeviceDelegateImpl::flush() {
  Lock lock(_mutex);
  ::plugin::gui::DeviceDelegate::flush();
}

void DeviceDelegateImpl::connected() { ::plugin::gui::DeviceDelegate::connected(); }

void DeviceDelegateImpl::disconnected() { ::plugin::gui::DeviceDelegate::disconnected(); }

void DeviceDelegateImpl::messageReceived(::plugin::plugin::DataRole role, const Variant& value) {
  ::plugin::gui::DeviceDelegate::messageReceived(role, value);
}

void DeviceDelegateImpl::translate() { ::plugin::gui::DeviceDelegate::translate(); }

void DeviceDelegateImpl::on_notify(const observer::DataRole& role, const observer::Observable* source,
                                   const Variant& value) {
  switch (role) {
  case observer::VALUE_CHANGED:
  case observer::PROPERTY_CHANGED:
    // The value sent along is not used: fileModelValue reads the variable itself under the mutex.
    fileModelValue(source, role == observer::PROPERTY_CHANGED);
    break;
  case observer::EXECUTION_SESSION_CHANGED:
    if (source == _instance.get()) {
      sessionChanged(value.get<boost::shared_ptr<morlin::sim::session::ExecutionSession>>());
    }
    break;
  case observer::HISTORY_POLLED:
    flush();
    break;
  case observer::VALUE_HISTORY:
    fileHistory(source, value);
    break;
  default:
    break;
  }
}

// A session means that a run has begun, null that it has ended. At the end the callback returns to
// the instance and the bundle is filled anew: an empty value for each input and output, the
// model's value for each state variable.
void DeviceDelegateImpl::sessionChanged(
    const boost::shared_ptr<morlin::sim::session::ExecutionSession>& session) {
  if (session) {
    const auto deviceSession = session->getDeviceExecutionSession(_instance.get());
    if (!deviceSession) {
      // A device without run-time plug-in takes no part in the run: the widget stays on the model.
      return;
    }
    boost::shared_ptr<morlin::sim::session::ExecutionSession> previous;
    {
      Lock lock(_mutex);
      previous = _session;
      _session = session;
    }
    if (previous && previous != session) {
      previous->deregisterObserver(observer::HISTORY_POLLED, this);
    }
    setSimCallback(deviceSession.get());
    session->registerObserver(observer::HISTORY_POLLED, this);
    return;
  }
  Lock lock(_mutex);
  const boost::shared_ptr<morlin::sim::session::ExecutionSession> previous = std::move(_session);
  _session.reset();
  if (previous) {
    previous->deregisterObserver(observer::HISTORY_POLLED, this);
  }
  // Clearing has to come before the refill below, which it would otherwise wipe out; histories of
  // the ended run that were not flushed are dropped.
  bundle().clear();
  setSimCallback(_instance.get());
  // Tested only after the callback is back on the instance, so that a bridge without widgets
  // returns to the model too.
  if (numInterfaces() == 0) {
    return;
  }
  auto single = [](const Variant& value) {
    const auto history = ::plugin::gui::VariableHistoryBuffer::create(1);
    history->insert(value);
    return history;
  };
  for (const auto& entry : inputDepths()) {
    bundle().addInputHistory(entry.first.c_str(), single(Variant()));
  }
  for (const auto& entry : outputDepths()) {
    bundle().addOutputHistory(entry.first.c_str(), single(Variant()));
  }
  for (const auto& entry : stateVariableDepths()) {
    bundle().addStateVariableHistory(entry.first.c_str(),
                                     single(_instance->readStateVariable(entry.first.c_str())));
  }
}

// A name alone does not settle the kind, so the pointers are compared. If an input and a state
// variable are both called "x", the state variable does not match the object from getInput, and
// the search goes on until getStateVar returns the variable itself.
int DeviceDelegateImpl::kindOf(const morlin::model::Variable* variable) const {
  // By name: a look-up of the variable's own owner would cost an atomic hand-out per value.
  const std::string& name = variable->getVarName();
  if (_instance->getInput(name).get() == variable) {
    return model::DeviceInstance::INPUT;
  }
  if (_instance->getOutput(name).get() == variable) {
    return model::DeviceInstance::OUTPUT;
  }
  if (_instance->getStateVar(name).get() == variable) {
    return model::DeviceInstance::STATE_VAR;
  }
  if (_instance->getConfigVar(name).get() == variable) {
    return model::DeviceInstance::CONFIG_VAR;
  }
  return -1;
}

void DeviceDelegateImpl::fileModelValue(const observer::Observable* source, bool propertiesChanged) {
  Lock lock(_mutex);
  if (numInterfaces() == 0) {
    return;
  }
  const auto followed = _followed.find(source);
  if (followed == _followed.end()) {
    return;
  }
  const morlin::model::Variable* const variable = followed->second.variable;
  // A history still held elsewhere (by the bundle, before its flush, or by a widget) stays as it
  // is; the new value goes into a buffer of its own.
  boost::shared_ptr<::plugin::gui::VariableHistoryBuffer>& history = followed->second.history;
  // The reference adds nothing to the count, so 1 means that only the table entry holds the buffer
  // and it can be filled again. A copied pointer here would raise the count to 2 and force a new
  // buffer on every write.
  if (!history || history.use_count() != 1) {
    history = ::plugin::gui::VariableHistoryBuffer::create(1);
  }
  history->insert(variable->read());
  // Read under the mutex: a property change stores its value before it notifies, so a buffer built
  // before the change is replaced by the one its notification builds.
  if (propertiesChanged || !followed->second.properties) {
    followed->second.properties = variable->getProperties();
  }
  const boost::shared_ptr<::plugin::gui::PropertyBuffer>& properties = followed->second.properties;
  const char* name = variable->getVarName().c_str();
  const int kind = followed->second.kind;
  if (kind == model::DeviceInstance::INPUT) {
    bundle().addInputHistory(name, history);
    bundle().addInputPropertyHistory(name, properties);
  } else if (kind == model::DeviceInstance::OUTPUT) {
    bundle().addOutputHistory(name, history);
    bundle().addOutputPropertyHistory(name, properties);
  } else if (kind == model::DeviceInstance::STATE_VAR) {
    bundle().addStateVariableHistory(name, history);
    bundle().addStateVariablePropertyHistory(name, properties);
  } else if (kind == model::DeviceInstance::CONFIG_VAR) {
    bundle().addConfigVariableHistory(name, history);
    bundle().addConfigVariablePropertyHistory(name, properties);
  }
}

void DeviceDelegateImpl::fileHistory(const observer::Observable* source, const Variant& value) {
  bool ok = false;
  const History history = value.get<History>(&ok);
  // A payload of another type, or one with either history null, is ignored, since both pointers
  // are dereferenced below.
  if (!ok || !history.first || !history.second) {
    return;
  }
  Lock lock(_mutex);
  const auto followed = _followed.find(source);
  if (followed == _followed.end()) {
    return;
  }
  const char* name = followed->second.variable->getVarName().c_str();
  // Each half is filed separately: when a poll brought values but no property change, only the
  // value history goes into the bundle.
  const bool values = !history.first->empty();
  const bool properties = !history.second->empty();
  // Configuration variables have no branch: the device session's pollHistory skips them, and a
  // plug-in's write by name goes to the model instead.
  const int kind = followed->second.kind;
  if (kind == model::DeviceInstance::INPUT) {
    if (values) {
      bundle().addInputHistory(name, history.first);
    }
    if (properties) {
      bundle().addInputPropertyHistory(name, history.second);
    }
  } else if (kind == model::DeviceInstance::OUTPUT) {
    if (values) {
      bundle().addOutputHistory(name, history.first);
    }
    if (properties) {
      bundle().addOutputPropertyHistory(name, history.second);
    }
  } else if (kind == model::DeviceInstance::STATE_VAR) {
    if (values) {
      bundle().addStateVariableHistory(name, history.first);
    }
    if (properties) {
      bundle().addStateVariablePropertyHistory(name, history.second);
    }
  }
}

} // namespace plugin
} // namespace device
} // namespace morlin
