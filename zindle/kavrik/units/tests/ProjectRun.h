#ifndef KAVRIK_UNITS_TESTS_PROJECTRUN_H
#define KAVRIK_UNITS_TESTS_PROJECTRUN_H

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../../../morlin/tests/model/ModelTestSupport.h"
#include "morlin/model/Project.h"
#include "morlin/sim/SimulationThread.h"
#include "morlin/sim/session/ExecutionSession.h"
#include "tessil/thread/XTime.h"

namespace blocktest {

/// The longest a test waits for a run.
constexpr std::chrono::seconds runPatience{30};

/// One run of a program of a project (its chart or a diagram) on a real execution thread, driven
/// the way a front end drives it, with every log line recorded from before its start.
///
///   ProjectRun run(project, diagram, util::XTime(0.001));
///   ASSERT_TRUE(run.session());
///   run.waitFor([&] { return run.global("sum").toFloat() == 3.0f; });
class ProjectRun {
public:
  ProjectRun(const morlin::model::ProjectPtr& project, const morlin::model::Project::ProgramPtr& program,
             const util::XTime& timeSlice);
  /// Ends the run when it has not ended yet.
  ~ProjectRun();
  ProjectRun(const ProjectRun&) = delete;
  ProjectRun& operator=(const ProjectRun&) = delete;

  /// The run's root once announced; null when the run made none within the patience.
  morlin::sim::session::ExecutionSessionPtr session();
  /// Whether the run ended by itself (announced its end) within the patience.
  bool waitForEnd();
  /// Polls the condition until it holds; false when it does not within the patience or the run
  /// ended before.
  bool waitFor(const std::function<bool()>& condition);
  /// Terminates the run when it still runs, meets the thread at its last barrier and joins it;
  /// false (the thread is left behind) when that does not happen within the patience.
  bool end();

  /// The newest run-time value of a global variable; empty without a session.
  tyk::core::variant::Variant global(const std::string& name);
  /// The run-time value of a unit's variable (input, output or state); empty when the run has none.
  tyk::core::variant::Variant value(const morlin::model::VariablePtr& variable);
  /// The lines logged at the verbosity or above, without their prefix and line end.
  std::vector<std::string> lines(tessil::Log::LogMessageVerbosity minimum) const;
  /// The lines logged as warnings or worse, each with a line end; empty when there were none.
  std::string problems() const;

private:
  std::vector<morlin::sim::session::ExecutionSessionPtr> announced() const;
  bool ended() const;

  morlin::model::ProjectPtr _project;
  modeltest::LogCapture _log;
  modeltest::RecordingObserver _observed;
  std::unique_ptr<morlin::sim::SimulationThread> _thread;
  morlin::sim::session::ExecutionSessionPtr _session;
};

} // namespace blocktest

#endif
