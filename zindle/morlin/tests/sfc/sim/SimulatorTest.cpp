// The chart interpreter: the walk over steps, transitions, jumps, alternatives and parallels, the
// notifications of steps and diagrams, the chart's end and termination, charts of shapes the
// model leaves open, and when a parallel's branches read and write the project's devices.
#include <algorithm>
#include <functional>
#include <iterator>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "DevicePluginFixture.h"
#include "SfcChartFixture.h"
#include "YieldCounter.h"
#include "morlin/expr/gen/ExprVisitor.h"
#include "morlin/expr/model/BooleanExpression.h"
#include "morlin/expr/model/Parser.h"
#include "morlin/gen/session/InterfaceSession.h"
#include "morlin/sfc/sim/Simulator.h"
#include "morlin/sim/ExecutionState.h"
#include "morlin/sim/ExecutionTerminatedException.h"
#include "morlin/sim/StepClock.h"
#include "morlin/sim/session/SimulationSession.h"

namespace sfctest {
namespace {

using namespace morlin::sfc;
using morlin::observer::DataRole;

/// A condition whose value the test decides at each evaluation; it evaluates as the literal.
class ScriptedCondition : public morlin::expr::model::BooleanExpression {
public:
  explicit ScriptedCondition(std::function<bool()> decide) : _decide(std::move(decide)) {}

  void acceptGenerator(tessil::gen::Generator& generator) override {
    const auto none = morlin::gen::session::InterfaceSession::create();
    morlin::expr::model::Parser::singleton()
        .parseBooleanExpression(util::XmlString(_decide() ? "true" : "false"), *none, *none, true)
        ->acceptGenerator(generator);
  }
  bool hasChildren() const override { return false; }

private:
  std::function<bool()> _decide;
};

/// Charts over the fixture's project with diagrams P, Q and R, run by the interpreter over the
/// run's session tree. A transition's text names its script in `scripts`; a text without script
/// has no condition.
class SimulatorTest : public SfcChartFixture {
protected:
  void SetUp() override {
    SfcChartFixture::SetUp();
    slice = util::XTime(0.001);
    q = addProgram("Q");
    r = addProgram("R");
    SFCTransition::setParseHook([this](SFCTransition& transition) -> SFCTransition::ExpressionPtr {
      const auto script = scripts.find(transition.getExprStr().toStdString());
      if (script == scripts.end()) {
        return SFCTransition::ExpressionPtr();
      }
      const std::string name = script->first;
      return SFCTransition::ExpressionPtr(new ScriptedCondition([this, name] {
        trace.push_back(name);
        if (trace.size() > maxEvaluations) {
          // A walk that evaluates conditions without end is stopped, so that the test fails.
          runaway = true;
          state.set(morlin::sim::ExecutionState::TERMINATED);
        }
        return scripts[name]();
      }));
    });
  }
  void TearDown() override {
    SFCTransition::setParseHook(SFCTransition::ParseHook());
    SfcChartFixture::TearDown();
  }

  /// Runs the chart to its end; false when it returned instead of ending the run.
  bool run() {
    const morlin::sim::session::ExecutionSessionPtr session =
        morlin::sim::session::SimulationSession::create(project);
    sim::Simulator interpreter(state, session);
    interpreter.registerObserver(&observer);
    try {
      chart->acceptGenerator(interpreter);
    } catch (const morlin::sim::ExecutionTerminatedException&) {
      return true;
    }
    return false;
  }

  /// Counts down: false `n` times, then true.
  std::function<bool()> falseTimes(int n) {
    auto left = std::make_shared<int>(n);
    return [left] { return (*left)-- <= 0; };
  }

  /// The notifications as "role:name" (steps by name, diagrams by name, 49 alone).
  std::vector<std::string> notifications() const {
    std::vector<std::string> out;
    for (const auto& record : observer.records()) {
      std::string text = std::to_string(static_cast<int>(record.role));
      if (const auto step = record.payload.get<SFCSimplePtr>()) {
        text += ":" + step->getName().toStdString();
      } else if (const auto diagram = record.payload.get<boost::shared_ptr<morlin::sdf::Model>>()) {
        text += ":" + diagram->getName().toStdString();
      }
      out.push_back(text);
    }
    return out;
  }

