// Random blocks of runs on several execution threads: the shared library timer is started and
// read from all of them at once, and every thread draws from its own generator.
#include "Random.h"

#include <chrono>
#include <future>
#include <thread>
#include <vector>

#include <QtGlobal>
#include <gtest/gtest.h>

#include "BlockHarness.h"
#include "ManualClock.h"

namespace {

using blocktest::BlockHarness;
using generatortest::ManualClock;
using kavrik::units::basic::generator::Random;
using tyk::core::variant::Variant;

class LibraryTimer : public Random {
public:
  using Random::_timer;
};

const int DRAWS = 200;

/// Starts a random block on the calling thread once `go` is ready, then draws from it.
std::vector<float> run(std::shared_future<void> go) {
  BlockHarness block = BlockHarness::of<Random>();
  block.set({{"min", Variant(0.0f)}, {"max", Variant(1000.0f)}});
  std::vector<float> values;
  if (go.wait_for(std::chrono::seconds(30)) != std::future_status::ready) {
    return values;
  }
  block.start();
  for (int i = 0; i < DRAWS; ++i) {
    block.step();
    values.push_back(block.output<float>("value"));
  }
  return values;
}

TEST(RandomConcurrencyTest, RunsOnSeveralThreadsStartTogetherAndDrawTheirOwnSequences) {
  ManualClock clock;
  LibraryTimer::_timer = clock.timer();
  std::promise<void> start;
  const std::shared_future<void> go = start.get_future().share();
  std::vector<std::future<std::vector<float>>> runs;
  for (int i = 0; i < 4; ++i) {
    runs.push_back(std::async(std::launch::async, run, go));
  }
  start.set_value();

  // The clock stands still, so every run seeds with 0 and must see the whole sequence of seed 0.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
  qsrand(0);
  std::vector<float> expected;
  for (int i = 0; i < DRAWS; ++i) {
    expected.push_back((static_cast<float>(qrand()) * 1000.0f) / 2147483648.0f);
  }
#pragma GCC diagnostic pop
  for (auto& result : runs) {
    ASSERT_EQ(result.wait_for(std::chrono::seconds(60)), std::future_status::ready);
    EXPECT_EQ(result.get(), expected);
  }
  LibraryTimer::_timer = tyk::core::Timer();
}

} // namespace
