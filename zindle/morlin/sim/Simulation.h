#ifndef MORLIN_SIM_SIMULATION_H
#define MORLIN_SIM_SIMULATION_H

#include <functional>

#include <boost/shared_ptr.hpp>

#include "morlin/model/Program.h"
#include "morlin/sim/Execution.h"
#include "tessil/thread/XTime.h"

namespace morlin {
namespace sim {

namespace session {
class ExecutionSession;
}
class Simulator;

/// The execution that runs one program of a project, a chart or a diagram, on the execution
/// thread. The thread body fixes the order of a run: meet the creator, raise the thread's
/// priority, take the embedded Python interpreter's lock, build and announce the session tree,
/// start every device, run the program, stop every device, clean up every diagram, announce the
/// end and meet the creator again.
///
/// Whatever a run phase throws is logged as one error line; the devices are still stopped, the
/// diagrams cleaned up and the creator met at the second barrier. The first such line is kept as
/// the run's failure (getFailure), so that a front end does not report a failed run as a success.
class Simulation : public Execution {
public:
  Simulation(const model::ProjectPtr& project, const model::Project::ProgramPtr& program,
             const util::XTime& timeSlice);
  ~Simulation() override;

  /// The thread body; returns once the creator has met it at the second barrier.
  void operator()() override;

  const model::Project::ProgramPtr& getProgram() const { return _program; }
  const util::XTime& getTimeSlice() const { return _timeSlice; }

private:
  /// Starts the devices and runs the program, logging what ends the run with an error.
  void runPhase(const boost::shared_ptr<session::ExecutionSession>& session, Simulator& simulator);
  /// Starts every device in the project's device order; the first failure leaves.
  void startDevices(const boost::shared_ptr<session::ExecutionSession>& session);
  /// Stops every device and cleans up every diagram, each under a guard of its own.
  void stopPhase(const boost::shared_ptr<session::ExecutionSession>& session);
  /// Runs a piece of the stop phase; what it throws is logged and goes no further.
  void guarded(const std::function<void()>& work);
  /// Logs an error line of the run and keeps the first one as the run's failure.
  void fail(const tyk::core::Message& message);

  model::Project::ProgramPtr _program;
  util::XTime _timeSlice;
};

} // namespace sim
} // namespace morlin

#endif
