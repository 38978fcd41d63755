// The run state: what every set() announces, and eval() on the states that do not wait.
#include <gtest/gtest.h>

#include "../model/ModelTestSupport.h"
#include "morlin/sim/ExecutionState.h"
#include "morlin/sim/ExecutionTerminatedException.h"

namespace {

using morlin::sim::ExecutionState;

TEST(ExecutionStateTest, EverySetNotifiesTheNewStateAlsoWhenUnchanged) {
  ExecutionState state(ExecutionState::RUNNING);
  modeltest::RecordingObserver observer;
  state.registerObserver(morlin::observer::EXECUTION_STATE_CHANGED, &observer);

  const ExecutionState::State_t sequence[] = {ExecutionState::RUNNING,    ExecutionState::SUSPENDED,
                                              ExecutionState::SUSPENDED,  ExecutionState::RUNNING,
                                              ExecutionState::TERMINATED, ExecutionState::TERMINATED};
  for (ExecutionState::State_t s : sequence) {
    state.set(s);
    EXPECT_EQ(s, state.get());
  }
  const auto records = observer.records();
  ASSERT_EQ(6u, records.size());
  for (std::size_t i = 0; i < records.size(); ++i) {
    EXPECT_EQ(morlin::observer::EXECUTION_STATE_CHANGED, records[i].role);
    EXPECT_EQ(&state, records[i].source);
    bool ok = false;
    EXPECT_EQ(sequence[i], records[i].payload.get<ExecutionState::State_t>(&ok));
    EXPECT_TRUE(ok) << "the payload holds a State_t";
  }
  // The values front ends and the editor rely on.
  EXPECT_EQ(0, ExecutionState::RUNNING);
  EXPECT_EQ(1, ExecutionState::SUSPENDED);
  EXPECT_EQ(2, ExecutionState::TERMINATED);
}

TEST(ExecutionStateTest, EvalReturnsWhileRunningAndThrowsOnceTerminated) {
  ExecutionState state(ExecutionState::RUNNING);
  EXPECT_NO_THROW(state.eval());
  state.set(ExecutionState::TERMINATED);
  try {
    state.eval();
    FAIL() << "eval() of a terminated run returned";
  } catch (const morlin::sim::ExecutionTerminatedException& e) {
    EXPECT_STREQ("Simulation terminated", e.what());
  }
  // A later start() changes the stored value; the run itself has already unwound.
  state.set(ExecutionState::RUNNING);
  EXPECT_NO_THROW(state.eval());
}

TEST(ExecutionStateTest, TerminationIsAFrameworkError) {
  const morlin::sim::ExecutionTerminatedException e;
  const util::Exception& base = e;
  EXPECT_STREQ("Simulation terminated", base.what());
}

TEST(ExecutionStateTest, Names) {
  EXPECT_STREQ("running", ExecutionState::name(ExecutionState::RUNNING));
  EXPECT_STREQ("suspended", ExecutionState::name(ExecutionState::SUSPENDED));
  EXPECT_STREQ("terminated", ExecutionState::name(ExecutionState::TERMINATED));
}

} // namespace
