#ifndef MORLIN_SIM_EXECUTIONTHREAD_H
#define MORLIN_SIM_EXECUTIONTHREAD_H

#include <thread>

#include "morlin/sim/Execution.h"

namespace morlin {
namespace sim {

/// Owns the thread that runs an execution's body. The thread starts at construction; the body
/// first waits at the execution's barrier, so nothing happens on it before the creator's sync().
/// Destruction joins the thread, so the creator destroys the owner only after the run's second
/// barrier.
class ExecutionThread {
public:
  explicit ExecutionThread(const ExecutionPtr& execution);
  ~ExecutionThread();
  ExecutionThread(const ExecutionThread&) = delete;
  ExecutionThread& operator=(const ExecutionThread&) = delete;

  const ExecutionPtr& getExecution() const { return _execution; }

private:
  ExecutionPtr _execution;
  std::thread _thread;
};

} // namespace sim
} // namespace morlin

#endif