  /// The steps entered, in order.
  std::vector<std::string> activated() const {
    std::vector<std::string> out;
    for (const std::string& text : notifications()) {
      if (text.compare(0, 3, "45:") == 0) {
        out.push_back(text.substr(3));
      }
    }
    return out;
  }

  /// Steps entered but not left and diagrams started but not stopped, with how often.
  std::map<std::string, int> stillOpen() const {
    std::map<std::string, int> open;
    for (const std::string& text : notifications()) {
      const std::string role = text.substr(0, 2);
      const std::string what = text.size() > 3 ? text.substr(3) : std::string();
      open[what] += role == "45" || role == "47" ? 1 : role == "46" || role == "48" ? -1 : 0;
    }
    for (auto entry = open.begin(); entry != open.end();) {
      entry = entry->second == 0 ? open.erase(entry) : std::next(entry);
    }
    return open;
  }

  morlin::sim::ExecutionState state{morlin::sim::ExecutionState::RUNNING};
  modeltest::RecordingObserver observer;
  std::map<std::string, std::function<bool()>> scripts;
  std::vector<std::string> trace;
  static constexpr std::size_t maxEvaluations = 1000;
  bool runaway = false;
  morlin::sdf::ModelPtr q, r;
};

TEST_F(SimulatorTest, ASequenceStartsStepsStopsThemAndEndsTheRun) {
  build("S1@P T(T1) S2@Q T(T2)");
  scripts["T1"] = falseTimes(3);
  scripts["T2"] = [] { return true; };
  EXPECT_TRUE(run());
  EXPECT_EQ((std::vector<std::string>{"49", "45:S1", "47:P", "48:P", "46:S1", "49", "45:S2", "47:Q", "48:Q",
                                      "46:S2"}),
            notifications());
  EXPECT_EQ((std::vector<std::string>{"T1", "T1", "T1", "T1", "T2"}), trace) << "one diagram step per visit";
}

TEST_F(SimulatorTest, AStepWithoutDiagramHasNoDiagramNotifications) {
  build("S1 T(T1)");
  scripts["T1"] = falseTimes(1);
  EXPECT_TRUE(run());
  EXPECT_EQ((std::vector<std::string>{"49", "45:S1", "46:S1"}), notifications());
}

TEST_F(SimulatorTest, AChartWithoutStepRunsNothing) {
  build("T(T1) J()");
  scripts["T1"] = [] { return true; };
  modeltest::LogCapture log;
  EXPECT_FALSE(run());
  EXPECT_TRUE(notifications().empty());
  EXPECT_TRUE(trace.empty());
  EXPECT_TRUE(log.contains("Unable to determine initial SFC state!"));
}

TEST_F(SimulatorTest, ItemsBeforeTheFirstStepAreNeverExecuted) {
  build("T(T0) S1 T(T1)");
  scripts["T0"] = [] { return true; };
  scripts["T1"] = [] { return true; };
  EXPECT_TRUE(run());
  EXPECT_EQ((std::vector<std::string>{"T1"}), trace);
}

TEST_F(SimulatorTest, AConditionWithoutParseIsFalseAndTheRunGoesOn) {
  // The broken condition never holds; the other branch ends the run after a few rounds.
  build("S0 T(go) P[S1 T(broken) S2 | B1 T(stop)]");
  scripts["go"] = [] { return true; };
  scripts["stop"] = [this] {
    if (trace.size() >= 4) {
      state.set(morlin::sim::ExecutionState::TERMINATED);
    }
    return false;
  };
  EXPECT_TRUE(run());
  EXPECT_EQ((std::vector<std::string>{"S0", "S1", "B1"}), activated());
}

TEST_F(SimulatorTest, AnAlternativeTakesTheFirstTrueBranchOnly) {
  build("S0 A[T(A1) S1 | T(A2) S2 | T(A3) S3] T(end)");
  scripts["A1"] = [] { return true; };
  scripts["A2"] = [] { return false; };
  scripts["A3"] = [] { return true; };
  scripts["end"] = [] { return true; };
  EXPECT_TRUE(run());
  EXPECT_EQ((std::vector<std::string>{"A1", "end"}), trace);
  EXPECT_EQ((std::vector<std::string>{"S0", "S1"}), activated());
}

TEST_F(SimulatorTest, WithoutATrueBranchTheStepBeforeTheAlternativeRunsAgain) {
  build("S0 A[T(A1) S1 | T(A2) S2] T(end)");
  scripts["A1"] = falseTimes(2);
  scripts["A2"] = [] { return false; };
  scripts["end"] = [] { return true; };
  EXPECT_TRUE(run());
  EXPECT_EQ((std::vector<std::string>{"A1", "A2", "A1", "A2", "A1", "end"}), trace);
  EXPECT_EQ((std::vector<std::string>{"S0", "S1"}), activated());
}

TEST_F(SimulatorTest, AfterAStepEndingAnAlternativeBranchTheChartGoesOnBehindIt) {
  build("S0 A[T(A1) S1 | T(A2) S2] T(end) S3 T(last)");
  scripts["A1"] = [] { return true; };
  scripts["A2"] = [] { return false; };
  scripts["end"] = falseTimes(2);
  scripts["last"] = [] { return true; };
  EXPECT_TRUE(run());
  EXPECT_EQ((std::vector<std::string>{"S0", "S1", "S3"}), activated());
  EXPECT_EQ((std::vector<std::string>{"A1", "end", "end", "end", "last"}), trace)
      << "S1 runs again while the transition behind the alternative is false";
}

struct NestedAlternativeCase {
  const char* name;
  const char* chart;
  std::vector<std::string> holding; // the conditions that hold; "end" holds after failing `endFalse` times
  int endFalse;
  std::vector<std::string> activated;
  std::vector<std::string> trace;
};

void PrintTo(const NestedAlternativeCase& c, std::ostream* out) { *out << c.name; }

class SimulatorNestedAlternativeTest : public SimulatorTest,
                                       public ::testing::WithParamInterface<NestedAlternativeCase> {};

// A step or transition that ends a branch of an alternative that itself ends a branch of an outer one
// leaves both alternatives: the chart goes on behind the outer one.
TEST_P(SimulatorNestedAlternativeTest, TheEndOfBothBranchesGoesOnBehindTheOuterAlternative) {
  const NestedAlternativeCase& c = GetParam();
  build(c.chart);
  for (const char* name : {"x", "a", "b", "c", "t", "last"}) {
    const bool holds = std::find(c.holding.begin(), c.holding.end(), name) != c.holding.end();
    scripts[name] = [holds] { return holds; };
  }
  scripts["end"] = falseTimes(c.endFalse);
  EXPECT_TRUE(run());
  ASSERT_FALSE(runaway);
  EXPECT_EQ(c.activated, activated());
  EXPECT_EQ(c.trace, trace);
  EXPECT_EQ((std::map<std::string, int>{}), stillOpen());
}

const char* const nestedAlternatives = "S0 A[T(x) A[T(a) S1 | T(b) S2] | T(c) S3] S9 T(end)";

const NestedAlternativeCase nestedAlternativeCases[] = {
    {"InnerFirstBranch", nestedAlternatives, {"x", "a"}, 0, {"S0", "S1", "S9"}, {"x", "a", "end"}},
    {"InnerLastBranch", nestedAlternatives, {"x", "b"}, 0, {"S0", "S2", "S9"}, {"x", "a", "b", "end"}},
    {"StepBeforeTheInnerAlternative",
     "S0 A[T(x) S4 A[T(a) S1 | T(b) S2] | T(c) S3] S9 T(end)",
     {"x", "a"},
     0,
     {"S0", "S4", "S1", "S9"},
     {"x", "a", "end"}},
    {"OuterLastBranch", nestedAlternatives, {"c"}, 0, {"S0", "S3", "S9"}, {"x", "c", "end"}},
    {"TransitionEndingBoth",
     "S0 A[T(x) A[T(a) S1 T(t) | T(b) S2] | T(c) S3] S9 T(end)",
     {"x", "a", "t"},
     0,
     {"S0", "S1", "S9"},
     {"x", "a", "t", "end"}},
    // The step that ended both branches runs again while the transition behind them is false.
    {"TransitionBehindBoth",
     "S0 A[T(x) A[T(a) S1 | T(b) S2] | T(c) S3] T(end) S9 T(last)",
     {"x", "a", "last"},
     2,
     {"S0", "S1", "S9"},
     {"x", "a", "end", "end", "end", "last"}},
};

INSTANTIATE_TEST_SUITE_P(Shapes, SimulatorNestedAlternativeTest, ::testing::ValuesIn(nestedAlternativeCases),
                         [](const ::testing::TestParamInfo<NestedAlternativeCase>& info) {
                           return info.param.name;
                         });

TEST_F(SimulatorTest, AParallelRunsOneBranchItemPerVisit) {
  build("S0 T(go) P[A1@P T(TA) A2@Q | B1@R] T(join)");
  scripts["go"] = [] { return true; };
  scripts["TA"] = [] { return true; };
  scripts["join"] = falseTimes(1);
  EXPECT_TRUE(run());
  // Round 1: A1, B1; round 2: TA and A2, B1 again; all done: join false, so A2 and B1 once more.
  EXPECT_EQ((std::vector<std::string>{"go", "TA", "join", "join"}), trace);
  EXPECT_EQ((std::vector<std::string>{"S0", "A1", "B1", "A2"}), activated());
  const std::vector<std::string> all = notifications();
  // A1 is left when TA fires, before A2 starts; A2 and B1 stop when join fires.
  const auto position = [&all](const std::string& text) {
    return std::find(all.begin(), all.end(), text) - all.begin();
  };
  EXPECT_LT(position("46:A1"), position("45:A2"));
  EXPECT_LT(position("45:A2"), position("46:A2"));
  EXPECT_EQ(all.end() - all.begin() - 1, std::max(position("46:A2"), position("46:B1")));
}

TEST_F(SimulatorTest, TerminatingInsideAParallelStopsEveryRunningDiagram) {
  build("S0@P T(go) P[A1@Q T(TA) A2 | B1@R T(TB) B2]");
  scripts["go"] = [] { return true; };
  scripts["TA"] = [] { return false; };
  scripts["TB"] = [this] {
    state.set(morlin::sim::ExecutionState::TERMINATED);
    return false;
  };
  EXPECT_TRUE(run());
  const std::vector<std::string> all = notifications();
  for (const char* stopped : {"48:Q", "46:A1", "48:R", "46:B1", "48:P", "46:S0"}) {
    EXPECT_NE(all.end(), std::find(all.begin(), all.end(), stopped)) << stopped;
  }
}

TEST_F(SimulatorTest, ABranchlessParallelIsPassedBy) {
  build("S0 T(go) P[] T(after) S1 T(end)");
  scripts["go"] = [] { return true; };
  scripts["after"] = [] { return true; };
  scripts["end"] = [] { return true; };
  EXPECT_TRUE(run());
  EXPECT_EQ((std::vector<std::string>{"S0", "S1"}), activated());
}

TEST_F(SimulatorTest, ABranchStartingWithATransitionWaitsForIt) {
  build("S0 T(go) P[T(open) A1 | B1] T(join)");
  scripts["go"] = [] { return true; };
  scripts["open"] = falseTimes(2);
  scripts["join"] = [] { return true; };
  EXPECT_TRUE(run());
  EXPECT_EQ((std::vector<std::string>{"S0", "B1", "A1"}), activated());
}

TEST_F(SimulatorTest, AJumpContinuesAtItsStep) {
  build("S0 T(again) J(S0)");
  scripts["again"] = [this] {
    if (trace.size() >= 3) {
      state.set(morlin::sim::ExecutionState::TERMINATED);
    }
    return true;
  };
  EXPECT_TRUE(run());
  EXPECT_EQ((std::vector<std::string>{"S0", "S0", "S0"}), activated());
}

TEST_F(SimulatorTest, AnErrorOfAConditionStopsEveryDiagramAndPasses) {
  build("S0@P T(boom)");
  scripts["boom"] = []() -> bool { throw util::Exception("condition failed"); };
  const morlin::sim::session::ExecutionSessionPtr session =
      morlin::sim::session::SimulationSession::create(project);
  sim::Simulator interpreter(state, session);
  interpreter.registerObserver(&observer);
  EXPECT_THROW(chart->acceptGenerator(interpreter), util::Exception);
  EXPECT_EQ((std::vector<std::string>{"49", "45:S0", "47:P", "48:P", "46:S0"}), notifications());
}

struct BranchEndCase {
  const char* name;
  const char* chart; // every condition holds except "join", which fails `joinFalse` times first
  int joinFalse;
  std::vector<std::string> activated;
  std::vector<std::string> trace;
};

void PrintTo(const BranchEndCase& c, std::ostream* out) { *out << c.chart; }

class SimulatorBranchEndTest : public SimulatorTest, public ::testing::WithParamInterface<BranchEndCase> {};

// A branch that a transition (or a nested parallel) ends has nothing to run again: the other
// branches go on, and the parallel ends once every branch has.
TEST_P(SimulatorBranchEndTest, AParallelEndsWhateverItsBranchesEndWith) {
  const BranchEndCase& c = GetParam();
  build(c.chart);
  for (const char* name : {"go", "a", "b", "q", "t"}) {
    scripts[name] = [] { return true; };
  }
  scripts["join"] = falseTimes(c.joinFalse);
  EXPECT_TRUE(run());
  ASSERT_FALSE(runaway) << "the walk never left the parallel";
  EXPECT_EQ(c.activated, activated());
  EXPECT_EQ(c.trace, trace);
  // Every step entered was left and every diagram started was stopped.
  EXPECT_EQ((std::map<std::string, int>{}), stillOpen());
}

const BranchEndCase branchEndCases[] = {
    {"FirstBranch", "S0 T(go) P[X@P T(a) | Y@Q] T(join)", 0, {"S0", "X", "Y"}, {"go", "a", "join"}},
    {"MiddleBranch",
     "S0 T(go) P[X@P | Y@Q T(b) | Z@R] T(join)",
     0,
     {"S0", "X", "Y", "Z"},
     {"go", "b", "join"}},
    {"LastBranch", "S0 T(go) P[X@P | Y@Q T(b)] T(join)", 0, {"S0", "X", "Y"}, {"go", "b", "join"}},
    {"EveryBranch", "S0 T(go) P[X@P T(a) | Y@Q T(b)] T(join)", 0, {"S0", "X", "Y"}, {"go", "a", "b", "join"}},
    // The join fails: only branches that end with a step run again.
    {"FirstBranchJoinFails",
     "S0 T(go) P[X@P T(a) | Y@Q] T(join)",
     2,
     {"S0", "X", "Y"},
     {"go", "a", "join", "join", "join"}},
    {"EveryBranchJoinFails",
     "S0 T(go) P[X@P T(a) | Y@Q T(b)] T(join)",
     2,
     {"S0", "X", "Y"},
     {"go", "a", "b", "join", "join", "join"}},
    // Z first runs while the inner parallel is the innermost one, so it is stopped with the inner
    // parallel's diagrams when that is left, and started again on its next turn.
    {"NestedParallelEndsABranch",
     "S0 T(go) P[P[X@P T(a) | Y@Q] | Z@R] T(join)",
     0,
     {"S0", "X", "Z", "Y", "Z"},
     {"go", "a", "join"}},
    {"NestedParallelThenATransition",
     "S0 T(go) P[P[X@P | Y@Q] T(q) | Z@R] T(join)",
     0,
     {"S0", "X", "Z", "Y", "Z"},
     {"go", "q", "join"}},
    // Z was started before the inner parallel was entered: it runs on at its own level.
    {"NestedInTheLastBranch",
     "S0 T(go) P[Z@R | P[X@P | Y@Q T(b)]] T(join)",
     1,
     {"S0", "Z", "X", "Y"},
     {"go", "b", "join", "join"}},
    {"OuterStepLeftWhileNested",
     "S0 T(go) P[Z1@R T(t) Z2 | P[X@P | Y@Q T(b)]] T(join)",
     0,
     {"S0", "Z1", "X", "Z2", "Y"},
     {"go", "t", "b", "join"}},
};

INSTANTIATE_TEST_SUITE_P(Shapes, SimulatorBranchEndTest, ::testing::ValuesIn(branchEndCases),
                         [](const ::testing::TestParamInfo<BranchEndCase>& info) { return info.param.name; });

/// A clock whose time moves only by sleeping: each sleep ends at its deadline plus a wake-up delay.
class FakeClock : public morlin::sim::StepClock {
public:
  util::XTime now() const override { return util::XTime(_now); }
  void sleepUntil(const util::XTime& deadline) const override {
    _now = std::max(_now, deadline.toSeconds()) + wakeUpDelay;
  }
  double seconds() const { return _now; }

