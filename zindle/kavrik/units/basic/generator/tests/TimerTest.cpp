/*
 * Checks the timer block: the time it writes, its restart and its reset input. ClockedTimer swaps
 * the block's timer for one from a manual clock, so elapsed time changes only when a test advances
 * it and the written values can be compared exactly.
 */
#include "Timer.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BlockHarness.h"
#include "FloatMatch.h"
#include "ManualClock.h"

namespace {

using blocktest::BlockHarness;
using blocktest::sameValue;
using generatortest::ManualClock;
using tyk::core::variant::Variant;

/// The timer block on a clock of the test's.
class ClockedTimer : public kavrik::units::basic::generator::Timer {
public:
  // The base constructor runs first, so this assignment replaces the timer it left in place.
  ClockedTimer(plugin::simulation::UnitDelegate& delegate, const ManualClock& clock) : Timer(delegate) {
    _timer = clock.timer();
  }
};

struct TimerFixture : ::testing::Test {
  // Declared before `block`, whose factory uses it, so it is built first and destroyed last.
  ManualClock clock;
  BlockHarness block{
      [this](plugin::simulation::UnitDelegate& delegate) { return new ClockedTimer(delegate, clock); }};
};

TEST_F(TimerFixture, WritesTheMillisecondsSinceStart) {
  block.set("reset", Variant(false));
  block.start();
  clock.advanceMs(12.5);
  block.step();
  EXPECT_TRUE(sameValue(12.5f, block.output<float>("time")));
  // A step does not restart the measurement: 12.5 + 1.0 gives 13.5.
  clock.advanceMs(1.0);
  block.step();
  EXPECT_TRUE(sameValue(13.5f, block.output<float>("time")));
  // A restart measures from then.
  block.start();
  clock.advanceMs(2.0);
  block.step();
  EXPECT_TRUE(sameValue(2.0f, block.output<float>("time")));
}

TEST_F(TimerFixture, AResetWritesZeroOnceAndCountingBeginsAfterItFalls) {
  block.set("reset", Variant(false));
  block.start();
  clock.advanceMs(100.0);
  block.step();
  block.set("reset", Variant(true));
  block.step();
  EXPECT_EQ(block.written(), std::vector<std::string>{"time"});
  EXPECT_TRUE(sameValue(0.0f, block.output<float>("time")));
  // While the reset stays true nothing is written, even though time passes.
  for (int i = 0; i < 2; ++i) {
    clock.advanceMs(50.0);
    block.step();
    EXPECT_TRUE(block.written().empty());
  }
  // The step that sees the reset fall writes 0, not the 50 ms just passed, and counting starts
  // there: 7 ms later the block writes 7.
  block.set("reset", Variant(false));
  clock.advanceMs(50.0);
  block.step();
  EXPECT_EQ(block.written(), std::vector<std::string>{"time"});
  EXPECT_TRUE(sameValue(0.0f, block.output<float>("time")));
  clock.advanceMs(7.0);
  block.step();
  EXPECT_TRUE(sameValue(7.0f, block.output<float>("time")));
}

// The reset input stays true across both starts. If start() kept the memory of the reset, the
// second step would count as a held reset and write nothing; instead it writes zero again.
TEST_F(TimerFixture, StartClearsAPendingReset) {
  block.set("reset", Variant(true));
  block.start();
  block.step();
  block.start();
  block.step();
  EXPECT_EQ(block.written(), std::vector<std::string>{"time"});
  EXPECT_TRUE(sameValue(0.0f, block.output<float>("time")));
}

} // namespace
