// The chart interpreter evaluates a transition on the execution thread while the editor's thread
// changes its text and asks for its parse; conditions are parsed on several threads at once.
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
  const morlin::sim::session::ExecutionSessionPtr session = morlin::sim::session::SimulationSession::create(project);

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
        const char* text = (t + i) % 2 ? "x > -2 && !(x < 1) || true" : "(x + 1) * x >= 2,5";
        if (morlin::expr::model::Parser::singleton().parseBooleanExpression(util::XmlString(text), *globals, *none,
                                                                            true)) {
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

} // namespace
} // namespace sfctest
