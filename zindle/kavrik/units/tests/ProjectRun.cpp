/*
 * Runs a simulation project on its own thread and lets a test wait for it, read its variables and
 * collect its log. The constructor starts the run; from then on the recorded session announcements
 * are the source for progress, with a null session marking the end. Waiting is done by polling
 * those records every millisecond, bounded by runPatience. Reads go through the first announced
 * session, which is kept once found. Ending takes the thread out of the object, so teardown
 * happens once, whether a test asks for it or the destructor does.
 */
#include "ProjectRun.h"

#include <future>
#include <thread>

namespace blocktest {

using morlin::sim::session::ExecutionSessionPtr;
using tyk::core::variant::Variant;

ProjectRun::ProjectRun(const morlin::model::ProjectPtr& project,
                       const morlin::model::Project::ProgramPtr& program, const util::XTime& timeSlice)
    : _project(project), _thread(new morlin::sim::SimulationThread(project, program, timeSlice)) {
  const morlin::sim::ExecutionPtr& execution = _thread->getExecution();
  // Registered before the start, so that the first announcement, which session() relies on, cannot
  // slip by.
  execution->registerObserver(morlin::observer::EXECUTION_SESSION_CHANGED, &_observed);
  execution->sync();
  execution->start();
}

ProjectRun::~ProjectRun() {
  if (_thread) {
    end();
  }
}

std::vector<ExecutionSessionPtr> ProjectRun::announced() const {
  std::vector<ExecutionSessionPtr> sessions;
  for (const auto& record : _observed.records()) {
    if (record.role == morlin::observer::EXECUTION_SESSION_CHANGED) {
      sessions.push_back(record.payload.get<ExecutionSessionPtr>());
    }
  }
  return sessions;
}

bool ProjectRun::ended() const {
  // The run announces its root (charts again at each step they enter) and, at its end, none.
  for (const ExecutionSessionPtr& announcement : announced()) {
    if (!announcement) {
      return true;
    }
  }
  return false;
}

// Takes the oldest announcement, the root, since later ones may be repeats. While none is found
// nothing is cached, so the next call looks again.
ExecutionSessionPtr ProjectRun::session() {
  if (!_session) {
    const auto until = std::chrono::steady_clock::now() + runPatience;
    while (announced().empty() && std::chrono::steady_clock::now() < until) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    const auto sessions = announced();
    if (!sessions.empty()) {
      _session = sessions.front();
    }
  }
  return _session;
}

bool ProjectRun::waitForEnd() {
  const auto until = std::chrono::steady_clock::now() + runPatience;
  while (!ended()) {
    if (std::chrono::steady_clock::now() > until) {
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

bool ProjectRun::waitFor(const std::function<bool()>& condition) {
  const auto until = std::chrono::steady_clock::now() + runPatience;
  while (!condition()) {
    if (ended() || std::chrono::steady_clock::now() > until) {
      // Asked once more, because the condition may have come true between the last check and the
      // end of the run.
      return condition();
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

bool ProjectRun::end() {
  if (!_thread) {
    return true;
  }
  // Caches the root while the run can still announce it, so that later reads find it without
  // waiting. This may itself use up one runPatience before the meeting below starts its own.
  session();
  std::unique_ptr<morlin::sim::SimulationThread> ending(std::move(_thread));
  const morlin::sim::ExecutionPtr execution = ending->getExecution();
  // The barrier has no time limit of its own: the meeting runs on a helper thread.
  std::packaged_task<void()> meet([run = execution]() mutable {
    run->terminate();
    run->sync();
    // Let go before the waiting side goes on, so the run is never torn down on this thread
    // while the process already shuts its libraries down.
    run.reset();
  });
  std::future<void> met = meet.get_future();
  // Unlike one from std::async, this future does not block in its destructor, so the timeout path
  // can return while the helper still waits.
  std::thread(std::move(meet)).detach();
  if (met.wait_for(runPatience) != std::future_status::ready) {
    // A thread that never reaches its barrier cannot be joined: it is left behind.
    ending.release();
    return false;
  }
  execution->deregisterObserverAllRoles(&_observed);
  ending.reset();
  return true;
}

// An unknown name or an absent session gives a default Variant, not an error.
Variant ProjectRun::global(const std::string& name) {
  const morlin::model::GlobalVariablePtr variable = _project->globalVariableByName(name);
  const ExecutionSessionPtr root = session();
  Variant result;
  if (variable && root) {
    root->read(variable, result);
  }
  return result;
}

Variant ProjectRun::value(const morlin::model::VariablePtr& variable) {
  const ExecutionSessionPtr root = session();
  Variant result;
  if (root) {
    root->read(variable, result);
  }
  return result;
}

std::vector<std::string> ProjectRun::lines(tessil::Log::LogMessageVerbosity minimum) const {
  const std::vector<modeltest::LogCapture::Message> messages = _log.messages();
  const std::vector<std::string> texts = _log.texts();
  std::vector<std::string> result;
  // The two lists are fetched by separate calls and paired by index, so the loop stops at the
  // shorter: with 3 messages and 4 texts, the fourth text is left out.
  for (std::size_t i = 0; i < messages.size() && i < texts.size(); ++i) {
    if (messages[i].first >= minimum) {
      result.push_back(texts[i]);
    }
  }
  return result;
}

// Empty when nothing was logged at warning level or above, so a test can compare it with an empty
// string and see the offending lines on failure.
std::string ProjectRun::problems() const {
  std::string text;
  for (const std::string& line : lines(tessil::Log::VerbosityWarning)) {
    text += line + "\n";
  }
  return text;
}

} // namespace blocktest
