// The run state: what every set() announces, eval() on the states that do not wait, and the sleep
// of a step that a termination ends.
#include <chrono>
#include <future>
#include <limits>

#include <gtest/gtest.h>

#include "../model/ModelTestSupport.h"
#include "morlin/sim/ExecutionState.h"
#include "morlin/sim/ExecutionTerminatedException.h"

namespace {

using morlin::sim::ExecutionState;

/// A point of the monotonic clock `seconds` from now.
util::XTime fromNow(double seconds) {
  util::XTime at = util::XTime::steadyNow();
  at += util::XTime(seconds);
  return at;
}

/// The latest point an XTime can name.
util::XTime endOfTime() {
  boost::xtime at;
  at.sec = std::numeric_limits<std::int64_t>::max();
  at.nsec = 999999999;
  return util::XTime(at);
}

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

TEST(ExecutionStateTest, SleepLastsUntilItsDeadlineUnlessTheRunIsTerminated) {
  ExecutionState state(ExecutionState::RUNNING);
  const util::XTime deadline = fromNow(0.02);
  EXPECT_TRUE(state.sleepUntil(deadline));
  EXPECT_FALSE(deadline > util::XTime::steadyNow()) << "woke before the deadline";
  // A deadline already passed returns at once.
  EXPECT_TRUE(state.sleepUntil(util::XTime(0.0)));

  // A suspension does not end the sleep.
  std::future<bool> suspended =
      std::async(std::launch::async, [&state] { return state.sleepUntil(fromNow(0.05)); });
  state.set(ExecutionState::SUSPENDED);
  EXPECT_TRUE(suspended.get());
  state.set(ExecutionState::RUNNING);

  // Terminating ends a sleep of ten minutes, and one whose deadline lies at the end of time.
  for (const util::XTime& far : {fromNow(600.0), endOfTime()}) {
    state.set(ExecutionState::RUNNING);
    std::promise<void> sleeping;
    std::future<bool> woken = std::async(std::launch::async, [&state, &sleeping, far] {
      sleeping.set_value();
      return state.sleepUntil(far);
    });
    sleeping.get_future().wait();
    state.set(ExecutionState::TERMINATED);
    ASSERT_EQ(std::future_status::ready, woken.wait_for(std::chrono::seconds(20)))
        << "the sleep was not woken";
    EXPECT_FALSE(woken.get());
  }
  // Once terminated, a new sleep returns at once.
  EXPECT_FALSE(state.sleepUntil(fromNow(600.0)));
}

TEST(ExecutionStateTest, Names) {
  EXPECT_STREQ("running", ExecutionState::name(ExecutionState::RUNNING));
  EXPECT_STREQ("suspended", ExecutionState::name(ExecutionState::SUSPENDED));
  EXPECT_STREQ("terminated", ExecutionState::name(ExecutionState::TERMINATED));
}

} // namespace
