/*
 * Checks elapsed-time measurement twice: on a clock moved by hand, where exact readings can be
 * demanded, and on the timer's default clock, where a reading may only stay equal or grow.
 */
#include <chrono>
#include <string>

#include <gtest/gtest.h>

#include "tyk/core/Timer.h"

using namespace tyk::core;

namespace {

class ManualClock {
public:
  Timer::Clock clock() {
    // The lambda reads now through this, so the ManualClock has to outlive the timer that holds
    // it.
    return [this] { return now; };
  }
  std::chrono::nanoseconds now{std::chrono::seconds(1000)};
};

} // namespace

TEST(TimerTest, MeasuresOnItsClock) {
  ManualClock manual;
  Timer timer(manual.clock());
  EXPECT_TRUE(timer.isNull());
  EXPECT_EQ(0.0f, timer.msecsElapsed());

  timer.start();
  EXPECT_FALSE(timer.isNull());
  EXPECT_EQ(0.0f, timer.msecsElapsed());
  manual.now += std::chrono::microseconds(250500);
  EXPECT_FLOAT_EQ(250.5f, timer.msecsElapsed());

  // Starting again drops the 250.5 ms already measured, so the next reading is 3 and not 253.5.
  timer.start();
  manual.now += std::chrono::milliseconds(3);
  EXPECT_FLOAT_EQ(3.0f, timer.msecsElapsed());

  timer.reset();
  EXPECT_TRUE(timer.isNull());
  EXPECT_EQ(0.0f, timer.msecsElapsed());
}

TEST(TimerTest, SteadyClockNeverGoesBackwards) {
  Timer timer;
  timer.start();
  float previous = 0.0f;
  for (int i = 0; i < 100000; ++i) {
    const float now = timer.msecsElapsed();
    ASSERT_GE(now, previous);
    previous = now;
  }
}
