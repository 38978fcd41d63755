#include "morlin/sim/ExecutionState.h"

#include <mutex>

#include "morlin/sim/ExecutionTerminatedException.h"

namespace morlin {
namespace sim {

ExecutionState::ExecutionState(State_t state) : _state(state) {}

ExecutionState::~ExecutionState() {}

ExecutionState::State_t ExecutionState::get() const {
  std::lock_guard<boost::recursive_mutex> lock(_mutex);
  return _state;
}

void ExecutionState::set(State_t state) {
  std::lock_guard<boost::recursive_mutex> lock(_mutex);
  _state = state;
  if (state != SUSPENDED) {
    _condition.notify_one();
  }
  notify(observer::EXECUTION_STATE_CHANGED, this, tyk::core::variant::Variant(state));
}

void ExecutionState::eval() const {
  std::unique_lock<boost::recursive_mutex> lock(_mutex);
  // A wake-up that no set() caused finds the state still suspended and waits again.
  while (_state == SUSPENDED) {
    _condition.wait(lock);
  }
  if (_state == TERMINATED) {
    throw ExecutionTerminatedException();
  }
}

const char* ExecutionState::name(State_t state) {
  switch (state) {
  case RUNNING:
    return "running";
  case SUSPENDED:
    return "suspended";
  case TERMINATED:
    return "terminated";
  }
  return "unknown";
}

} // namespace sim
} // namespace morlin
