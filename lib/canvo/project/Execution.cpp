#include "canvo/project/Execution.h"

#include <chrono>
#include <future>
#include <thread>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

#include "canvo/project/Program.h"
#include "canvo/project/Project.h"
#include "morlin/model/Program.h"
#include "morlin/model/ProgramRef.h"
#include "morlin/model/Project.h"
#include "morlin/sdf/model/Model.h"
#include "morlin/sfc/model/Model.h"
#include "morlin/sfc/model/SFCSimple.h"
#include "morlin/sim/Execution.h"
#include "morlin/sim/ExecutionThread.h"
#include "morlin/sim/session/ExecutionSession.h"
#include "tessil/Exception.h"
#include "tessil/Log.h"

namespace canvo {
namespace project {

namespace {

// The roles the editor hears from a run, in registration order.
const morlin::observer::DataRole RunRoles[] = {morlin::observer::EXECUTION_SESSION_CHANGED,
                                               morlin::observer::EXECUTION_STATE_CHANGED,
                                               morlin::observer::STEP_ACTIVATED,
                                               morlin::observer::STEP_DEACTIVATED,
                                               morlin::observer::PROGRAM_STARTED,
                                               morlin::observer::PROGRAM_STOPPED};

// The chart item of a step notification, whatever pointer type the notifier chose.
morlin::model::ProgramRefPtr programRefOf(const tyk::core::variant::Variant& value) {
  bool ok = false;
  const auto step = value.get<boost::shared_ptr<morlin::sfc::SFCSimple>>(&ok);
  if (ok) {
    return step;
  }
  return value.get<morlin::model::ProgramRefPtr>();
}

// The program of a program notification: a diagram, a chart or a plain program pointer.
morlin::model::ProgramPtr programOf(const tyk::core::variant::Variant& value) {
  bool ok = false;
  const auto diagram = value.get<boost::shared_ptr<morlin::sdf::Model>>(&ok);
  if (ok) {
    return diagram;
  }
  const auto chart = value.get<boost::shared_ptr<morlin::sfc::Model>>(&ok);
  if (ok) {
    return chart;
  }
  return value.get<morlin::model::ProgramPtr>();
}

// A program's name for messages: a subprogram's own name, else the main program's.
QString programName(const morlin::model::ProgramPtr& program) {
  if (const auto diagram = boost::dynamic_pointer_cast<morlin::sdf::Model>(program)) {
    return diagram->getName().toQString();
  }
  return QCoreApplication::translate("canvo::project::Execution", "Main program");
}

// How long the GUI thread waits for a terminated run's thread to reach its end barrier before it
// waits in the background; a run ends within one time slice unless a block hangs.
const std::chrono::milliseconds PromptStop(1000);
// After this long in the background an Error names the program that does not stop.
const qint64 StopReportMs = 5000;
const int StoppingPollMs = 50;

} // namespace

// The thread of a terminated run on its way to the end barrier: a waiter thread meets it there,
// so that the GUI thread never blocks on a block that does not return from its step.
struct Execution::StoppingRun {
  std::unique_ptr<morlin::sim::ExecutionThread> thread;
  std::promise<void> arrived;
  std::future<void> met = arrived.get_future();
  std::thread waiter;
  QString program;
  QElapsedTimer since;
  bool reported = false;

