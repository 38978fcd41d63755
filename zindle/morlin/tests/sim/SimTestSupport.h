#ifndef MORLIN_TESTS_SIM_SIMTESTSUPPORT_H
#define MORLIN_TESTS_SIM_SIMTESTSUPPORT_H

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>

#include "morlin/sim/Execution.h"

namespace simtest {

/// The longest any test waits for another thread.
constexpr std::chrono::seconds patience{20};

/// An execution whose body does what a run does around its program: meets its creator, counts
/// one unit of work per loop and evaluates the run state after each, and meets its creator again
/// once terminated.
class LoopExecution : public morlin::sim::Execution {
public:
  using morlin::sim::Execution::Execution;

  void operator()() override;

  /// Units of work done so far.
  std::uint64_t steps() const;
  /// Waits until `count` units were done; false when that does not happen within the patience.
  bool waitForSteps(std::uint64_t count) const;
  /// Whether the body left its loop through ExecutionTerminatedException.
  bool unwound() const;
  /// How often the body passed the barrier.
  int barrierPasses() const;

private:
  mutable std::mutex _mutex;
  mutable std::condition_variable _changed;
  std::uint64_t _steps = 0;
  bool _unwound = false;
  int _passes = 0;
};

/// Runs `work` on a thread of its own and waits for it within the patience; false when it did not
/// finish (the thread is then left behind).
bool finishes(const std::function<void()>& work);

} // namespace simtest

#endif
