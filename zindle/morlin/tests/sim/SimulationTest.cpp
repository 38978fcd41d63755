// Whole runs on the execution thread: the order of a run's log lines and notifications, the
// interpreter lock, a session tree that cannot be built, plug-ins that throw from every call, and
// termination while suspended.
#include <Python.h>

#include <pthread.h>
#include <sched.h>

#include <chrono>
#include <cstdlib>
#include <ostream>
#include <thread>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <boost/filesystem/operations.hpp>
#include <gtest/gtest.h>

#include "SimulationRunFixture.h"
#include "morlin/sdf/sim/session/ExecutionSession.h"
#include "morlin/sfc/model/Model.h"
#include "morlin/sfc/model/SFCSimple.h"
#include "morlin/sfc/model/SFCTransition.h"
#include "morlin/sim/ThreadPriority.h"
#include "tyk/core/PythonSetup.h"

namespace {

using morlin::observer::DataRole;
using morlin::sdf::ActorPtr;
using morlin::sim::session::ExecutionSessionPtr;
namespace role = morlin::observer;

/// Starts the embedded interpreter once for the whole program, as the programs do, with the
/// settings it writes kept in a folder of its own.
class PythonEnvironment : public ::testing::Environment {
public:
  void SetUp() override {
    _settings =
        boost::filesystem::temp_directory_path() / boost::filesystem::unique_path("sim-settings-%%%%%%%%");
    boost::filesystem::create_directories(_settings);
    setenv("XDG_CONFIG_HOME", _settings.c_str(), 1);
    QCoreApplication::setOrganizationName("vantel-tests");
    QCoreApplication::setApplicationName("morlin_sim_tests");
    tyk::core::pythonSetup("\"\"");
  }
  void TearDown() override {
    tyk::core::pythonDone();
    boost::system::error_code ignored;
    boost::filesystem::remove_all(_settings, ignored);
  }

private:
  boost::filesystem::path _settings;
};

const auto* const pythonEnvironment = ::testing::AddGlobalTestEnvironment(new PythonEnvironment);

class SimulationTest : public simtest::SimulationRunFixture {
protected:
  /// The run-time session of a unit, from a root kept after the run.
  static int counted(const ExecutionSessionPtr& root, const ActorPtr& unit, const char* name) {
    const auto diagram = root->getSDFSession(unit->getModel());
    const auto session = diagram ? diagram->getActorExecutionSession(unit) : nullptr;
    return session ? session->readStateVariable(name).toInt() : -1;
  }
};

TEST_F(SimulationTest, ADiagramRunAnnouncesItsTreeStepsUntilTerminatedAndLogsInOrder) {
  const ActorPtr a = unitOf("Test Every Cycle", "A");
  startRun();
  const morlin::sim::ExecutionPtr execution = thread->getExecution();
  ASSERT_TRUE(waitForSteps(a, 3));
  const ExecutionSessionPtr root = waitForSession();
  endRun();
  EXPECT_EQ("", execution->getFailure()) << "a run ended by its creator did not fail";

  const auto sessions = announcedSessions();
  ASSERT_EQ(2u, sessions.size());
  EXPECT_TRUE(sessions[0]);
  EXPECT_FALSE(sessions[1]) << "the end of the run is announced without a tree";
  EXPECT_EQ(1, count(role::PROGRAM_STARTED));
  EXPECT_EQ(1, count(role::PROGRAM_STOPPED));
  EXPECT_EQ(1, counted(root, a, "starts"));
  EXPECT_EQ(1, counted(root, a, "stops"));
  EXPECT_EQ(1, counted(root, a, "cleanups"));
  EXPECT_EQ(0, errorLines());

  const std::vector<int> order =
      positionsOf({"of simulation thread", "Simulation thread ready", "Simulation terminated"});
  ASSERT_EQ(3u, order.size());
  EXPECT_LT(-1, order[0]);
  EXPECT_LT(order[0], order[1]);
  EXPECT_LT(order[1], order[2]);
  EXPECT_EQ(order[2], static_cast<int>(log.texts().size()) - 1) << "nothing follows the second barrier";
}

// The run's cycle figures stay with its root once the run has ended, under the diagram's name.
TEST_F(SimulationTest, TheCycleFiguresOfARunOutliveIt) {
  const ActorPtr a = unitOf("Test Every Cycle", "A");
  startRun({}, 0.001);
  ASSERT_TRUE(waitForSteps(a, 5));
  const ExecutionSessionPtr root = waitForSession();
  endRun();
  const auto figures = root->cycleFigures();
  ASSERT_EQ(1u, figures.size());
  EXPECT_EQ(program->getName().toStdString(), figures[0].diagram);
  EXPECT_EQ(static_cast<std::uint64_t>(counted(root, a, "steps")), figures[0].counts.steps);
}

// A negative time slice counts as 0: the run steps at once instead of waiting out a slice that
// wraps around.
TEST_F(SimulationTest, ANegativeTimeSliceRunsAsZero) {
  const ActorPtr a = unitOf("Test Every Cycle", "A");
  startRun({}, -0.5);
  ASSERT_TRUE(waitForSteps(a, 3));
  endRun();
  EXPECT_EQ(0, errorLines());
}

TEST_F(SimulationTest, TerminatingWakesAStepThatSleepsThroughALongSlice) {
  const ActorPtr a = unitOf("Test Every Cycle", "A");
  // Ten minutes a step: only a woken sleep lets the run end within the fixture's patience.
  startRun({}, 600.0);
  ASSERT_TRUE(waitForSteps(a, 1));
  const ExecutionSessionPtr root = waitForSession();
  endRun();
  EXPECT_EQ(1, counted(root, a, "steps"));
  EXPECT_EQ(1, counted(root, a, "stops"));
  EXPECT_EQ(1, count(role::PROGRAM_STOPPED));
  EXPECT_EQ(0, errorLines());
}

/// The system's priority calls with the nice value and its change scripted: `allowed` says whether
/// the system lets the thread raise its priority.
class ScriptedPriority : public morlin::sim::ThreadPriority {
public:
  explicit ScriptedPriority(bool allowed) : _allowed(allowed) {}
  void policyOf(int& policy, int& priority) const override {
    policy = SCHED_OTHER;
    priority = 0;
  }
  int nice() const override { return _nice; }
  bool setNice(int value) const override {
    ++calls;
    if (_allowed) {
      _nice = value;
    }
    return _allowed;
  }
  bool shortenTurns(int nice) const override { return nice == _nice; }

