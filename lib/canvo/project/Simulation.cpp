#include "canvo/project/Simulation.h"

#include <QSettings>
#include <QTimer>

#include "canvo/project/Project.h"
#include "canvo/project/View.h"
#include "morlin/sim/SimulationThread.h"
#include "morlin/sim/session/ExecutionSession.h"
#include "tessil/thread/XTime.h"

namespace canvo {
namespace project {

Simulation::Simulation(Project* project, int refreshMilliseconds)
    : Execution(project), _refreshTimer(new QTimer(this)) {
  _refreshTimer->setSingleShot(false);
  connect(_refreshTimer, &QTimer::timeout, this, &Simulation::on_refreshTimer_timeout);
  setRefresh(refreshMilliseconds);
}

Simulation::~Simulation() = default;

void Simulation::setRefresh(int milliseconds) { _refreshTimer->setInterval(milliseconds); }

bool Simulation::isRefreshing() const { return _refreshTimer->isActive(); }

morlin::sim::ExecutionThread*
Simulation::createThread(const boost::shared_ptr<morlin::model::Project>& project,
                         const morlin::model::ProgramPtr& program) {
  const double seconds = QSettings().value("Models/SDF/DefaultTimeSlice", 0.0).toDouble();
  return new morlin::sim::SimulationThread(project, program, util::XTime(seconds));
}

bool Simulation::start(const morlin::model::ProgramPtr& program) {
  if (!Execution::start(program)) {
    return false;
  }
  _refreshTimer->start();
  std::lock_guard<std::mutex> lock(_lastSessionMutex);
  _lastSession.reset();
  return true;
}

void Simulation::suspend() {
  ExecutionLock lock(getProject()->getExecutionMutex());
  Execution::suspend();
  _refreshTimer->stop();
}

void Simulation::terminate() {
  {
    ExecutionLock lock(getProject()->getExecutionMutex());
    std::lock_guard<std::mutex> last(_lastSessionMutex);
    _finalNotificationPending = true;
    if (!_refreshTimer->isActive()) {
      _refreshTimer->start();
    }
  }
  Execution::terminate();
}

void Simulation::releaseSession(const ExecutionSessionPtr& session) {
  // The last values go out on the next tick, with the run's final HISTORY_POLLED.
  std::lock_guard<std::mutex> last(_lastSessionMutex);
  if (!_lastSession) {
    _lastSession = session;
  }
}

void Simulation::on_notify(const morlin::observer::DataRole& role, const morlin::observer::Observable* source,
                           const tyk::core::variant::Variant& value) {
  switch (role) {
  case morlin::observer::EXECUTION_SESSION_CHANGED: {
    ExecutionLock lock(getProject()->getExecutionMutex());
    if (!value.get<ExecutionSessionPtr>()) {
      std::lock_guard<std::mutex> last(_lastSessionMutex);
      if (!_lastSession) {
        _lastSession = getExecSession();
      }
    }
    Execution::on_notify(role, source, value);
    if (View* const view = getProject()->view()) {
      // The view belongs to the GUI thread.
      QMetaObject::invokeMethod(
          view, [view] { view->setRaiseTabOnModelChange(true); }, Qt::AutoConnection);
    }
    break;
  }
  case morlin::observer::EXECUTION_STATE_CHANGED: {
    // A run that starts again owes no final notification; the end of one still does.
    bool ok = false;
    if (value.get<morlin::sim::ExecutionState::State_t>(&ok) != morlin::sim::ExecutionState::TERMINATED) {
      _finalNotificationPending = false;
    }
    Execution::on_notify(role, source, value);
    break;
  }
  default:
    Execution::on_notify(role, source, value);
    break;
  }
}

void Simulation::on_refreshTimer_timeout() {
  ExecutionLock lock(getProject()->getExecutionMutex());
  if (const ExecutionSessionPtr session = getExecSession()) {
    session->pollHistory();
  }
  if (_finalNotificationPending.exchange(false)) {
    _refreshTimer->stop();
    ExecutionSessionPtr last;
    {
      std::lock_guard<std::mutex> guard(_lastSessionMutex);
      last.swap(_lastSession);
    }
    if (last) {
      // Hands out the values of the run's last steps and tells the observers once.
      last->pollHistory();
    }
  }
}

} // namespace project
} // namespace canvo
