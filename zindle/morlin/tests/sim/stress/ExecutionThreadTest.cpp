// Run control across threads: the creator and the execution thread meet at the barrier, suspend
// holds the thread at its next evaluation, start resumes it, and terminate wakes and unwinds it.
#include <chrono>
#include <memory>
#include <thread>

#include <gtest/gtest.h>

#include "../../sdf/SdfProgramFixture.h"
#include "../SimTestSupport.h"
#include "morlin/sim/ExecutionThread.h"

namespace {

using morlin::sim::ExecutionState;
using morlin::sim::ExecutionThread;

class ExecutionThreadTest : public sdftest::SdfProgramFixture {
protected:
  void SetUp() override {
    SdfProgramFixture::SetUp();
    execution = boost::shared_ptr<simtest::LoopExecution>(new simtest::LoopExecution(project));
    thread.reset(new ExecutionThread(execution));
  }
  void TearDown() override {
    thread.reset();
    execution.reset();
    SdfProgramFixture::TearDown();
  }

  /// Ends the run as a front end does: terminate, then meet the thread at the second barrier.
  void end() {
    execution->terminate();
    ASSERT_TRUE(simtest::finishes([this] { execution->sync(); }));
  }

  boost::shared_ptr<simtest::LoopExecution> execution;
  std::unique_ptr<ExecutionThread> thread;
};

TEST_F(ExecutionThreadTest, NothingRunsBeforeTheCreatorMeetsTheThread) {
  EXPECT_EQ(execution, thread->getExecution());
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_EQ(0u, execution->steps());
  EXPECT_EQ(0, execution->barrierPasses());
  ASSERT_TRUE(simtest::finishes([this] { execution->sync(); }));
  execution->start();
  EXPECT_TRUE(execution->waitForSteps(3));
  end();
  thread.reset();
  EXPECT_TRUE(execution->unwound());
  EXPECT_EQ(2, execution->barrierPasses()) << "one run passes the barrier exactly twice";
}

TEST_F(ExecutionThreadTest, SuspendHoldsTheThreadUntilStartResumesIt) {
  ASSERT_TRUE(simtest::finishes([this] { execution->sync(); }));
  execution->start();
  ASSERT_TRUE(execution->waitForSteps(3));
  execution->suspend();
  // The step under way when suspend() returned may still be counted; then the thread waits.
  const std::uint64_t held = execution->steps();
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_LE(execution->steps(), held + 1);
  const std::uint64_t stillHeld = execution->steps();
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_EQ(stillHeld, execution->steps());
  // Suspending again wakes nobody.
  execution->suspend();
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_EQ(stillHeld, execution->steps());

  execution->start();
  EXPECT_TRUE(execution->waitForSteps(stillHeld + 3)) << "start() resumes a suspended run";
  end();
}

TEST_F(ExecutionThreadTest, TerminateWakesASuspendedThreadWhichUnwinds) {
  ASSERT_TRUE(simtest::finishes([this] { execution->sync(); }));
  execution->suspend();
  ASSERT_TRUE(execution->waitForSteps(1));
  // Time to reach its wait, so that only the termination can wake it.
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
  end();
  EXPECT_TRUE(execution->unwound());
  EXPECT_EQ(ExecutionState::TERMINATED, execution->getState().get());
}

TEST_F(ExecutionThreadTest, ControlFromSeveralThreadsAnnouncesOneTermination) {
  modeltest::RecordingObserver observer;
  execution->registerObserver(morlin::observer::EXECUTION_STATE_CHANGED, &observer);
  ASSERT_TRUE(simtest::finishes([this] { execution->sync(); }));
  std::thread a([this] {
    for (int i = 0; i < 200; ++i) {
      execution->suspend();
      execution->start();
    }
  });
  std::thread b([this] {
    for (int i = 0; i < 200; ++i) {
      (void)execution->getState().get();
    }
  });
  a.join();
  b.join();
  std::thread c([this] { execution->terminate(); });
  execution->terminate();
  c.join();
  ASSERT_TRUE(simtest::finishes([this] { execution->sync(); }));
  int terminations = 0;
  for (const auto& record : observer.records()) {
    terminations += record.payload.get<ExecutionState::State_t>() == ExecutionState::TERMINATED ? 1 : 0;
  }
  EXPECT_EQ(1, terminations);
  execution->deregisterObserver(morlin::observer::EXECUTION_STATE_CHANGED, &observer);
}

} // namespace
