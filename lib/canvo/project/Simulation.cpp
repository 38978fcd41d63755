#include "canvo/project/Simulation.h"

#include <QAction>
#include <QLocale>
#include <QMainWindow>
#include <QSettings>
#include <QStatusBar>
#include <QStringList>
#include <QTimer>

#include <cstdint>
#include <limits>

#include "canvo/Actions.h"
#include "canvo/project/Project.h"
#include "canvo/project/View.h"
#include "morlin/sim/SimulationThread.h"
#include "morlin/sim/session/ExecutionSession.h"
#include "tessil/Log.h"
#include "tessil/thread/XTime.h"
#include "tyk/qt/translation/NumberFormat.h"

namespace canvo {
namespace project {

namespace {

// How often a running program's figures are read and the status bar follows them.
const std::chrono::milliseconds CycleSampleInterval(250);

/// Milliseconds with two decimals as the chosen language writes them (German 0,17, English 0.17).
QString milliseconds(double seconds) {
  return tyk::qt::translation::NumberFormat::toText(seconds * 1e3, 'f', 2);
}

/// The plural form of a count for tr(): Qt chooses the form by an int.
int form(std::uint64_t count) {
  return count > std::uint64_t(std::numeric_limits<int>::max()) ? std::numeric_limits<int>::max()
                                                                : int(count);
}

/// The text that tr() wrote for form(count) with the count's own digits: a count beyond an int
/// (a run of more than 2^31 steps) keeps its true value.
QString counted(QString text, std::uint64_t count) {
  if (std::uint64_t(form(count)) != count) {
    text.replace(QString::number(form(count)), QString::number(count));
  }
  return text;
}

} // namespace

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
  // A new run, not one that goes on after a suspension, is watched afresh. That is decided and done
  // before the run starts: a short run can end, and hand over its last session for the final
  // figures, before Execution::start returns, and a session read afterwards may be the new run's.
  bool fresh = false;
  {
    ExecutionLock lock(getProject()->getExecutionMutex());
    fresh = !getExecSession();
  }
  if (fresh) {
    _cycleWatch.restart();
    _runStart = std::chrono::steady_clock::now();
    _nextCycleSample = _runStart;
    _cycleStatus.clear();
    _showingWarning = false;
    std::lock_guard<std::mutex> lock(_lastSessionMutex);
    _lastSession.reset();
  }
  if (!Execution::start(program)) {
    return false;
  }
  _refreshTimer->start();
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

QString Simulation::describe(const morlin::sdf::sim::session::DiagramCycles& figures) {
  const auto& counts = figures.counts;
  return counted(tr("Cycle figures of subprogram \"%1\": %n step(s), %2 late, longest step %3 ms, mean "
                    "lateness %4 ms",
                    nullptr, form(counts.steps)),
                 counts.steps)
      .arg(QString::fromStdString(figures.diagram))
      .arg(counts.late)
      .arg(milliseconds(counts.longestSeconds()))
      .arg(milliseconds(counts.meanLatenessSeconds()));
}

QString Simulation::describe(const morlin::sim::CycleWatch::Warning& warning) {
  const unsigned percent =
      warning.steps == 0 ? 0u : static_cast<unsigned>(100 * warning.late / warning.steps);
  // The verb agrees with the number of late steps.
  return counted(tr("Subprogram \"%1\" falls behind its timeslice: %n of its last %2 steps were late (%3 %).",
                    nullptr, form(warning.late)),
                 warning.late)
      .arg(QString::fromStdString(warning.diagram))
      .arg(warning.steps)
      .arg(percent);
}

QString Simulation::statusLine(const std::vector<morlin::sdf::sim::session::DiagramCycles>& figures,
                               const QStatusBar* bar) {
  QStringList lines;
  QStringList brief;
  for (const auto& diagram : figures) {
    lines << describe(diagram);
    brief << counted(tr("\"%1\" %n step(s), %2 late", nullptr, form(diagram.counts.steps)),
                     diagram.counts.steps)
                 .arg(QString::fromStdString(diagram.diagram))
                 .arg(diagram.counts.late);
  }
  const QString whole = lines.join(QStringLiteral("; "));
  // The bar draws its message a few pixels in from its left, and the size grip takes its corner.
  const int room = bar ? bar->width() - 24 : 0;
  if (!bar || bar->fontMetrics().horizontalAdvance(whole) <= room) {
    return whole;
  }
  return tr("Cycle figures: %1").arg(brief.join(QStringLiteral("; ")));
}

QStatusBar* Simulation::statusBar() const {
  View* const view = getProject()->view();
  auto* const window = view ? qobject_cast<QMainWindow*>(view->window()) : nullptr;
  return window ? window->statusBar() : nullptr;
}

void Simulation::showStatus(const QString& text, bool overNote) {
  _cycleStatus = text;
  if (QStatusBar* const bar = statusBar()) {
    const QString& note = getProject()->unconnectedNote();
    if (!overNote && !note.isEmpty() && bar->currentMessage() == note) {
      return;
    }
    bar->showMessage(text);
  }
}

void Simulation::followCycles(const ExecutionSessionPtr& session, bool ended) {
  const auto now = std::chrono::steady_clock::now();
  if (!ended && now < _nextCycleSample) {
    return;
  }
  _nextCycleSample = now + CycleSampleInterval;
  const std::vector<morlin::sdf::sim::session::DiagramCycles> figures = session->cycleFigures();
  morlin::sim::CycleWatch::Warning warning;
  if (_cycleWatch.sample(std::chrono::duration<double>(now - _runStart).count(), figures, warning)) {
    const QString text = describe(warning);
    tessil::Log::singleton() << tessil::Log::Warning << text.toStdString() << '\n';
    showStatus(text, true);
    _showingWarning = true;
    // Said where the user looks: the Messages window opens for it, as for a device not connected.
    if (getProject()->view()) {
      QAction& messages = Actions::singleton()->messagesWindowAction;
      if (!messages.isChecked()) {
        messages.trigger();
      }
    }
  }
  if (ended) {
    // The run's own lines in the Messages window, and the figures in the status bar after it.
    for (const auto& diagram : figures) {
      tessil::Log::singleton() << tessil::Log::Note << describe(diagram).toStdString() << '\n';
    }
    if (!figures.empty()) {
      showStatus(statusLine(figures, statusBar()), true);
    }
    _showingWarning = false;
  } else if (!_showingWarning && !figures.empty()) {
    showStatus(statusLine(figures, statusBar()), false);
  }
}

void Simulation::on_refreshTimer_timeout() {
  ExecutionLock lock(getProject()->getExecutionMutex());
  if (const ExecutionSessionPtr session = getExecSession()) {
    session->pollHistory();
    followCycles(session, false);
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
      followCycles(last, true);
    }
  }
}

} // namespace project
} // namespace canvo
