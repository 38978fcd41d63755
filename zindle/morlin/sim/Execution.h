#ifndef MORLIN_SIM_EXECUTION_H
#define MORLIN_SIM_EXECUTION_H

#include <mutex>
#include <string>

#include <boost/shared_ptr.hpp>
#include <boost/thread/barrier.hpp>

#include "morlin/model/Project.h"
#include "morlin/observer/DataRole.h"
#include "morlin/sim/ExecutionState.h"

namespace morlin {
namespace sim {

class Execution;
typedef boost::shared_ptr<Execution> ExecutionPtr;

/// One running program: its run state, the project it runs and the two-party barrier where its
/// creator and its thread meet at the start and at the end of a run (each run passes it exactly
/// twice). The thread body is the derived class's.
///
/// The project observes EXECUTION_SESSION_CHANGED here, so that its diagrams and devices learn of
/// the run's sessions. Front ends observe EXECUTION_STATE_CHANGED here: the execution passes on
/// what its state announces, as itself.
class Execution : public observer::Observable, public observer::Observer {
public:
  explicit Execution(const model::ProjectPtr& project);
  ~Execution() override;
  Execution(const Execution&) = delete;
  Execution& operator=(const Execution&) = delete;

  /// The thread body, run once on the execution thread.
  virtual void operator()() = 0;
  void on_notify(const observer::DataRole& role, const observer::Observable* source,
                 const tyk::core::variant::Variant& value) override;

  /// Sets RUNNING; also resumes a suspended execution.
  void start();
  void suspend();
  /// Sets TERMINATED unless the state already is; then nothing is notified or logged.
  void terminate();
  /// Waits at the barrier until the other party arrives.
  void sync();

  const model::ProjectPtr& getProject() const { return _project; }
  const ExecutionState& getState() const { return _state; }

  /// The first error that ended or marred the run, as it was logged; empty while there was none.
  /// A front end reads it after the run, to tell a failed run from one that ended normally.
  std::string getFailure() const;

protected:
  /// Keeps the run's first error; later ones are only logged.
  void recordFailure(const std::string& text);

private:
  void change(ExecutionState::State_t state);
  static void logChange(ExecutionState::State_t state);

  ExecutionState _state;
  model::ProjectPtr _project;
  boost::barrier _barrier;
  mutable std::mutex _failureMutex;
  std::string _failure; // guarded by _failureMutex
};

} // namespace sim
} // namespace morlin

#endif
