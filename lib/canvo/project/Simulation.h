#ifndef CANVO_PROJECT_SIMULATION_H
#define CANVO_PROJECT_SIMULATION_H

#include <atomic>
#include <chrono>
#include <mutex>
#include <vector>

#include <QString>

#include "canvo/project/Execution.h"
#include "morlin/sim/CycleWatch.h"

class QStatusBar;
class QTimer;

namespace canvo {
namespace project {

/// A run in the model's simulation thread, whose values the GUI thread collects every refresh
/// interval. After a run ends, the observers of its last session hear one more HISTORY_POLLED on
/// the next tick, with the run's final values, and the timer stops.
///
/// The ticks also read the run's cycle figures: the status bar shows them while the program runs
/// and after it, the end of the run writes them to the Messages window (one line per subprogram),
/// and once per run a warning goes to both when more than 5 % of a subprogram's steps of the last
/// seconds were late.
class Simulation : public Execution {
  Q_OBJECT
public:
  Simulation(Project* project, int refreshMilliseconds);
  ~Simulation() override;

  void setRefresh(int milliseconds);
  bool isRefreshing() const;
  /// What the status bar shows of the run's cycle figures (or its warning); empty before any step.
  const QString& cycleStatus() const { return _cycleStatus; }

  /// "Cycle figures of subprogram "Count": 250 steps, 3 late, longest step 31.20 ms, mean lateness 0.15 ms"
  static QString describe(const morlin::sdf::sim::session::DiagramCycles& figures);
  static QString describe(const morlin::sim::CycleWatch::Warning& warning);
  /// The status bar's line of the figures: each subprogram's whole line (`describe`) where they
  /// fit the bar's width, and else, for each subprogram, its steps and late steps only
  /// ("Cycle figures: "Step1" 250 steps, 3 late; "Stop" 12 steps, 0 late"), which the Messages
  /// window's whole lines complete at the run's end. Without a bar, the whole lines.
  static QString statusLine(const std::vector<morlin::sdf::sim::session::DiagramCycles>& figures,
                            const QStatusBar* bar);

  void on_notify(const morlin::observer::DataRole& role, const morlin::observer::Observable* source,
                 const tyk::core::variant::Variant& value) override;
  void suspend() override;
  void terminate() override;
  using Execution::start;

private slots:
  void on_refreshTimer_timeout();

protected:
  morlin::sim::ExecutionThread* createThread(const boost::shared_ptr<morlin::model::Project>& project,
                                             const morlin::model::ProgramPtr& program) override;
  bool start(const morlin::model::ProgramPtr& program) override;
  void releaseSession(const ExecutionSessionPtr& session) override;

private:
  /// Samples the figures now and then while the run runs, and once more at its end.
  void followCycles(const ExecutionSessionPtr& session, bool ended);
  /// Shows the text in the status bar; the note that a device is not connected stays in front of
  /// the figures sampled while the run runs (`overNote` false) as long as it is true.
  void showStatus(const QString& text, bool overNote);
  /// The status bar of the project view's main window, null without one.
  QStatusBar* statusBar() const;

  QTimer* _refreshTimer;
  morlin::sim::CycleWatch _cycleWatch;
  std::chrono::steady_clock::time_point _runStart;
  std::chrono::steady_clock::time_point _nextCycleSample;
  QString _cycleStatus;
  /// The status bar shows a warning until the run ends.
  bool _showingWarning = false;
  std::atomic<bool> _finalNotificationPending{false};
  ExecutionSessionPtr _lastSession; // guarded by _lastSessionMutex
  std::mutex _lastSessionMutex;
};

} // namespace project
} // namespace canvo

#endif
