/*
 * Runs a program on a real simulation thread and lets a test follow it through recorded
 * notifications, log lines and the units' state variables. A test adds its units, calls startRun,
 * waits with one of the polling helpers and calls endRun; TearDown ends a run that is still going.
 * The run meets its creator at two barriers, one before it starts and one after it has ended.
 * Waits are bounded by the shared patience, so a stuck run fails the test instead of hanging it.
 */
#include "SimulationRunFixture.h"

#include <chrono>
#include <thread>

#include <boost/filesystem/operations.hpp>
#include <gtest/gtest.h>

#include "SimTestSupport.h"
#include "morlin/sdf/model/ActorTypeRegistry.h"
#include "morlin/sdf/model/ActorVariantDescriptor.h"
#include "morlin/sdf/sim/session/ExecutionSession.h"

namespace simtest {

namespace fs = boost::filesystem;
using morlin::sim::session::ExecutionSessionPtr;

void SimulationRunFixture::SetUp() {
  UnitSessionFixture::SetUp();
  const std::string library = "sim_run_test_units";
  std::string types = unitType("Run Python Lock", library);
  // Four kinds times four phases give 16 throwing types, such as "Run Throw Plugin Start", beside
  // the lock type.
  for (const char* kind : {"Plugin", "Runtime", "BadAlloc", "Other"}) {
    for (const char* phase : {"Start", "Step", "Stop", "Cleanup"}) {
      types += unitType(std::string("Run Throw ") + kind + " " + phase, library);
    }
  }
  // The library is looked for beside the description when a unit session is made, not at loading.
  describe("run", types, false);
  // The copy has to follow describe(), which is given the "run" name this folder belongs to, and
  // precede the first unit session.
  fs::copy_file(fs::path(SIM_TEST_PLUGINS) / "libsim_run_test_units.so",
                *folder / "run.unit" / "libsim_run_test_units.so");
}

void SimulationRunFixture::TearDown() {
  // Still set when a test never called endRun or left early through a failed assertion. The run
  // has to end before the base fixture takes down what it uses.
  if (thread) {
    endRun();
  }
  UnitSessionFixture::TearDown();
}

void SimulationRunFixture::startRun(const morlin::model::Project::ProgramPtr& runProgram, double slice) {
  thread.reset(
      new morlin::sim::SimulationThread(project, runProgram ? runProgram : program, util::XTime(slice)));
  const morlin::sim::ExecutionPtr& execution = thread->getExecution();
  for (const auto role :
       {morlin::observer::EXECUTION_SESSION_CHANGED, morlin::observer::EXECUTION_STATE_CHANGED,
        morlin::observer::PROGRAM_STARTED, morlin::observer::PROGRAM_STOPPED}) {
    execution->registerObserver(role, &observed);
  }
  // The observers are registered before this barrier, so the thread cannot announce anything of
  // the run before they listen.
  execution->sync();
  execution->start();
}

ExecutionSessionPtr SimulationRunFixture::waitForSession() {
  ExecutionSessionPtr session;
  waitFor([&]() {
    const auto sessions = announcedSessions();
    if (sessions.empty()) {
      return false;
    }
    // The first announcement is taken even when it carries null, which ends the wait at once: a
    // tree that could not be built is not waited for until the patience is over.
    session = sessions.front();
    return true;
  });
  return session;
}

bool SimulationRunFixture::waitFor(const std::function<bool()>& condition) {
  const auto end = std::chrono::steady_clock::now() + patience;
  // The condition is tested before the clock, so one that already holds succeeds without sleeping.
  // It runs again on every poll and should be cheap and free of side effects.
  while (!condition()) {
    if (std::chrono::steady_clock::now() > end) {
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

bool SimulationRunFixture::waitForSteps(const morlin::sdf::ActorPtr& unit, int count) {
  // The session has a patience of its own, so with 20 seconds each this method can take about 40
  // before it gives up.
  const ExecutionSessionPtr session = waitForSession();
  if (!session) {
    return false;
  }
  return waitFor([&]() {
    const auto diagram = session->getSDFSession(unit->getModel());
    // A diagram or unit without a session yet counts as not reached, so polling goes on until it
    // appears.
    const auto unitSession = diagram ? diagram->getActorExecutionSession(unit) : nullptr;
    return unitSession && unitSession->readStateVariable("steps").toInt() >= count;
  });
}

void SimulationRunFixture::endRun() {
  // Moving the thread out leaves the member null, so TearDown does not try to end the same run
  // again, even after the failure below.
  std::unique_ptr<morlin::sim::SimulationThread> ending(std::move(thread));
  const morlin::sim::ExecutionPtr execution = ending->getExecution();
  // Meeting the barrier can block for good, so it happens on a helper thread. The lambda holds its
  // own copy of the execution pointer, as the helper may outlive this method.
  const bool ended = finishes([execution]() {
    execution->terminate();
    execution->sync();
  });
  // Done before the outcome is looked at, so that a run left behind no longer notifies an observer
  // that is destroyed with the fixture.
  execution->deregisterObserverAllRoles(&observed);
  if (!ended) {
    // A thread that never reaches its barrier cannot be joined: it is left behind.
    ending.release();
    FAIL() << "the run did not reach its second barrier";
  }
  // Joined here, so that the thread's last line is logged before the test looks.
  ending.reset();
}

morlin::sdf::ActorPtr SimulationRunFixture::unitIn(const morlin::sdf::ModelPtr& diagram,
                                                   const std::string& typeXmlId, const std::string& name) {
  const morlin::sdf::ActorTypeId id =
      morlin::sdf::ActorTypeRegistry::singleton()->getId(util::XmlString(typeXmlId));
  const auto variant = morlin::sdf::ActorVariantDescriptor::create(
      diagram.get(), device.get(), util::XmlString(typeXmlId + " " + name), id, {}, {}, {});
  return addUnit(variant, name, diagram.get());
}

int SimulationRunFixture::count(morlin::observer::DataRole role) const {
  int n = 0;
  for (const auto seen : roles()) {
    n += seen == role ? 1 : 0;
  }
  return n;
}

// Null entries are kept, since the end of a run is announced with one: a run with a tree that was
// then terminated gives two entries, a root and a null.
std::vector<ExecutionSessionPtr> SimulationRunFixture::announcedSessions() const {
  std::vector<ExecutionSessionPtr> sessions;
  for (const auto& record : observed.records()) {
    if (record.role == morlin::observer::EXECUTION_SESSION_CHANGED) {
      sessions.push_back(record.payload.get<ExecutionSessionPtr>());
    }
  }
  return sessions;
}

int SimulationRunFixture::errorLines() const {
  int errors = 0;
  for (const auto& message : log.messages()) {
    errors += message.first == tessil::Log::VerbosityError ? 1 : 0;
  }
  return errors;
}

std::vector<std::string> SimulationRunFixture::linesWith(const std::string& part) const {
  std::vector<std::string> lines;
  for (const std::string& text : log.texts()) {
    if (text.find(part) != std::string::npos) {
      lines.push_back(text);
    }
  }
  return lines;
}

// With the log lines "a", "b1", "b2", the parts "b" and "x" give 1 and -1. The log is copied once,
// so all positions refer to the same state of it even while the run goes on logging.
std::vector<int> SimulationRunFixture::positionsOf(const std::vector<std::string>& parts) const {
  const std::vector<std::string> texts = log.texts();
  std::vector<int> positions;
  for (const std::string& part : parts) {
    int found = -1;
    for (std::size_t i = 0; i < texts.size(); ++i) {
      if (texts[i].find(part) != std::string::npos) {
        found = static_cast<int>(i);
        break;
      }
    }
    positions.push_back(found);
  }
  return positions;
}

} // namespace simtest
