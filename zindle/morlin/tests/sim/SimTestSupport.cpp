/*
 * Gives the tests an execution body that loops until it is terminated, and a way to run possibly
 * blocking work with a time limit. The body and the test share counters under one mutex, and a
 * condition variable wakes a test that waits for progress.
 */
#include "SimTestSupport.h"

#include <future>
#include <memory>
#include <thread>

#include "morlin/sim/ExecutionTerminatedException.h"

namespace simtest {

void LoopExecution::operator()() {
  sync();
  {
    std::lock_guard<std::mutex> lock(_mutex);
    ++_passes;
  }
  try {
    for (;;) {
      {
        std::lock_guard<std::mutex> lock(_mutex);
        ++_steps;
      }
      _changed.notify_all();
      // The loop has no other way out than an exception from this call. The step was counted
      // before it, so a body held or ended here has already shown its last unit of work.
      getState().eval();
      std::this_thread::yield();
    }
  } catch (const morlin::sim::ExecutionTerminatedException&) {
    std::lock_guard<std::mutex> lock(_mutex);
    _unwound = true;
  }
  // Reached after the unwinding is recorded, so a creator that returns from this barrier finds
  // unwound() true. The pass is counted only afterwards, so barrierPasses() may still say 1 at
  // that moment.
  sync();
  std::lock_guard<std::mutex> lock(_mutex);
  ++_passes;
}

std::uint64_t LoopExecution::steps() const {
  std::lock_guard<std::mutex> lock(_mutex);
  return _steps;
}

bool LoopExecution::waitForSteps(std::uint64_t count) const {
  std::unique_lock<std::mutex> lock(_mutex);
  return _changed.wait_for(lock, patience, [&] { return _steps >= count; });
}

bool LoopExecution::unwound() const {
  std::lock_guard<std::mutex> lock(_mutex);
  return _unwound;
}

int LoopExecution::barrierPasses() const {
  std::lock_guard<std::mutex> lock(_mutex);
  return _passes;
}

bool finishes(const std::function<void()>& work) {
  // Shared with the thread, which may outlive this call when the wait times out; the work is
  // copied into it for the same reason.
  auto done = std::make_shared<std::promise<void>>();
  std::future<void> finished = done->get_future();
  std::thread([work, done] {
    work();
    done->set_value();
  }).detach();
  return finished.wait_for(patience) == std::future_status::ready;
}

} // namespace simtest
