#ifndef MORLIN_SIM_EXECUTIONSTATE_H
#define MORLIN_SIM_EXECUTIONSTATE_H

#include <condition_variable>
#include <cstdint>
#include <mutex>

#include <boost/thread/condition_variable.hpp>
#include <boost/thread/recursive_mutex.hpp>

#include "morlin/observer/DataRole.h"
#include "tessil/thread/XTime.h"

namespace morlin {
namespace sim {

class Execution;

/// The run state of one execution: the only channel through which other threads steer a running
/// program. Front ends set it; the execution thread evaluates it after every unit of work and goes
/// on, waits while suspended, or unwinds when terminated.
///
/// Every set() notifies EXECUTION_STATE_CHANGED with the new State_t, also when nothing changed,
/// on the calling thread while the state's mutex is held: observers must not wait for the
/// execution thread.
class ExecutionState : public observer::Observable {
public:
  enum State_t : std::int32_t { RUNNING = 0, SUSPENDED = 1, TERMINATED = 2 };

  explicit ExecutionState(State_t state);
  ~ExecutionState() override;
  ExecutionState(const ExecutionState&) = delete;
  ExecutionState& operator=(const ExecutionState&) = delete;

  State_t get() const;
  /// Stores the state; RUNNING and TERMINATED wake the execution thread waiting in eval().
  void set(State_t state);
  /// Returns at once while running, waits while suspended and throws ExecutionTerminatedException
  /// once terminated (also when the termination ends a wait).
  void eval() const;
  /// Sleeps until `deadline`, an absolute point of the monotonic clock (util::XTime::steadyNow()),
  /// or until the state becomes TERMINATED, whichever comes first; answers false when the
  /// termination ended the sleep. A suspension does not end it.
  bool sleepUntil(const util::XTime& deadline) const;

  /// "running", "suspended" or "terminated".
  static const char* name(State_t state);

private:
  friend class Execution;

  State_t _state;
  mutable boost::recursive_mutex _mutex;
  mutable boost::condition_variable_any _condition;
  /// Wakes a step sleeping until its deadline; `_terminated` mirrors the state under its mutex.
  mutable std::mutex _sleepMutex;
  mutable std::condition_variable _sleepCondition;
  bool _terminated = false;
};

} // namespace sim
} // namespace morlin

#endif
