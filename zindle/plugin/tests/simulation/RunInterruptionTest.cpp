/*
 * Follows one RunInterruption through request, repeated request, late subscription, unsubscription
 * and reset. Handlers append their digit to a shared string, so its text shows which ones ran and
 * in what order.
 */
#include "plugin/simulation/RunInterruption.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>

namespace {

using plugin::simulation::RunInterruption;

TEST(RunInterruption, RunsEachHandlerOnceOnTheRequestingThread) {
  RunInterruption interruption;
  std::string calls;
  std::thread::id handlerThread;
  const int first = interruption.subscribe([&] { calls += "1"; });
  interruption.subscribe([&] {
    calls += "2";
    handlerThread = std::this_thread::get_id();
  });
  const int removed = interruption.subscribe([&] { calls += "x"; });
  interruption.unsubscribe(removed);
  EXPECT_FALSE(interruption.requested());
  std::thread requester([&] { interruption.request(); });
  // The id has to be taken before join(), after which the thread object no longer has one.
  const std::thread::id requesterId = requester.get_id();
  requester.join();
  EXPECT_TRUE(interruption.requested());
  EXPECT_TRUE(interruption.flag().load());
  EXPECT_EQ(calls, "12");
  EXPECT_EQ(handlerThread, requesterId);
  interruption.request();
  EXPECT_EQ(calls, "12") << "a second request runs nothing again";
  // A handler added after the request runs at once.
  interruption.subscribe([&] { calls += "3"; });
  EXPECT_EQ(calls, "123");
  interruption.unsubscribe(first);
  // Reset clears the request but keeps the subscriptions: the next request adds "2" and "3" to
  // "123", while the removed first handler stays silent.
  interruption.reset();
  EXPECT_FALSE(interruption.requested());
  interruption.request();
  EXPECT_EQ(calls, "12323");
}

} // namespace
