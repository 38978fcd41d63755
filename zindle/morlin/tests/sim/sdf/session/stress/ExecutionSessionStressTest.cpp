// A diagram stepped on its own thread while another thread edits it, writes its values and polls
// them, as the editor does during a run.
#include <atomic>
#include <future>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "../../../DiagramRunFixture.h"
#include "../../../SimTestSupport.h"

namespace {

using morlin::sdf::ActorPtr;
using morlin::sdf::sim::session::ActorExecutionSessionPtr;
using tyk::core::variant::Variant;

class ExecutionSessionStressTest : public simtest::DiagramRunFixture {};

TEST_F(ExecutionSessionStressTest, EditsDuringTheRunMeetTheStepsOnlyBetweenThem) {
  const ActorPtr a = unitOf("Test Every Cycle", "A");
  const ActorPtr b = unitOf("Test Counting", "B");
  connect(a, "out", b, "in");
  begin();
  startPass();

  std::atomic<bool> done{false};
  auto stepping = std::async(std::launch::async, [&] {
    int count = 0;
    while (!done) {
      step();
      ++count;
    }
    return count;
  });

  std::vector<ActorExecutionSessionPtr> removed;
  for (int round = 0; round < 40; ++round) {
    const ActorPtr extra = unitOf("Test Every Cycle", "X" + std::to_string(round));
    const auto edge = connect(b, "out", extra, "in", 1, 1, round % 3);
    session->write(a->getInConnector("in"), Variant::fromInt(round));
    session->pollHistory();
    std::this_thread::yield();
    if (round % 2) {
      graph().removeEdge(edge);
    }
    // Leave the unit to the stepping thread for a while, then take it away again.
    for (int wait = 0; wait < 1000 && !session->getActorExecutionSession(extra); ++wait) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (const ActorExecutionSessionPtr made = session->getActorExecutionSession(extra)) {
      removed.push_back(made);
    }
    graph().removeActor(extra);
  }
  done = true;
  ASSERT_EQ(std::future_status::ready, stepping.wait_for(simtest::patience));
  EXPECT_GT(stepping.get(), 0);
  step();
  stopPass();
  cleanupPass();
  EXPECT_FALSE(removed.empty());
  for (const ActorExecutionSessionPtr& unit : removed) {
    EXPECT_EQ(1, unit->readStateVariable("starts").toInt());
    EXPECT_EQ(1, unit->readStateVariable("stops").toInt());
    EXPECT_EQ(1, unit->readStateVariable("cleanups").toInt());
  }
  EXPECT_EQ(39, output(b)) << "the last value written reached the end of the chain";
}

// The start and stop passes work on the lists of added and removed units and on the buffers that
// live edits change on the editing thread; they hold the diagram's shared lock while they do.
TEST_F(ExecutionSessionStressTest, EditsMeetTheStartAndStopPassesOnlyBetweenThem) {
  const ActorPtr a = unitOf("Test Every Cycle", "A");
  begin();
  std::atomic<bool> done{false};
  std::atomic<int> passes{0};
  auto passing = std::async(std::launch::async, [&] {
    while (!done) {
      startPass();
      stopPass();
      ++passes;
    }
    return passes.load();
  });
  // The edits begin once the passes run: on a loaded machine the thread may start late.
  const auto patienceEnd = std::chrono::steady_clock::now() + simtest::patience;
  while (passes == 0 && std::chrono::steady_clock::now() < patienceEnd) {
    std::this_thread::yield();
  }
  for (int round = 0; round < 100; ++round) {
    const ActorPtr extra = unitOf("Test Every Cycle", "X" + std::to_string(round));
    const auto edge = connect(a, "out", extra, "in");
    std::this_thread::yield();
    graph().removeEdge(edge);
    graph().removeActor(extra);
  }
  done = true;
  ASSERT_EQ(std::future_status::ready, passing.wait_for(simtest::patience));
  EXPECT_GT(passing.get(), 0);
  cleanupPass();
}

} // namespace