  static constexpr double wakeUpDelay = 0.0003;

private:
  mutable double _now = 1000.0;
};

/// Charts whose steps wait on the fake clock.
class SimulatorTimingTest : public SimulatorTest {
protected:
  void SetUp() override {
    SimulatorTest::SetUp();
    morlin::sim::StepClock::setCurrent(&clock);
  }
  void TearDown() override {
    morlin::sim::StepClock::setCurrent(nullptr);
    SimulatorTest::TearDown();
  }
  void sliceOf(const std::string& step, double seconds) {
    as<SFCSimple>(step)->setTimeSlice(util::XTime(seconds));
  }
  /// Runs the chart with "join" failing `rounds` - 1 times; the seconds the run took on the clock.
  double runRounds(int rounds) {
    scripts["go"] = [] { return true; };
    scripts["join"] = falseTimes(rounds - 1);
    const double start = clock.seconds();
    EXPECT_TRUE(run());
    return clock.seconds() - start;
  }

  FakeClock clock;
};

// Each round runs every branch's step once; each step takes its own slice.
TEST_F(SimulatorTimingTest, EachBranchStepOfAParallelTakesItsOwnSlice) {
  build("S0 T(go) P[A@P | B@Q] T(join)");
  sliceOf("S0", 0.0);
  sliceOf("A", 0.020);
  sliceOf("B", 0.010);
  const double seconds = runRounds(50);
  // S0 waits 5 ms; then 50 rounds of 20 + 10 ms, each sleep ending a little late.
  EXPECT_GE(seconds, 0.005 + 50 * 0.030);
  EXPECT_LE(seconds, 0.005 + 50 * (0.030 + 3 * FakeClock::wakeUpDelay));
}

TEST_F(SimulatorTimingTest, ABranchWithoutDiagramDoesNotShortenTheOthersSlices) {
  build("S0 T(go) P[A@P | B] T(join)");
  sliceOf("A", 0.010);
  const double seconds = runRounds(100);
  EXPECT_GE(seconds, 0.005 + 100 * 0.015);
  EXPECT_LE(seconds, 0.005 + 100 * (0.015 + 3 * FakeClock::wakeUpDelay));
}

// The chart gives its processor away only in the steps' timed sleeps: on a busy machine each yield
// would put it behind every other task of its processor.
TEST_F(SimulatorTimingTest, TheChartNeverYieldsItsProcessor) {
  build("S1@P T(T1) S2@Q T(T2)");
  scripts["T1"] = falseTimes(3);
  scripts["T2"] = [] { return true; };
  const int before = simtest::yieldsOfThisThread();
  EXPECT_TRUE(run());
  // S1 and T1 four times, then S2 and T2.
  ASSERT_EQ(5u, trace.size());
  EXPECT_EQ(0, simtest::yieldsOfThisThread() - before);
}

TEST_F(SimulatorTimingTest, AStepRunningAgainKeepsItsSlicesOnOneGrid) {
  build("S0 T(go) A@P T(join)");
  sliceOf("A", 0.010);
  const double seconds = runRounds(100);
  // The wake-up delays do not add up: the steps end on the 10 ms grid.
  EXPECT_GE(seconds, 0.005 + 100 * 0.010);
  EXPECT_LE(seconds, 0.005 + 100 * 0.010 + 3 * FakeClock::wakeUpDelay);
}

/// Charts over a project with one plug-in device that records each read and write. Transitions
/// set with `marked` put the device's reads ("R") and writes ("W") made since the last mark into
/// `timeline`, followed by their own name.
class SimulatorDeviceTest : public SimulatorTest {
protected:
  /// The device fixture's type maker and journal, for a project of another fixture.
  struct Devices : devicetest::DevicePluginFixture {
    using DevicePluginFixture::journal;
    using DevicePluginFixture::makeType;
  };

