#ifndef MORLIN_TESTS_SIM_SIMULATIONRUNFIXTURE_H
#define MORLIN_TESTS_SIM_SIMULATIONRUNFIXTURE_H

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../model/ModelTestSupport.h"
#include "UnitSessionFixture.h"
#include "morlin/sim/SimulationThread.h"
#include "morlin/sim/session/ExecutionSession.h"

namespace simtest {

/// Whole runs of the fixture's project on a real execution thread, driven the way a front end
/// drives them, with every log line and every notification of the execution recorded.
///
/// Beside the unit fixture's types it registers the run test units: "Run Python Lock" and
/// "Run Throw <kind> <phase>" for the kinds "Plugin", "Runtime", "BadAlloc", "Other" and the
/// phases "Start", "Step", "Stop", "Cleanup".
class SimulationRunFixture : public UnitSessionFixture {
protected:
  void SetUp() override;
  void TearDown() override;

  /// Creates the thread for the program (the fixture's diagram when null), observes the execution,
  /// meets the thread at the first barrier and starts it.
  void startRun(const morlin::model::Project::ProgramPtr& program = {}, double slice = 0.0005);
  /// The run's root, once announced; null when the run announced none or did not within the patience.
  morlin::sim::session::ExecutionSessionPtr waitForSession();
  /// Polls the condition until it holds; false when it does not within the patience.
  static bool waitFor(const std::function<bool()>& condition);
  /// Waits until the unit's state variable "steps" reached the count.
  bool waitForSteps(const morlin::sdf::ActorPtr& unit, int count);
  /// Terminates, meets the thread at the second barrier and destroys it; fails the test when that
  /// does not finish within the patience.
  void endRun();

  /// A unit of a registered unit type, added to the given diagram.
  morlin::sdf::ActorPtr unitIn(const morlin::sdf::ModelPtr& diagram, const std::string& typeXmlId,
                               const std::string& name);

  /// The roles notified on the execution so far.
  std::vector<morlin::observer::DataRole> roles() const { return observed.roles(); }
  /// How often a role was notified on the execution.
  int count(morlin::observer::DataRole role) const;
  /// The root sessions carried by EXECUTION_SESSION_CHANGED, in order (null for "none").
  std::vector<morlin::sim::session::ExecutionSessionPtr> announcedSessions() const;
  /// How many lines were logged as errors.
  int errorLines() const;
  /// The log lines that contain the text.
  std::vector<std::string> linesWith(const std::string& part) const;
  /// The positions in the log of the first line containing each text, in the order given; -1
  /// for a text that is missing.
  std::vector<int> positionsOf(const std::vector<std::string>& parts) const;

  modeltest::LogCapture log;
  modeltest::RecordingObserver observed;
  std::unique_ptr<morlin::sim::SimulationThread> thread;
};

} // namespace simtest

#endif
