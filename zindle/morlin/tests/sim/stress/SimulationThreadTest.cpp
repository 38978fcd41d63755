// Whole runs with other threads at work: a display thread polls while the program steps, a
// front end writes values into the run, and the editing thread changes the project during the run.
#include <atomic>
#include <thread>

#include <gtest/gtest.h>

#include "../SimulationRunFixture.h"
#include "morlin/model/TypeRegistry.h"
#include "morlin/sdf/sim/session/ExecutionSession.h"

namespace {

using morlin::sdf::ActorPtr;
using morlin::sim::session::ExecutionSessionPtr;
using tyk::core::variant::Variant;
namespace role = morlin::observer;

class SimulationThreadTest : public simtest::SimulationRunFixture {
protected:
  // The project's own lookup supplies the result. EXPECT_TRUE only records a refused add, and the
  // lookup still runs after it.
  morlin::model::GlobalVariablePtr addGlobal(const std::string& name) {
    const auto int16 = morlin::model::TypeRegistry::singleton().getType(util::XmlString("int16"));
    EXPECT_TRUE(project->addGlobalVariable(name, int16));
    return project->globalVariableByName(name);
  }
  // Yields -1 when the diagram has no session or the unit has none in it, which keeps that case
  // apart from a real count of 0. Callers wait relative to the current count: at 12 steps, a wait
  // for steps(root, a) + 30 asks for 42.
  int steps(const ExecutionSessionPtr& root, const ActorPtr& unit) const {
    const auto diagram = root->getSDFSession(unit->getModel());
    const auto session = diagram ? diagram->getActorExecutionSession(unit) : nullptr;
    return session ? session->readStateVariable("steps").toInt() : -1;
  }
};

// The observer is registered before the display thread starts and removed only after that thread
// is joined, so each of its polls falls within the observed span.
TEST_F(SimulationThreadTest, PollingFromAnotherThreadWhileTheProgramStepsSendsOneHistoryPolledPerPoll) {
  const ActorPtr a = unitOf("Test Every Cycle", "A");
  const auto speed = addGlobal("speed");
  startRun();
  const ExecutionSessionPtr root = waitForSession();
  ASSERT_TRUE(root);
  modeltest::RecordingObserver polls;
  root->registerObserver(role::HISTORY_POLLED, &polls);
  std::atomic<bool> done{false};
  std::atomic<int> polled{0};
  std::thread display([&]() {
    while (!done) {
      root->pollHistory();
      // Counted only after pollHistory() has returned, so once the thread is joined the count
      // equals the polls it finished.
      ++polled;
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
  });
  std::thread writer([&]() {
    for (int i = 0; i < 200 && !done; ++i) {
      root->write(speed, Variant::fromInt(i));
    }
  });
  ASSERT_TRUE(waitForSteps(a, steps(root, a) + 30));
  ASSERT_TRUE(waitFor([&]() { return polled > 20; }));
  done = true;
  writer.join();
  display.join();
  root->deregisterObserver(role::HISTORY_POLLED, &polls);
  EXPECT_EQ(static_cast<std::size_t>(polled), polls.records().size());
  endRun();
  EXPECT_EQ(0, errorLines());
}

TEST_F(SimulationThreadTest, ValuesWrittenFromAnotherThreadReachTheRunningUnits) {
  const ActorPtr a = unitOf("Test Every Cycle", "A");
  startRun();
  const ExecutionSessionPtr root = waitForSession();
  ASSERT_TRUE(root);
  const morlin::model::VariablePtr input = a->getInConnector("in");
  std::thread frontEnd([&]() {
    for (int i = 1; i <= 100; ++i) {
      root->write(input, Variant::fromInt(i));
    }
  });
  // The writes are all done before the wait begins, so 100 is the last one and the wait need not
  // catch a value in passing.
  frontEnd.join();
  // The unit copies "in" to "out" in every step.
  ASSERT_TRUE(waitFor([&]() {
    // A failed read counts as not there yet and is tried again, as is an earlier value such as 99.
    Variant out;
    return root->read(a->getOutConnector("out"), out) && out.toInt() == 100;
  }));
  endRun();
}

TEST_F(SimulationThreadTest, EditsOfTheProjectDuringARunTakeEffectAndTheRunGoesOn) {
  const ActorPtr a = unitOf("Test Every Cycle", "A");
  const ActorPtr b = unitOf("Test Every Cycle", "B");
  startRun();
  const ExecutionSessionPtr root = waitForSession();
  ASSERT_TRUE(root);
  std::atomic<bool> done{false};
  std::thread display([&]() {
    while (!done) {
      root->pollHistory();
      Variant value;
      root->read(a->getOutConnector("out"), value);
      std::this_thread::yield();
    }
  });

  // Each round takes back what it added, so the next starts from the same project. The sessions of
  // the new global and the new program are looked up without waiting: they must exist as soon as
  // the add returns.
  for (int round = 0; round < 5; ++round) {
    const auto global = addGlobal("g" + std::to_string(round));
    EXPECT_TRUE(root->getGlobalVariableSession(global));
    const auto other = addProgram("Q" + std::to_string(round));
    EXPECT_TRUE(root->getSDFSession(other));
    graph().removeActor(b);
    // Two more steps of the remaining unit show that the program goes on while the other one is
    // out.
    EXPECT_TRUE(waitForSteps(a, steps(root, a) + 2));
    graph().addActor(b);
    EXPECT_TRUE(waitForSteps(b, 1)) << "the unit added again steps";
    project->removeSDFModel(other);
    EXPECT_FALSE(root->getSDFSession(other));
    EXPECT_TRUE(project->removeGlobalVariable(global));
  }
  EXPECT_TRUE(waitForSteps(a, steps(root, a) + 5));
  done = true;
  display.join();
  endRun();
  EXPECT_EQ(0, errorLines());
  // The last announcement has to be an empty session, which tells listeners that the run is over.
  EXPECT_FALSE(announcedSessions().back());
}

} // namespace
