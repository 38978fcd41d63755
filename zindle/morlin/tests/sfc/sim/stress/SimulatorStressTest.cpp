// The chart interpreter evaluates a transition on the execution thread while the editor's thread
// changes its text and asks for its parse; conditions are parsed on several threads at once; the
// editor's thread edits a diagram while the chart starts and stops its step again and again.
#include <atomic>
#include <chrono>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "SfcChartFixture.h"
#include "morlin/expr/model/Parser.h"
#include "morlin/gen/session/InterfaceSession.h"
#include "morlin/sfc/sim/Simulator.h"
#include "morlin/sim/ExecutionState.h"
#include "morlin/sim/ExecutionTerminatedException.h"
#include "morlin/sim/session/SimulationSession.h"

namespace sfctest {
namespace {

using namespace morlin::sfc;

class SimulatorStressTest : public SfcChartFixture {};

TEST_F(SimulatorStressTest, TheConditionChangesWhileTheChartEvaluatesIt) {
  ASSERT_TRUE(project->addGlobalVariable("go", boolean));
  slice = util::XTime(0.0005);
  build("S1@P T(go) S2 T(true)");
  const SFCTransitionPtr transition = as<SFCTransition>("T(go)");
  morlin::sim::ExecutionState state(morlin::sim::ExecutionState::RUNNING);
  const morlin::sim::session::ExecutionSessionPtr session =
      morlin::sim::session::SimulationSession::create(project);

  std::future<bool> run = std::async(std::launch::async, [&] {
    sim::Simulator interpreter(state, session);
    try {
      chart->acceptGenerator(interpreter);
    } catch (const morlin::sim::ExecutionTerminatedException&) {
      return true;
    }
    return false;
  });
  // The editor's side: the text changes and the editor asks for the parse, again and again; the
  // condition never holds ("go" is false), so the run waits in S1 until it is terminated.
  for (int i = 0; i < 300; ++i) {
    transition->setExprStr(util::XmlString(i % 2 ? "go" : "go && !go"));
    EXPECT_TRUE(transition->getExpr());
  }
  state.set(morlin::sim::ExecutionState::TERMINATED);
  ASSERT_EQ(std::future_status::ready, run.wait_for(std::chrono::seconds(30)));
  EXPECT_TRUE(run.get());
}

TEST_F(SimulatorStressTest, ConditionsParseOnSeveralThreadsAtOnce) {
  const auto globals = morlin::gen::session::InterfaceSession::create();
  ASSERT_TRUE(project->addGlobalVariable("x", floatType));
  globals->addInterface("x", project->globalVariableByName("x"), false);
  const auto none = morlin::gen::session::InterfaceSession::create();
  std::atomic<int> parsed{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < 6; ++t) {
    threads.emplace_back([&, t] {
      for (int i = 0; i < 100; ++i) {
        const char* text = (t + i) % 2 ? "x > -2 && !(x < 1) || true" : "(x + 1) * x >= 2.5";
        if (morlin::expr::model::Parser::singleton().parseBooleanExpression(util::XmlString(text), *globals,
                                                                            *none, true)) {
          ++parsed;
        }
      }
    });
  }
  for (std::thread& thread : threads) {
    thread.join();
  }
  EXPECT_EQ(600, parsed.load());
}

/// Counts the activations of steps.
class ActivationCounter : public morlin::observer::Observer {
public:
  void on_notify(const morlin::observer::DataRole& role, const morlin::observer::Observable*,
                 const tyk::core::variant::Variant&) override {
    if (role == morlin::observer::STEP_ACTIVATED) {
      ++activations;
    }
  }
  std::atomic<int> activations{0};
};

// Units and connections added and removed during the run change the diagram session's pending,
// removed and buffer lists on the editing thread, under the diagram's exclusive lock; the start
// and stop passes (and the reset when the step is left) work on the same lists on the execution
// thread and must hold the diagram's shared lock while they do.
TEST_F(SimulatorStressTest, EditsOfADiagramMeetItsStepStartingAndStopping) {
  SdfProgramFixture::UnitSpec output;
  output.inputs = {"in:int16"};
  addUnitType("TYK GmbH Output Interface", output);
  const morlin::sdf::ModelPtr q = addProgram("Q");
  slice = util::XTime(0.0002);
  build("S1@P T(true) S2@Q T(true) J(S1)");
  const morlin::sdf::ActorPtr sink = addUnit("TYK GmbH Output Interface", "sink");
  morlin::sim::ExecutionState state(morlin::sim::ExecutionState::RUNNING);
  const morlin::sim::session::ExecutionSessionPtr session =
      morlin::sim::session::SimulationSession::create(project);
  ActivationCounter counter;

  std::future<bool> run = std::async(std::launch::async, [&] {
    sim::Simulator interpreter(state, session);
    interpreter.registerObserver(morlin::observer::STEP_ACTIVATED, &counter);
    try {
      chart->acceptGenerator(interpreter);
    } catch (const morlin::sim::ExecutionTerminatedException&) {
      return true;
    }
    return false;
  });
  // Edit while the chart enters and leaves S1 for a good number of times.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  for (int round = 0; counter.activations < 200 || round < 200; ++round) {
    ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the chart stopped moving";
    const morlin::sdf::ActorPtr source = addUnit("TYK GmbH Input Interface", "in" + std::to_string(round));
    const morlin::sdf::SDFedgeId edge = connect(source, "out", sink, "in");
    std::this_thread::yield();
    graph().removeEdge(edge);
    graph().removeActor(source);
  }
  state.set(morlin::sim::ExecutionState::TERMINATED);
  ASSERT_EQ(std::future_status::ready, run.wait_for(std::chrono::seconds(30)));
  EXPECT_TRUE(run.get());
}

} // namespace
} // namespace sfctest
