#include "morlin/sim/ExecutionState.h"

#include <chrono>
#include <mutex>

#include "morlin/sim/ExecutionTerminatedException.h"

namespace morlin {
namespace sim {

namespace {

/// The monotonic-clock time point of an absolute deadline. Deadlines beyond a century are cut
/// there: nanoseconds since the clock's start would overflow otherwise.
std::chrono::steady_clock::time_point timePointOf(const util::XTime& deadline) {
  const std::int64_t century = 100LL * 365 * 24 * 3600;
  const std::int64_t seconds = deadline.getSec() < 0 ? 0 : deadline.getSec();
  if (seconds >= century) {
    return std::chrono::steady_clock::now() + std::chrono::seconds(century);
  }
  return std::chrono::steady_clock::time_point(std::chrono::seconds(seconds) +
                                               std::chrono::nanoseconds(deadline.getNanoSec()));
}

} // namespace

ExecutionState::ExecutionState(State_t state) : _state(state), _terminated(state == TERMINATED) {}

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
  {
    std::lock_guard<std::mutex> sleeping(_sleepMutex);
    _terminated = state == TERMINATED;
  }
  _sleepCondition.notify_all();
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

bool ExecutionState::sleepUntil(const util::XTime& deadline) const {
  const std::chrono::steady_clock::time_point until = timePointOf(deadline);
  std::unique_lock<std::mutex> lock(_sleepMutex);
  // Waits on the monotonic clock, so the absolute deadline holds whatever the system time does.
  return !_sleepCondition.wait_until(lock, until, [this] { return _terminated; });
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
