#ifndef CANVO_PROJECT_SIMULATION_H
#define CANVO_PROJECT_SIMULATION_H

#include <atomic>
#include <mutex>

#include "canvo/project/Execution.h"

class QTimer;

namespace canvo {
namespace project {

/// A run in the model's simulation thread, whose values the GUI thread collects every refresh
/// interval. After a run ends, the observers of its last session hear one more HISTORY_POLLED on
/// the next tick, with the run's final values, and the timer stops.
class Simulation : public Execution {
  Q_OBJECT
public:
  Simulation(Project* project, int refreshMilliseconds);
  ~Simulation() override;

  void setRefresh(int milliseconds);
  bool isRefreshing() const;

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
  QTimer* _refreshTimer;
  std::atomic<bool> _finalNotificationPending{false};
  ExecutionSessionPtr _lastSession; // guarded by _lastSessionMutex
  std::mutex _lastSessionMutex;
};

} // namespace project
} // namespace canvo

#endif
