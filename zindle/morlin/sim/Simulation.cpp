// The interpreter's header comes first: it sets feature macros the system headers must see.
// Python.h names a struct member "slots", which Qt defines as a macro: a source compiled before
// this one in the same batch may have brought that macro in.
#pragma push_macro("slots")
#undef slots
#include <Python.h>
#pragma pop_macro("slots")

#include "morlin/sim/Simulation.h"

#include <sys/prctl.h>

#include <exception>
#include <string>

#include "morlin/device/model/DeviceInstance.h"
#include "morlin/device/sim/StopSimulator.h"
#include "morlin/model/TimeSlice.h"
#include "morlin/sdf/model/Model.h"
#include "morlin/sdf/sim/SimulationCleanupGenerator.h"
#include "morlin/sim/ExecutionTerminatedException.h"
#include "morlin/sim/RunFailure.h"
#include "morlin/sim/Simulator.h"
#include "morlin/sim/ThreadPriority.h"
#include "morlin/sim/session/SimulationSession.h"
#include "plugin/simulation/PluginException.h"
#include "tessil/Log.h"

namespace morlin {
namespace sim {

using tyk::core::variant::Variant;

namespace {

/// The steps sleep until absolute deadlines. A thread of a normal policy would wake up to 50 µs
/// after each of them (the kernel's default timer slack); real-time threads have no slack.
void sharpenTimers() { prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL); }

/// Holds the embedded interpreter's global lock, with this thread's own thread state, for the
/// lifetime of the object. Nothing is taken when the program has not started the interpreter.
class InterpreterLock {
public:
  InterpreterLock() : _held(Py_IsInitialized() != 0) {
    if (!_held) {
      return;
    }
    _gil = PyGILState_Ensure();
    PyEval_SaveThread();
    PyEval_RestoreThread(PyGILState_GetThisThreadState());
  }
  ~InterpreterLock() {
    if (_held) {
      PyGILState_Release(_gil);
    }
  }
  InterpreterLock(const InterpreterLock&) = delete;
  InterpreterLock& operator=(const InterpreterLock&) = delete;

private:
  bool _held;
  PyGILState_STATE _gil{};
};

} // namespace

Simulation::Simulation(const model::ProjectPtr& project, const model::Project::ProgramPtr& program,
                       const util::XTime& timeSlice)
    : Execution(project), _program(program), _timeSlice(model::TimeSlice::nonNegative(timeSlice)) {}

Simulation::~Simulation() {}

void Simulation::operator()() {
  sync();
  // Said at the Verbose level only: a priority the system does not allow is no fault of the run.
  tessil::Log::singleton() << tessil::Log::Verbose << ThreadPriority::current().raise() << '\n';
  sharpenTimers();
  InterpreterLock interpreter;
  tessil::Log::singleton() << tessil::Log::Verbose
                           << TYK_MESSAGE("morlin::sim::Simulation", "Simulation thread ready") << '\n';

  session::ExecutionSessionPtr session;
  tyk::core::Message reason;
  bool failed = false;
  try {
    session = session::SimulationSession::create(getProject());
  } catch (const std::exception& e) {
    failed = true;
    reason = util::Exception::reasonOf(e);
  } catch (...) {
    failed = true;
    reason = failure::unknownException();
  }
  if (failed) {
    fail(TYK_MESSAGE("morlin::sim::Simulation", "Failed to start simulation: %1").arg(reason));
  }
  notify(observer::EXECUTION_SESSION_CHANGED, this, Variant(session));

  if (session) {
    // A terminate request wakes a step that sleeps until its deadline.
    session->setRunState(&getState());
    Simulator simulator(getState(), session, _program, _timeSlice);
    addChildObservable(&simulator);
    runPhase(session, simulator);
    stopPhase(session);
    removeChildObservable(&simulator);
    session->setRunState(nullptr);
  }

  terminate();
  notify(observer::EXECUTION_SESSION_CHANGED, this, Variant(session::ExecutionSessionPtr()));
  session.reset();
  sync();
  tessil::Log::singleton() << tessil::Log::Note
                           << TYK_MESSAGE("morlin::sim::Simulation", "Simulation terminated") << '\n';
}

void Simulation::runPhase(const session::ExecutionSessionPtr& session, Simulator& simulator) {
  try {
    startDevices(session);
    getProject()->acceptGenerator(simulator);
  } catch (const plugin::simulation::PluginException& e) {
    fail(TYK_MESSAGE("morlin::sim::Simulation", "Simulation plugin failed with the following error: %1")
             .arg(util::Exception::reasonOf(e)));
  } catch (const ExecutionTerminatedException&) {
    // The orderly end of a run.
  } catch (const std::exception& e) {
    fail(failure::generic(util::Exception::reasonOf(e)));
  } catch (...) {
    fail(failure::generic(failure::unknownException()));
  }
}

void Simulation::startDevices(const session::ExecutionSessionPtr& session) {
  // The sessions themselves, not their devices' current ones: a device removed meanwhile is
  // started here and stopped by the step or the stop phase, once.
  for (const auto& device : session->beginDeviceRun()) {
    device->start();
  }
}

void Simulation::stopPhase(const session::ExecutionSessionPtr& session) {
  // Each device and each diagram under a guard of its own: one that fails is logged and the rest
  // are still stopped and cleaned up.
  // Every session taken once, with the removed ones not stopped by a step yet.
  for (const auto& device : session->endDeviceRun()) {
    guarded([&]() { device::sim::StopSimulator::stopSession(*device); });
  }
  for (const auto& diagram : session->getSDFSessions()) {
    guarded([&]() {
      sdf::sim::SimulationCleanupGenerator cleanup(diagram.second);
      diagram.first->acceptGenerator(cleanup);
    });
  }
}

void Simulation::fail(const tyk::core::Message& message) {
  tessil::Log::singleton() << tessil::Log::Error << message << '\n';
  recordFailure(message.english());
}

void Simulation::guarded(const std::function<void()>& work) {
  try {
    work();
  } catch (const plugin::simulation::PluginException& e) {
    fail(failure::stopping(e));
  } catch (const std::exception& e) {
    fail(failure::generic(util::Exception::reasonOf(e)));
  } catch (...) {
    fail(failure::generic(failure::unknownException()));
  }
}

} // namespace sim
} // namespace morlin
