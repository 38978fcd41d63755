/*
 * Checks the random block's draws against Qt's own per-thread generator. The fixture puts the
 * process-wide library timer on a manual clock, so each start() takes a known number of
 * milliseconds as its seed, and `draws` collects the values the block writes. expectedDraws()
 * replays the same sequence with the same float scaling. Both sides use one qrand() sequence per
 * thread, so a test must take all draws from the block before it computes the expected ones.
 */
#include "Random.h"

#include <vector>

#include <QtGlobal>
#include <gtest/gtest.h>

#include "BlockHarness.h"
#include "FloatMatch.h"
#include "ManualClock.h"

namespace {

using blocktest::BlockHarness;
using blocktest::sameValue;
using generatortest::ManualClock;
using tyk::core::variant::Variant;

/// Gives the test the library timer, which every random block of the process shares.
class LibraryTimer : public kavrik::units::basic::generator::Random {
public:
  using Random::_timer;
};

// The constructor body runs after the members are built, so `clock` can already hand out its
// timer.
struct RandomFixture : ::testing::Test {
  RandomFixture() { LibraryTimer::_timer = clock.timer(); }
  // The timer is static and outlives the test, so it is replaced while `clock` still exists;
  // otherwise the next user of the block would start on this test's clock.
  ~RandomFixture() override { LibraryTimer::_timer = tyk::core::Timer(); }

  // One step per value, in the order drawn.
  std::vector<float> draws(BlockHarness& block, int count) {
    std::vector<float> values;
    for (int i = 0; i < count; ++i) {
      block.step();
      values.push_back(block.output<float>("value"));
    }
    return values;
  }

  ManualClock clock;
  BlockHarness block = BlockHarness::of<kavrik::units::basic::generator::Random>();
};

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
/// What the block must write after a start with `seed`: Qt's per-thread sequence scaled in float.
std::vector<float> expectedDraws(unsigned int seed, float min, float max, int count) {
  qsrand(seed);
  std::vector<float> values;
  for (int i = 0; i < count; ++i) {
    const float r = static_cast<float>(qrand());
    // The order of operations matters, as the comparison is exact: a draw of 2^30 with limits -3
    // and 7.5 gives -3 + 2^30 * 10.5 / 2^31 = 2.25.
    values.push_back(min + (r * (max - min)) / 2147483648.0f);
  }
  return values;
}
#pragma GCC diagnostic pop

TEST_F(RandomFixture, TheFirstStartSeedsWithTheLibraryTimersMillisecondsAndScalesInFloat) {
  block.set({{"min", Variant(-3.0f)}, {"max", Variant(7.5f)}});
  block.start();
  const std::vector<float> first = draws(block, 5);
  // The clock has not moved yet, so the seed is 0.
  EXPECT_EQ(first, expectedDraws(0, -3.0f, 7.5f, 5));
  // The fraction is cut off, not rounded: 1234.9 ms gives the seed 1234.
  clock.advanceMs(1234.9);
  block.start();
  {
    // Drawn into a local first, because expectedDraws() reseeds the generator that the block draws
    // from.
    const std::vector<float> drawn = draws(block, 5);
    EXPECT_EQ(drawn, expectedDraws(1234, -3.0f, 7.5f, 5));
  }
}

TEST_F(RandomFixture, TwoStartsAtTheSameTimeGiveTheSameSequence) {
  block.set({{"min", Variant(0.0f)}, {"max", Variant(1.0f)}});
  block.start();
  clock.advanceMs(40.0);
  block.start();
  const std::vector<float> first = draws(block, 8);
  BlockHarness other = BlockHarness::of<kavrik::units::basic::generator::Random>();
  other.set({{"min", Variant(0.0f)}, {"max", Variant(1.0f)}});
  // Both blocks start at 40 ms; this start reseeds the shared sequence, so the second block begins
  // again at the first value.
  other.start();
  EXPECT_EQ(draws(other, 8), first);
  for (float value : first) {
    EXPECT_GE(value, 0.0f);
    // The upper limit is included: a draw just below 2^31 rounds up to 2^31 as a float and then
    // gives exactly `max`.
    EXPECT_LE(value, 1.0f);
  }
}

TEST_F(RandomFixture, ASeedBeyondTwoToTheTwentyFourRestartsTheLibraryTimer) {
  block.set({{"min", Variant(0.0f)}, {"max", Variant(100.0f)}});
  block.start();
  // 2^24 ms, one above the largest seed that leaves the timer running. This start still uses
  // 16777216 as its seed; only the next one counts from zero, hence the 5 below.
  clock.advanceMs(16777216.0);
  block.start();
  {
    const std::vector<float> drawn = draws(block, 3);
    EXPECT_EQ(drawn, expectedDraws(16777216, 0.0f, 100.0f, 3));
  }
  clock.advanceMs(5.0);
  block.start();
  {
    const std::vector<float> drawn = draws(block, 3);
    EXPECT_EQ(drawn, expectedDraws(5, 0.0f, 100.0f, 3));
  }
  // A seed exactly at the limit keeps the timer running.
  clock.advanceMs(16777215.0 - 5.0);
  // The elapsed time is 16777215 here, so one more millisecond must give 16777216; had the timer
  // restarted, the seed would be 1.
  block.start();
  clock.advanceMs(1.0);
  block.start();
  {
    const std::vector<float> drawn = draws(block, 3);
    EXPECT_EQ(drawn, expectedDraws(16777216, 0.0f, 100.0f, 3));
  }
}

TEST_F(RandomFixture, AMinimumAboveTheMaximumGivesTheMinimum) {
  // Plain scaling would give 5 + r * (1 - 5) / 2^31, which falls below 5 as r grows, so the exact
  // 5 shows that the limits are handled apart.
  block.set({{"min", Variant(5.0f)}, {"max", Variant(1.0f)}});
  block.start();
  for (float value : draws(block, 10)) {
    EXPECT_TRUE(sameValue(5.0f, value));
  }
}

TEST_F(RandomFixture, ReadsMinThenMax) {
  block.start();
  block.step();
  std::vector<std::string> read;
  for (const plugin_test::Call& call : block.host().callsOf("readInput")) {
    read.push_back(call.arguments.front());
  }
  // One step reads each limit exactly once, and start() adds no reads of its own.
  EXPECT_EQ(read, (std::vector<std::string>{"min", "max"}));
  EXPECT_EQ(block.written(), std::vector<std::string>{"value"});
}

} // namespace
