#include "morlin/sim/session/ExecutionSession.h"

namespace morlin {
namespace sim {
namespace session {

ExecutionSessionPtr ExecutionSession::create(const model::ProjectPtr& project) {
  return ExecutionSessionPtr(new ExecutionSession(project));
}

ExecutionSession::ExecutionSession(const model::ProjectPtr& project) : _project(project) {
  if (!_project) {
    return;
  }
  _project->registerObserver(observer::GLOBAL_VARIABLE_ADDED, this);
  _project->registerObserver(observer::GLOBAL_VARIABLE_REMOVED, this);
  for (auto it = _project->getGlobalVariablesBegin(); it != _project->getGlobalVariablesEnd(); ++it) {
    addGlobalVariableSession(model::Project::globalVariableFromIterator(it));
  }
}

ExecutionSession::~ExecutionSession() {
  if (_project) {
    _project->deregisterObserverAllRoles(this);
  }
}

VariableSessionPtr ExecutionSession::addGlobalVariableSession(const model::VariablePtr& variable) {
  if (!variable) {
    return VariableSessionPtr();
  }
  VariableSessionPtr& session = _globalVariableSessions[variable];
  if (!session) {
    session = VariableSession::create(variable.get());
  }
  return session;
}

void ExecutionSession::removeGlobalVariableSession(const model::VariablePtr& variable) {
  _globalVariableSessions.erase(variable);
}

VariableSessionPtr ExecutionSession::getGlobalVariableSession(const model::VariablePtr& variable) const {
  const auto found = _globalVariableSessions.find(variable);
  return found == _globalVariableSessions.end() ? VariableSessionPtr() : found->second;
}

ExecutionSession::DeviceSessionPtr
ExecutionSession::getDeviceExecutionSession(const device::model::DeviceInstance*) const {
  // NEEDS: the device instances' run-time sessions.
  return DeviceSessionPtr();
}

void ExecutionSession::on_notify(const observer::DataRole& role, const observer::Observable*,
                                 const tyk::core::variant::Variant& value) {
  switch (role) {
  case observer::GLOBAL_VARIABLE_ADDED:
    addGlobalVariableSession(value.get<model::GlobalVariablePtr>());
    break;
  case observer::GLOBAL_VARIABLE_REMOVED:
    removeGlobalVariableSession(value.get<model::GlobalVariablePtr>());
    break;
  default:
    break;
  }
}

} // namespace session
} // namespace sim
} // namespace morlin