  mutable int calls = 0;

private:
  bool _allowed;
  mutable int _nice = 0;
};

struct PriorityCase {
  const char* name;
  bool allowed;
  const char* line;
};

void PrintTo(const PriorityCase& c, std::ostream* out) { *out << c.name; }

class SimulationPriorityTest : public SimulationTest, public ::testing::WithParamInterface<PriorityCase> {
protected:
  void TearDown() override {
    morlin::sim::ThreadPriority::setCurrent(nullptr);
    SimulationTest::TearDown();
  }
};

// Where the system refuses, the run goes on quietly at the priority it has: one Verbose line says
// which it got, and there is no warning.
TEST_P(SimulationPriorityTest, TheThreadTakesThePriorityTheSystemAllowsAndSaysWhich) {
  const ScriptedPriority priority(GetParam().allowed);
  morlin::sim::ThreadPriority::setCurrent(&priority);
  const ActorPtr a = unitOf("Test Every Cycle", "A");
  startRun();
  ASSERT_TRUE(waitForSteps(a, 3));
  endRun();
  EXPECT_EQ(1, priority.calls);
  EXPECT_EQ(std::vector<std::string>{GetParam().line}, linesWith("Priority of simulation thread"));
  EXPECT_TRUE(linesWith("Unable to increase").empty());
  EXPECT_EQ(0, errorLines());
}

const PriorityCase priorityCases[] = {
    {"Allowed", true,
     "Priority of simulation thread raised from nice 0 to nice -10; it asks for turns of 100 microseconds"},
    {"Refused", false,
     "Priority of simulation thread stays at nice 0: the system allows no higher priority; it asks for turns "
     "of 100 microseconds"},
};

INSTANTIATE_TEST_SUITE_P(System, SimulationPriorityTest, ::testing::ValuesIn(priorityCases),
                         [](const ::testing::TestParamInfo<PriorityCase>& info) { return info.param.name; });

TEST_F(SimulationTest, UnderTheDefaultPolicyTheThreadAsksForAHigherShareAndGetsWhatTheSystemAllows) {
  int policy = 0;
  sched_param parameters{};
  pthread_getschedparam(pthread_self(), &policy, &parameters);
  if (policy != SCHED_OTHER) {
    GTEST_SKIP() << "the test itself runs under a real-time policy";
  }
  unitOf("Test Every Cycle", "A");
  startRun();
  ASSERT_TRUE(waitForSession());
  endRun();
  const auto lines = linesWith("Priority of simulation thread");
  ASSERT_EQ(1u, lines.size());
  EXPECT_TRUE(lines[0].find(" to nice -10") != std::string::npos ||
              lines[0].find("stays at nice") != std::string::npos)
      << lines[0];
}

// A block stuck in a loop at the policy's highest priority would hold its processor against the
// kernel's own threads: a program started under a real-time policy keeps the priority it was given.
TEST_F(SimulationTest, UnderFifoTheThreadKeepsThePriorityItWasGiven) {
  // The execution thread inherits the creator's policy: this thread stands for a program run
  // under "chrt -f 10".
  int oldPolicy = 0;
  sched_param oldParameters{};
  pthread_getschedparam(pthread_self(), &oldPolicy, &oldParameters);
  sched_param fifo{};
  fifo.sched_priority = 10;
  if (pthread_setschedparam(pthread_self(), SCHED_FIFO, &fifo) != 0) {
    GTEST_SKIP() << "real-time scheduling is not permitted here";
  }
  const ActorPtr a = unitOf("Test Every Cycle", "A");
  startRun(nullptr, 0.001);
  pthread_setschedparam(pthread_self(), oldPolicy, &oldParameters);
  ASSERT_TRUE(waitForSteps(a, 2));
  endRun();
  EXPECT_EQ(
      std::vector<std::string>{"Priority of simulation thread stays at real-time priority 10 of SCHED_FIFO"},
      linesWith("Priority of simulation thread"));
}

TEST_F(SimulationTest, TheExecutionThreadHoldsTheInterpreterLockInEveryStep) {
  ASSERT_TRUE(Py_IsInitialized());
  EXPECT_EQ(0, PyGILState_Check()) << "the main thread has released the lock";
  const ActorPtr unit = unitOf("Run Python Lock", "L");
  startRun();
  ASSERT_TRUE(waitForSteps(unit, 2));
  const ExecutionSessionPtr root = waitForSession();
  const auto session = root->getSDFSession(program)->getActorExecutionSession(unit);
  EXPECT_EQ(1, session->readOutput("out").toInt());
  endRun();
  EXPECT_EQ(0, PyGILState_Check());
}

TEST_F(SimulationTest, ATreeThatCannotBeBuiltEndsTheRunWithoutSessionAndMeetsTheCreator) {
  unitOf("Test Missing Library", "M");
  startRun();
  ASSERT_TRUE(waitFor([this]() { return announcedSessions().size() == 2; }));
  endRun();
  const auto sessions = announcedSessions();
  EXPECT_FALSE(sessions[0]);
  EXPECT_FALSE(sessions[1]);
  EXPECT_EQ(0, count(role::PROGRAM_STARTED));
  ASSERT_EQ(1u, linesWith("Failed to start simulation: ").size());
  EXPECT_TRUE(linesWith("Simulation failed").empty());
  EXPECT_TRUE(linesWith("plugin failed").empty());
  EXPECT_EQ(1u, linesWith("Simulation terminated").size());
}

TEST_F(SimulationTest, AProgramThatIsNoDiagramOrChartEndsTheRunAtOnce) {
  unitOf("Test Every Cycle", "A");
  startRun(morlin::model::Project::ProgramPtr(new morlin::model::Program(nullptr, 1)));
  ASSERT_TRUE(waitFor([this]() { return announcedSessions().size() == 2; }));
  endRun();
  EXPECT_TRUE(announcedSessions()[0]);
  EXPECT_FALSE(announcedSessions()[1]);
  EXPECT_EQ(0, count(role::PROGRAM_STARTED));
  EXPECT_EQ(0, errorLines());
}

TEST_F(SimulationTest, AChartRunsItsStepsDiagramAndEndsTheRunAtItsEnd) {
  const ActorPtr a = unitOf("Test Every Cycle", "A");
  const morlin::sfc::ModelPtr chart = morlin::sfc::Model::create(project.get());
  project->addSFCModel(chart);
  const morlin::sfc::SFCSimplePtr step = morlin::sfc::SFCSimple::create(chart, util::XTime(0.0005));
  step->setName(util::XmlString("S1"));
  step->setSDFModel(program);
  chart->setRootItem(step);
  const morlin::sfc::SFCTransitionPtr leave = morlin::sfc::SFCTransition::create(chart);
  leave->setExprStr(util::XmlString("true"));
  step->insertAfter(leave);

  startRun(chart);
  // The chart runs off its end after one step of S1: the run ends without being terminated, and
  // its end is announced without a tree. (The interpreter announces the step's sessions between.)
  ASSERT_TRUE(waitFor([this]() {
    const auto sessions = announcedSessions();
    return count(role::PROGRAM_STOPPED) == 2 && sessions.size() >= 2 && !sessions.back();
  }));
  const ExecutionSessionPtr root = announcedSessions()[0];
  endRun();

  ASSERT_TRUE(root);
  // The chart itself and the diagram of its step, each started and stopped once, the diagram's
  // run inside the chart's.
  std::vector<DataRole> programs;
  for (const DataRole seen : roles()) {
    if (seen == role::PROGRAM_STARTED || seen == role::PROGRAM_STOPPED) {
      programs.push_back(seen);
    }
  }
  EXPECT_EQ((std::vector<DataRole>{role::PROGRAM_STARTED, role::PROGRAM_STARTED, role::PROGRAM_STOPPED,
                                   role::PROGRAM_STOPPED}),
            programs);
  EXPECT_EQ(0, errorLines());
}

TEST_F(SimulationTest, TerminatingASuspendedRunStillStopsAndCleansUp) {
  const ActorPtr a = unitOf("Test Every Cycle", "A");
  startRun();
  ASSERT_TRUE(waitForSteps(a, 2));
  const ExecutionSessionPtr root = waitForSession();
  thread->getExecution()->suspend();
  // Suspended once the count stands still.
  ASSERT_TRUE(waitFor([&]() {
    const int before = counted(root, a, "steps");
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    return counted(root, a, "steps") == before;
  }));
  endRun();
  EXPECT_EQ(1, counted(root, a, "stops"));
  EXPECT_EQ(1, counted(root, a, "cleanups"));
  EXPECT_EQ(1, count(role::PROGRAM_STOPPED));
  EXPECT_EQ(0, errorLines());
}

struct ThrowCase {
  const char* kind;
  const char* phase;
  const char* line;
};

void PrintTo(const ThrowCase& c, std::ostream* out) { *out << c.kind << " in " << c.phase; }

class SimulationThrowTest : public SimulationTest, public ::testing::WithParamInterface<ThrowCase> {};

TEST_P(SimulationThrowTest, OneErrorLineEveryDiagramCleanedUpAndTheSecondBarrierReached) {
  const ThrowCase& c = GetParam();
  const std::string phase = c.phase;
  const ActorPtr thrower = unitOf(std::string("Run Throw ") + c.kind + " " + phase, "T");
  const ActorPtr beside = unitOf("Test Every Cycle", "B");
  const auto other = addProgram("Q");
  const ActorPtr elsewhere = unitIn(other, "Test Counting", "C");
  startRun();
  const morlin::sim::ExecutionPtr execution = thread->getExecution();
  const ExecutionSessionPtr root = waitForSession();
  ASSERT_TRUE(root);
  if (phase == "Start" || phase == "Step") {
    ASSERT_TRUE(waitFor([this]() { return announcedSessions().size() == 2; })) << "the run ends by itself";
  } else {
    ASSERT_TRUE(waitForSteps(beside, 2));
  }
  endRun();

  EXPECT_EQ(std::vector<std::string>{c.line}, linesWith("failed"));
  EXPECT_EQ(1, errorLines());
  EXPECT_EQ(c.line, execution->getFailure()) << "the run's failure is kept for the front end";
  EXPECT_EQ(1, counted(root, elsewhere, "cleanups")) << "the other diagram is cleaned up";
  if (phase != "Cleanup") {
    EXPECT_EQ(1, counted(root, beside, "cleanups"));
  }
  EXPECT_FALSE(announcedSessions().back());
  EXPECT_EQ(1u, linesWith("Simulation terminated").size());
}

std::vector<ThrowCase> throwCases() {
  const std::string plugin = "Simulation plugin failed with the following error: Division by zero!";
  const std::string generic = "Simulation failed with the following generic error: ";
  static std::vector<std::string> texts;
  std::vector<ThrowCase> cases;
  for (const char* phase : {"Start", "Step", "Stop", "Cleanup"}) {
    const bool stopPhase = std::string(phase) == "Cleanup";
    texts.push_back(stopPhase ? "Simulation failed with the following message: Division by zero!" : plugin);
    texts.push_back(generic + "runtime failure");
    texts.push_back(generic + "std::bad_alloc");
    texts.push_back(generic + "unknown exception");
  }
  const char* kinds[] = {"Plugin", "Runtime", "BadAlloc", "Other"};
  const char* phases[] = {"Start", "Step", "Stop", "Cleanup"};
  for (int p = 0; p < 4; ++p) {
    for (int k = 0; k < 4; ++k) {
      cases.push_back({kinds[k], phases[p], texts[static_cast<std::size_t>(p * 4 + k)].c_str()});
    }
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(EveryKindInEveryCall, SimulationThrowTest, ::testing::ValuesIn(throwCases()),
                         [](const ::testing::TestParamInfo<ThrowCase>& info) {
                           return std::string(info.param.kind) + "In" + info.param.phase;
                         });

} // namespace
