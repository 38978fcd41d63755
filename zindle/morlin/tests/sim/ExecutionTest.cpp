// Run control on one thread: notifications and log lines of start, suspend and terminate, and the
// project's part in a run's session announcements.
#include <gtest/gtest.h>

#include "../sdf/SdfProgramFixture.h"
#include "SimTestSupport.h"
#include "morlin/sim/ExecutionState.h"

namespace {

using morlin::sim::ExecutionState;

// No test here calls the execution's body: the control operations are called directly and their
// records are read right after them, with no waiting.
class ExecutionTest : public sdftest::SdfProgramFixture {
protected:
  void SetUp() override {
    SdfProgramFixture::SetUp();
    // The project comes from the base fixture, so the base SetUp has to run first. Registering
    // after construction leaves out anything the constructor might announce.
    execution.reset(new simtest::LoopExecution(project));
    execution->registerObserver(morlin::observer::EXECUTION_STATE_CHANGED, &observer);
  }
  void TearDown() override {
    // The execution goes first, while the project it was built on and the observer registered with
    // it still exist. Left to the members' own destruction, the observer would go before the
    // execution, since it is declared later.
    execution.reset();
    SdfProgramFixture::TearDown();
  }

  // Returns the announced states in order, and checks on the way that each record has the
  // registered role and names the execution as its source. A wrong record fails the test but its
  // state is still added to the result.
  std::vector<ExecutionState::State_t> announced() const {
    std::vector<ExecutionState::State_t> result;
    for (const auto& record : observer.records()) {
      EXPECT_EQ(morlin::observer::EXECUTION_STATE_CHANGED, record.role);
      EXPECT_EQ(execution.get(), record.source) << "announced by the execution, not by its state";
      result.push_back(record.payload.get<ExecutionState::State_t>());
    }
    return result;
  }

  std::unique_ptr<simtest::LoopExecution> execution;
  modeltest::RecordingObserver observer;
};

TEST_F(ExecutionTest, StartsRunningAndKeepsItsProject) {
  EXPECT_EQ(ExecutionState::RUNNING, execution->getState().get());
  EXPECT_EQ(project, execution->getProject());
}

TEST_F(ExecutionTest, ControlOperationsAnnounceAndLogEveryChange) {
  modeltest::LogCapture log;
  // The execution is already running at this point, yet this call counts as a change too: four
  // calls give four announcements and four log lines.
  execution->start();
  execution->suspend();
  execution->start();
  execution->terminate();
  EXPECT_EQ((std::vector<ExecutionState::State_t>{ExecutionState::RUNNING, ExecutionState::SUSPENDED,
                                                  ExecutionState::RUNNING, ExecutionState::TERMINATED}),
            announced());
  EXPECT_EQ((std::vector<std::string>{
                "Execution state changed to \"running\"", "Execution state changed to \"suspended\"",
                "Execution state changed to \"running\"", "Execution state changed to \"terminated\""}),
            log.texts());
  for (const auto& message : log.messages()) {
    EXPECT_EQ(tessil::Log::VerbosityVerbose, message.first) << "a detail, below the default level";
  }
}

TEST_F(ExecutionTest, TerminatingATerminatedExecutionDoesNothing) {
  execution->terminate();
  // Drops the record of the first terminate. The log capture is likewise created only after that
  // call, so what both hold afterwards comes from the second one.
  observer.clear();
  modeltest::LogCapture log;
  execution->terminate();
  EXPECT_TRUE(observer.records().empty());
  EXPECT_TRUE(log.messages().empty());
  EXPECT_EQ(ExecutionState::TERMINATED, execution->getState().get());
  // start() still sets its state unconditionally.
  execution->start();
  // The observer was last cleared before the second terminate, so a single RUNNING also confirms
  // that terminate added nothing.
  EXPECT_EQ(std::vector<ExecutionState::State_t>{ExecutionState::RUNNING}, announced());
}

TEST_F(ExecutionTest, TheProjectPassesTheRunsSessionOnToItsDiagrams) {
  modeltest::RecordingObserver diagram;
  program->registerObserver(morlin::observer::EXECUTION_SESSION_CHANGED, &diagram);
  execution->notify(morlin::observer::EXECUTION_SESSION_CHANGED, execution.get(),
                    tyk::core::variant::Variant());
  const auto records = diagram.records();
  ASSERT_EQ(1u, records.size());
  // The diagram's observer sees the program as source, although the execution was the one
  // notified: the announcement is made anew on the diagram.
  EXPECT_EQ(program.get(), records[0].source);
  // The observer is local to the test while the program belongs to the fixture, so it is taken off
  // before it goes out of scope.
  program->deregisterObserver(morlin::observer::EXECUTION_SESSION_CHANGED, &diagram);
}

TEST_F(ExecutionTest, OtherRolesOfTheStateAreNotPassedOn) {
  modeltest::RecordingObserver all;
  // Registered without a role, so that the check is not limited to the state-change role the
  // fixture's observer listens for.
  execution->registerObserver(&all);
  execution->on_notify(morlin::observer::VALUE_CHANGED, &execution->getState(),
                       tyk::core::variant::Variant());
  EXPECT_TRUE(all.records().empty());
  execution->deregisterObserver(&all);
}

} // namespace