  bool hasMet(std::chrono::milliseconds wait) const {
    return met.wait_for(wait) == std::future_status::ready;
  }
  // Only after the barrier was met: the run's thread is on its way out.
  void join() {
    waiter.join();
    thread.reset();
  }
};

Execution::Execution(Project* project)
    : QObject(project), _project(project), _stoppingTimer(new QTimer(this)) {
  _stoppingTimer->setInterval(StoppingPollMs);
  connect(_stoppingTimer, &QTimer::timeout, this, &Execution::checkStopping);
  qRegisterMetaType<morlin::sim::ExecutionState::State_t>("morlin::sim::ExecutionState::State_t");
  qRegisterMetaType<morlin::model::ProgramPtr>("boost::shared_ptr<morlin::model::Program>");
  qRegisterMetaType<morlin::model::ProgramRefPtr>("boost::shared_ptr<morlin::model::ProgramRef>");
  // Always queued: a state is announced while the run state's lock is held, and the clean-up takes
  // the execution mutex, which elsewhere is taken before that lock.
  connect(this, &Execution::stateChangedPrivate, this, &Execution::on_stateChangedPrivate,
          Qt::QueuedConnection);
}

Execution::~Execution() {
  Execution::terminate();
  for (std::unique_ptr<StoppingRun>& run : _stopping) {
    if (run->hasMet(std::chrono::milliseconds(0))) {
      run->join();
      continue;
    }
    // Its thread is still inside a block's step: joining it would hang the editor. The thread and
    // its waiter are left to the end of the process.
    tessil::Log::singleton()
        << tessil::Log::Error
        << QCoreApplication::translate(
               "canvo::project::Execution",
               "The program \"%1\" was left running: a block has not returned from its step.")
               .arg(run->program)
               .toStdString()
        << '\n';
    run->waiter.detach();
    (void)run->thread.release();
    (void)run.release();
  }
}

// ---------------------------------------------------------------------------------------------
// Live values

tyk::core::variant::Variant Execution::read(const VariablePtr& variable,
                                            const morlin::device::model::DeviceInstance* device) const {
  ExecutionLock lock(_project->getExecutionMutex());
  tyk::core::variant::Variant value;
  if (isActive() && variable) {
    _execSession->read(variable, value, device);
  }
  return value;
}

void Execution::write(const VariablePtr& variable, const tyk::core::variant::Variant& value,
                      const morlin::device::model::DeviceInstance* device) {
  ExecutionLock lock(_project->getExecutionMutex());
  // isActive() would take the lock held here a second time, on every write of a run.
  if (_thread && _execSession && variable) {
    _execSession->write(variable, value, device);
  }
}

tyk::core::variant::Variant
Execution::getProperty(const VariablePtr& variable, const std::string& name,
                       const morlin::device::model::DeviceInstance* device) const {
  ExecutionLock lock(_project->getExecutionMutex());
  tyk::core::variant::Variant value;
  if (isActive() && variable && !_execSession->getProperty(variable, name, value, device)) {
    return tyk::core::variant::Variant();
  }
  return value;
}

bool Execution::setProperty(const VariablePtr& variable, const std::string& name,
                            const tyk::core::variant::Variant& value,
                            const morlin::device::model::DeviceInstance* device) {
  ExecutionLock lock(_project->getExecutionMutex());
  return isActive() && variable && _execSession->setProperty(variable, name, value, device);
}

morlin::sim::ExecutionState::State_t Execution::getState() const {
  ExecutionLock lock(_project->getExecutionMutex());
  return _thread ? _thread->getExecution()->getState().get() : morlin::sim::ExecutionState::TERMINATED;
}

bool Execution::isActive() const {
  ExecutionLock lock(_project->getExecutionMutex());
  return _thread && _execSession;
}

// ---------------------------------------------------------------------------------------------
// Run control

bool Execution::start(bool startAll) {
  const morlin::model::ProgramPtr program = _project->programToStart(startAll);
  return program && start(program);
}

bool Execution::start(const morlin::model::ProgramPtr& program) {
  bool exists = false;
  {
    ExecutionLock lock(_project->getExecutionMutex());
    exists = _thread != nullptr;
  }
  if (!exists && isStopping()) {
    tessil::Log::singleton() << tessil::Log::Warning
                             << QCoreApplication::translate(
                                    "canvo::project::Execution",
                                    "The program \"%1\" has not stopped yet: it cannot be started again.")
                                    .arg(_programName)
                                    .toStdString()
                             << '\n';
    return false;
  }
  if (!exists) {
    _programName = programName(program);
    std::unique_ptr<morlin::sim::ExecutionThread> thread;
    try {
      thread.reset(createThread(_project->morlinProject(), program));
    } catch (const std::exception& e) {
      tessil::Log::singleton() << tessil::Log::Error
                               << QCoreApplication::translate("canvo::project::Execution",
                                                              "Failed to start program: %1")
                                      .arg(QString::fromLocal8Bit(e.what()))
                                      .toStdString()
                               << '\n';
      return false;
    }
    const morlin::sim::ExecutionPtr execution = thread->getExecution();
    setThread(std::move(thread));
    // From here on the execution thread attaches its session and runs the program.
    execution->sync();
  }
  morlin::sim::ExecutionPtr execution;
  {
    ExecutionLock lock(_project->getExecutionMutex());
    if (!_thread) {
      return false;
    }
    execution = _thread->getExecution();
  }
  execution->start();
  ExecutionLock lock(_project->getExecutionMutex());
  if (_execSession) {
    emit stateChanged(morlin::sim::ExecutionState::RUNNING);
  } else {
    _runningPending = true;
  }
  return true;
}

void Execution::suspend() {
  ExecutionLock lock(_project->getExecutionMutex());
  if (!_thread) {
    return;
  }
  _thread->getExecution()->suspend();
  emit stateChanged(morlin::sim::ExecutionState::SUSPENDED);
}

void Execution::resume() {
  ExecutionLock lock(_project->getExecutionMutex());
  if (!_thread) {
    return;
  }
  _thread->getExecution()->start();
  emit stateChanged(morlin::sim::ExecutionState::RUNNING);
}

void Execution::terminate() {
  const bool nested = _terminating;
  _terminating = true;
  bool going = false;
  {
    ExecutionLock lock(_project->getExecutionMutex());
    _project->setMode(Project::EditMode);
    going = _thread && getState() != morlin::sim::ExecutionState::TERMINATED;
  }
  if (going) {
    std::unique_ptr<morlin::sim::ExecutionThread> thread;
    {
      ExecutionLock lock(_project->getExecutionMutex());
      thread = std::move(_thread);
    }
    const morlin::sim::ExecutionPtr execution = thread->getExecution();
    execution->deregisterObserver(morlin::observer::EXECUTION_SESSION_CHANGED, this);
    execution->terminate();
    // The execution thread needs the execution mutex on its way to the barrier: none is held.
    endThread(std::move(thread));
  } else if (!nested) {
    std::unique_ptr<morlin::sim::ExecutionThread> thread;
    {
      ExecutionLock lock(_project->getExecutionMutex());
      thread = std::move(_thread);
    }
    if (thread) {
      // The program ended by itself; its thread waits at the end barrier.
      thread->getExecution()->sync();
      thread.reset();
    }
  }
  emit stateChanged(morlin::sim::ExecutionState::TERMINATED);
  if (!nested) {
    ExecutionSessionPtr session;
    {
      ExecutionLock lock(_project->getExecutionMutex());
      session.swap(_execSession);
      _runningPending = false;
    }
    if (session) {
      releaseSession(session);
    }
  }
  _terminating = nested;
}

void Execution::endThread(std::unique_ptr<morlin::sim::ExecutionThread> thread) {
  const morlin::sim::ExecutionPtr execution = thread->getExecution();
  std::unique_ptr<StoppingRun> run(new StoppingRun);
  run->thread = std::move(thread);
  run->program = _programName;
  StoppingRun* const waiting = run.get();
  run->waiter = std::thread([execution, waiting] {
    execution->sync();
    waiting->arrived.set_value();
  });
  if (run->hasMet(PromptStop)) {
    run->join();
    return;
  }
  run->since.start();
  _stopping.push_back(std::move(run));
  _stoppingTimer->start();
}

void Execution::checkStopping() {
  for (auto it = _stopping.begin(); it != _stopping.end();) {
    StoppingRun& run = **it;
    if (run.hasMet(std::chrono::milliseconds(0))) {
      run.join();
      it = _stopping.erase(it);
      continue;
    }
    if (!run.reported && run.since.elapsed() >= StopReportMs) {
      run.reported = true;
      tessil::Log::singleton()
          << tessil::Log::Error
          << QCoreApplication::translate(
                 "canvo::project::Execution",
                 "The program \"%1\" does not stop: a block has not returned from its step for %2 s.")
                 .arg(run.program)
                 .arg(static_cast<int>(StopReportMs / 1000))
                 .toStdString()
          << '\n';
    }
    ++it;
  }
  if (_stopping.empty()) {
    _stoppingTimer->stop();
  }
}

void Execution::releaseSession(const ExecutionSessionPtr& session) {
  ExecutionLock lock(_project->getExecutionMutex());
  session->pollHistory();
}

void Execution::setThread(std::unique_ptr<morlin::sim::ExecutionThread> thread) {
  ExecutionLock lock(_project->getExecutionMutex());
  if (_thread) {
    observeThread(false);
  }
  _thread = std::move(thread);
  if (_thread) {
    observeThread(true);
  }
}

void Execution::observeThread(bool observe) {
  const morlin::sim::ExecutionPtr execution = _thread->getExecution();
  for (const morlin::observer::DataRole role : RunRoles) {
    if (observe) {
      execution->registerObserver(role, this);
    } else {
      execution->deregisterObserver(role, this);
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Notifications, on whichever thread notifies

void Execution::on_notify(const morlin::observer::DataRole& role, const morlin::observer::Observable*,
                          const tyk::core::variant::Variant& value) {
  switch (role) {
  case morlin::observer::STEP_ACTIVATED:
  case morlin::observer::STEP_DEACTIVATED: {
    const morlin::model::ProgramRefPtr ref = programRefOf(value);
    if (ref) {
      if (role == morlin::observer::STEP_ACTIVATED) {
        emit enterProgramRef(ref);
      } else {
        emit leaveProgramRef(ref);
      }
    }
    break;
  }
  case morlin::observer::PROGRAM_STARTED:
  case morlin::observer::PROGRAM_STOPPED: {
    const morlin::model::ProgramPtr program = programOf(value);
    if (program) {
      if (role == morlin::observer::PROGRAM_STARTED) {
        emit enterProgram(program);
      } else {
        emit leaveProgram(program);
      }
    }
    break;
  }
  case morlin::observer::EXECUTION_SESSION_CHANGED: {
    ExecutionLock lock(_project->getExecutionMutex());
    _execSession = value.get<ExecutionSessionPtr>();
    if (_runningPending) {
      _runningPending = false;
      emit stateChanged(morlin::sim::ExecutionState::RUNNING);
    }
    if (!_execSession) {
      // The mode belongs to the GUI thread.
      Project* const project = _project;
      QMetaObject::invokeMethod(
          project, [project] { project->setMode(Project::EditMode); }, Qt::AutoConnection);
    }
    // Makes the editor project the last observer of added globals: the run's session, which
    // registered when it was made, hears of a new variable first.
    if (const auto& model = _project->morlinProject()) {
      model->deregisterObserver(morlin::observer::GLOBAL_VARIABLE_ADDED, _project);
      model->registerObserver(morlin::observer::GLOBAL_VARIABLE_ADDED, _project);
    }
    break;
  }
  case morlin::observer::EXECUTION_STATE_CHANGED: {
    bool ok = false;
    const auto state = value.get<morlin::sim::ExecutionState::State_t>(&ok);
    if (ok) {
      emit stateChangedPrivate(state);
    }
    break;
  }
  default:
    break;
  }
}

void Execution::on_stateChangedPrivate(morlin::sim::ExecutionState::State_t state) {
  if (state == morlin::sim::ExecutionState::TERMINATED) {
    terminate();
  }
}

} // namespace project
} // namespace canvo
