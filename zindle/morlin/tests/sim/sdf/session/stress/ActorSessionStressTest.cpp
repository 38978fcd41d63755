// A unit session used from several threads at once, as during a run: the execution thread fires
// the unit and clears step requests while other threads request steps, write values and poll.
#include <atomic>
#include <thread>

#include <gtest/gtest.h>

#include "../../../HistoryRecorder.h"
#include "../../../UnitSessionFixture.h"
#include "morlin/sdf/sim/session/ActorSimulationSession.h"

namespace {

using morlin::sdf::sim::session::ActorSimulationSession;
using tyk::core::variant::Variant;

class ActorSessionStressTest : public simtest::UnitSessionFixture {};

TEST_F(ActorSessionStressTest, EveryStepRequestFiresAndIsClearedOnce) {
  const auto session = ActorSimulationSession::create(unitOf("Test Counting", "C"), diagramSession.get(), {});
  ASSERT_TRUE(session->isStepRequired(mapping()));

  const int requests = 5000;
  std::atomic<int> sent{0};
  std::atomic<bool> done{false};
  std::thread requester([&] {
    for (int i = 0; i < requests; ++i) {
      if (i % 2) {
        session->requestStep();
      } else {
        session->setValueChangedAsync();
      }
      ++sent;
      session->writeInput("in", Variant::fromInt(i));
      std::this_thread::yield();
    }
    done = true;
  });
  std::thread poller([&] {
    while (!done) {
      session->pollHistory();
      std::this_thread::yield();
    }
  });
  int fired = 0;
  while (!done || session->isStepExplicitlyRequested()) {
    if (session->isStepRequired(mapping())) {
      session->step();
      ++fired;
    }
  }
  requester.join();
  poller.join();
  EXPECT_GE(fired, 1);
  EXPECT_LE(fired, sent.load()) << "one firing per request at most";
  EXPECT_EQ(fired, session->readStateVariable("steps").toInt());
  EXPECT_FALSE(session->isStepRequired(mapping())) << "no request is left over";
}

} // namespace
