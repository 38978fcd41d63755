/*
 * Exercises the stopwatch functions of Unit against the running clock, and the way PluginException
 * keeps its message. The caller owns the buffer, which holds a start reading: reset moves it
 * forward, peek leaves it as it is.
 */
#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "plugin/simulation/PluginException.h"
#include "plugin/simulation/Unit.h"

namespace {

using plugin::simulation::PluginException;
using plugin::simulation::Unit;

TEST(StopwatchTest, ResetReturnsTheElapsedTimeAndRestartsTheBuffer) {
  unsigned long long buffer = Unit::startStopwatch();
  const unsigned long long started = buffer;
  std::this_thread::sleep_for(std::chrono::milliseconds(2));

  // The bound below takes 2 ms as 2000, so readings count microseconds. Reset moves the buffer by
  // just what it returns: started at 5000000 and reset at 5002100, it gives 2100 and leaves
  // 5002100, so no time is lost between laps.
  const unsigned long long elapsed = Unit::resetStopwatch(&buffer);
  EXPECT_GE(elapsed, 2000u);
  EXPECT_EQ(buffer, started + elapsed);

  const unsigned long long restarted = buffer;
  const unsigned long long sinceReset = Unit::peekStopwatch(&buffer);
  EXPECT_EQ(buffer, restarted) << "peek must leave the buffer alone";
  // The left side is the moment of the peek, which a later reading cannot precede.
  EXPECT_LE(restarted + sinceReset, Unit::startStopwatch());
}

TEST(StopwatchTest, ReadingsNeverGoBackwards) {
  unsigned long long previous = Unit::startStopwatch();
  for (int i = 0; i < 1000; ++i) {
    const unsigned long long now = Unit::startStopwatch();
    // Ends the test at the first backward step instead of reporting up to 1000 of them.
    ASSERT_GE(now, previous);
    previous = now;
  }
}

TEST(StopwatchTest, NullBufferIsRejectedWithTheOperationsName) {
  const struct {
    std::function<void()> call;
    std::string message;
  } cases[] = {
      {[] { Unit::peekStopwatch(nullptr); }, "Invalid stopwatch buffer passed to peekStopwatch()!"},
      {[] { Unit::resetStopwatch(nullptr); }, "Invalid stopwatch buffer passed to resetStopwatch()!"},
  };
  for (const auto& c : cases) {
    try {
      c.call();
      ADD_FAILURE() << "no exception for: " << c.message;
    } catch (const PluginException& e) {
      EXPECT_EQ(std::string(e.what()), c.message);
    }
  }
}

TEST(PluginExceptionTest, IsAUtilityExceptionWithItsMessage) {
  try {
    throw PluginException("Camera not found");
  } catch (const util::Exception& e) {
    EXPECT_STREQ(e.what(), "Camera not found");
  }
  // A null message becomes an empty text.
  EXPECT_STREQ(PluginException(nullptr).what(), "");
}

} // namespace