  void SetUp() override {
    SimulatorTest::SetUp();
    s = addProgram("S");
    recorder = morlin::device::model::DeviceInstance::create(
        Devices::makeType("Test Recorder", "device_test_plugins", folder.path()), project.get(),
        util::XmlString("Recorder"), nullptr);
    project->addDeviceInstance(recorder);
    Devices::journal(recorder);
  }
  void TearDown() override {
    recorder.reset();
    s.reset();
    SimulatorTest::TearDown();
  }

  void mark(const std::string& name) {
    const std::string entries = Devices::journal(recorder) + "|";
    for (std::size_t begin = 0, end; (end = entries.find('|', begin)) != std::string::npos; begin = end + 1) {
      const std::string entry = entries.substr(begin, end - begin);
      if (entry.compare(0, 5, "read ") == 0) {
        timeline.push_back("R");
      } else if (entry.compare(0, 6, "write ") == 0) {
        timeline.push_back("W");
      }
    }
    timeline.push_back(name);
  }
  void marked(const std::string& name, std::function<bool()> decide) {
    scripts[name] = [this, name, decide] {
      mark(name);
      return decide();
    };
  }

  unittest::TempFolder folder;
  morlin::sdf::ModelPtr s;
  morlin::device::model::DeviceInstancePtr recorder;
  std::vector<std::string> timeline;
};

TEST_F(SimulatorDeviceTest, ABranchReadsBeforeTheFirstAndWritesAfterTheLastBranchOfEachRound) {
  build("S0@P T(go) P[A1@P T(TA) A2@Q | B1@R T(TB) B2@S] T(join) S3@Q T(end)");
  for (const char* name : {"go", "TA", "TB", "end"}) {
    marked(name, [] { return true; });
  }
  marked("join", falseTimes(1));
  ASSERT_TRUE(run());
  // Round 1: A1 reads, B1 writes; round 2: TA, A2 reads, TB, B2 writes; join is false, so A2 and
  // B2 run once more as one round; outside the parallel every step reads and writes again.
  EXPECT_EQ((std::vector<std::string>{"R", "W", "go", "R", "W", "TA", "R", "TB", "W", "join", "R", "W",
                                      "join", "R", "W", "end"}),
            timeline);
}

TEST_F(SimulatorDeviceTest, AfterABranchEndedTheOthersStillReadAndWriteOncePerRound) {
  build("S0@P T(go) P[A1@P T(TA) | B1@Q T(TB) B2@R] T(join)");
  for (const char* name : {"go", "TA", "join"}) {
    marked(name, [] { return true; });
  }
  marked("TB", falseTimes(2));
  ASSERT_TRUE(run());
  ASSERT_FALSE(runaway);
  // Round 1: A1 reads, B1 writes; TA ends the first branch, so B1 alone reads and writes.
  EXPECT_EQ((std::vector<std::string>{"R", "W", "go", "R", "W", "TA", "TB", "R", "W", "TB", "R", "W", "TB",
                                      "R", "W", "join"}),
            timeline);
}

TEST_F(SimulatorDeviceTest, ThreeBranchesReadAndWriteOncePerRound) {
  build("S0@P T(go) P[A1@P | B1@Q | C1@R] T(join) S1@S T(end)");
  for (const char* name : {"go", "end"}) {
    marked(name, [] { return true; });
  }
  marked("join", falseTimes(2));
  ASSERT_TRUE(run());
  EXPECT_EQ((std::vector<std::string>{"R", "W", "go", "R", "W", "join", "R", "W", "join", "R", "W", "join",
                                      "R", "W", "end"}),
            timeline);
}

} // namespace
} // namespace sfctest
