// A running step holds its diagram's shared lock: edits of the diagram and writes through a
// unit's callback wait for it, and steps never see a half-made edit.
#include <atomic>
#include <memory>
#include <thread>

#include <gtest/gtest.h>

#include "../../../model/LockTestSupport.h"
#include "../../SdfProgramFixture.h"
#include "morlin/sdf/sched/SDFScheduleNode.h"

namespace {

using morlin::model::Program;
using morlin::sdf::ActorPtr;

class ModelStressTest : public sdftest::SdfProgramFixture {
protected:
  /// Holds the diagram's shared lock, as a step does.
  std::unique_ptr<Program::ScopedLock> step() {
    std::unique_ptr<Program::ScopedLock> lock(new Program::ScopedLock);
    program->getSharedLock(*lock, 1);
    return lock;
  }
};

TEST_F(ModelStressTest, EditWaitsForTheRunningStep) {
  const ActorPtr a = addUnit("Test Pass", "A");
  std::unique_ptr<Program::ScopedLock> running = step();
  ActorPtr added;
  EXPECT_TRUE(
      modeltest::waitsForRelease([&] { added = addUnit("Test Pass", "B"); }, [&] { running.reset(); }));
  ASSERT_TRUE(added);
  EXPECT_EQ("root(1)[A\u00d71, B\u00d71]", sdftest::describe(program->getSchedule()));
}

TEST_F(ModelStressTest, CallbackWriteWaitsForTheRunningStep) {
  const ActorPtr a = addUnit("Test Pass", "A");
  std::unique_ptr<Program::ScopedLock> running = step();
  const tyk::core::variant::Variant value(5);
  EXPECT_TRUE(modeltest::waitsForRelease([&] { a->writeInput("in", value); }, [&] { running.reset(); }));
  EXPECT_EQ(value, a->getInConnector("in")->read());
}

TEST_F(ModelStressTest, StepsAndEditsAlternateSafely) {
  const ActorPtr source = addUnit("Test Source", "S");
  std::atomic<bool> editing{true};
  std::atomic<int> steps{0};
  std::thread runner([&] {
    while (editing.load() || steps.load() < 10) {
      Program::ScopedLock lock;
      program->getSharedLock(lock, 1);
      // What a step reads: the schedule in force and every unit of the graph.
      const auto schedule = program->getSchedule();
      std::size_t leaves = 0;
      if (schedule) {
        for (auto it = schedule->getChildrenBegin(); it != schedule->getChildrenEnd(); ++it) {
          leaves += (*it)->getActor() ? 1 : 0;
        }
      }
      EXPECT_EQ(boost::num_vertices(graph().getGraph()), leaves);
      ++steps;
    }
  });
  for (int i = 0; i < 100; ++i) {
    const ActorPtr sink = addUnit("Test Sink", "K" + std::to_string(i));
    connect(source, "out", sink, "in");
    if (i % 2 == 0) {
      graph().removeActor(sink);
    }
  }
  editing = false;
  runner.join();
  EXPECT_EQ(51u, boost::num_vertices(graph().getGraph()));
}

} // namespace
