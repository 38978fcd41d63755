/*
 * Carries out the state changes requested for a run, passes them on to observers and keeps the
 * run's first error. Each change goes into _state, whose notification comes back through
 * on_notify() and leaves again with this object as its source; the log line follows afterwards.
 * The state and the failure text have separate mutexes.
 */
#include "morlin/sim/Execution.h"

#include <mutex>

#include "tessil/Log.h"

namespace morlin {
namespace sim {

Execution::Execution(const model::ProjectPtr& project)
    : _state(ExecutionState::RUNNING), _project(project), _barrier(2) {
  if (_project) {
    registerObserver(observer::EXECUTION_SESSION_CHANGED, _project.get());
  }
  _state.registerObserver(observer::EXECUTION_STATE_CHANGED, this);
}

Execution::~Execution() { _state.deregisterObserver(observer::EXECUTION_STATE_CHANGED, this); }

void Execution::on_notify(const observer::DataRole& role, const observer::Observable*,
                          const tyk::core::variant::Variant& value) {
  if (role == observer::EXECUTION_STATE_CHANGED) {
    notify(observer::EXECUTION_STATE_CHANGED, this, value);
  }
}

void Execution::start() { change(ExecutionState::RUNNING); }

void Execution::suspend() { change(ExecutionState::SUSPENDED); }

void Execution::terminate() {
  {
    // Checked and set under the state's mutex, so that of two concurrent requests only one
    // announces the termination.
    std::lock_guard<boost::recursive_mutex> lock(_state._mutex);
    if (_state._state == ExecutionState::TERMINATED) {
      return;
    }
    // set() locks the same mutex again, which works only because it is recursive. Observers are
    // notified inside this block, while the log line is written after the lock is released.
    _state.set(ExecutionState::TERMINATED);
  }
  logChange(ExecutionState::TERMINATED);
}

void Execution::sync() { _barrier.wait(); }

std::string Execution::getFailure() const {
  std::lock_guard<std::mutex> lock(_failureMutex);
  return _failure;
}

void Execution::recordFailure(const std::string& text) {
  std::lock_guard<std::mutex> lock(_failureMutex);
  // An empty _failure means no error so far, so an error without text is stored as "unknown error"
  // to stay visible.
  if (_failure.empty()) {
    _failure = text.empty() ? std::string("unknown error") : text;
  }
}

void Execution::change(ExecutionState::State_t state) {
  _state.set(state);
  logChange(state);
}

void Execution::logChange(ExecutionState::State_t state) {
  tessil::Log::singleton() << tessil::Log::Verbose
                           << TYK_MESSAGE("morlin::sim::Execution", "Execution state changed to \"%1\"")
                                  .arg(ExecutionState::name(state))
                           << '\n';
}

} // namespace sim
} // namespace morlin
