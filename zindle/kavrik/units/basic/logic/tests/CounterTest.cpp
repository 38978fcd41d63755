/*
 * Checks the up and down counters by feeding them tables of inputs and comparing "out" after each
 * step. A test builds a started counter, then passes it to one or more runs; the counter keeps its
 * count and its remembered "in" between runs, so the order of the tables matters. Every step must
 * write "out" once, as an integer, even when the count stays the same.
 */
#include <climits>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BlockHarness.h"
#include "CounterDown.h"
#include "CounterUp.h"

namespace {

using blocktest::BlockHarness;
using kavrik::units::basic::logic::CounterDown;
using kavrik::units::basic::logic::CounterUp;
using tyk::core::variant::Variant;

/// The inputs of one step and the count expected on "out".
struct Step {
  bool rising, falling, in, rst;
  std::int32_t out;
};

// Sets four inputs in each step, so a row never relies on the inputs of the row before; only the
// counter's own state carries over. "init" stays as the caller set it.
void run(BlockHarness& counter, const std::vector<Step>& steps, const std::string& what) {
  for (size_t i = 0; i < steps.size(); ++i) {
    const Step& s = steps[i];
    counter.set({{"countOnRisingEdge", Variant(s.rising)},
                 {"countOnFallingEdge", Variant(s.falling)},
                 {"in", Variant(s.in)},
                 {"rst", Variant(s.rst)}});
    counter.step();
    EXPECT_EQ(counter.written(), std::vector<std::string>{"out"}) << what << " step " << i;
    bool isInt = false;
    EXPECT_EQ(counter.output<std::int32_t>("out", &isInt), s.out) << what << " step " << i;
    EXPECT_TRUE(isInt);
  }
}

// Runs no step after start, so the first row of a test is the step that loads "init".
BlockHarness started(const std::function<BlockHarness()>& make, std::int32_t init) {
  BlockHarness counter = make();
  counter.set("init", Variant(init));
  counter.start();
  return counter;
}

TEST(CounterTest, CountsEdgesAsSelected) {
  struct Case {
    const char* name;
    std::function<BlockHarness()> make;
    std::int32_t init;
    std::vector<Step> steps;
  };
  // With both edges selected, "in" going true, false, false, true, false makes four changes,
  // counting the one from the initial false, so 0 becomes 4. A rise that comes while no edge is
  // selected is lost: selecting rising edges one step later, with "in" still true, leaves the
  // count at 0.
  const std::vector<Case> cases = {
      // "in" counts as false before the first step, so a true "in" there is a rising edge.
      {"up, rising, true at the first step",
       BlockHarness::of<CounterUp>,
       5,
       {{true, false, true, false, 6},
        {true, false, true, false, 6},
        {true, false, false, false, 6},
        {true, false, true, false, 7}}},
      {"up, both edges",
       BlockHarness::of<CounterUp>,
       0,
       {{true, true, true, false, 1},
        {true, true, false, false, 2},
        {true, true, false, false, 2},
        {true, true, true, false, 3},
        {true, true, false, false, 4}}},
      {"down, falling",
       BlockHarness::of<CounterDown>,
       10,
       {{false, true, true, false, 10},
        {false, true, false, false, 9},
        {false, true, true, false, 9},
        {false, true, false, false, 8}}},
      {"no edge selected",
       BlockHarness::of<CounterDown>,
       3,
       {{false, false, true, false, 3}, {false, false, false, false, 3}, {false, false, true, false, 3}}},
      {"edge selection changes while in stays",
       BlockHarness::of<CounterUp>,
       0,
       {{false, false, true, false, 0}, {true, false, true, false, 0}, {false, true, false, false, 1}}},
      {"wrap up", BlockHarness::of<CounterUp>, INT_MAX, {{true, false, true, false, INT_MIN}}},
      {"wrap down", BlockHarness::of<CounterDown>, INT_MIN, {{true, false, true, false, INT_MAX}}},
  };
  for (const Case& c : cases) {
    BlockHarness counter = started(c.make, c.init);
    EXPECT_EQ(counter.unit()->behavior(), plugin::simulation::STEP_ON_CHANGE);
    run(counter, c.steps, c.name);
  }
}

TEST(CounterTest, ResetLoadsInitAtEveryStepAndRemembersIn) {
  BlockHarness counter = started(BlockHarness::of<CounterDown>, 3);
  run(counter, {{true, false, true, false, 2}, {true, false, false, false, 2}}, "before");
  counter.set("init", Variant(20));
  // The new "init" of 20 has no effect until "rst": the count first goes from 2 to 1, then is 20
  // in both reset steps.
  run(counter,
      {{true, false, true, false, 1},
       {true, false, true, true, 20},
       {true, false, false, true, 20},
       // "in" was false in the last reset step, so this rising edge counts.
       {true, false, true, false, 19}},
      "reset with in falling");
  // The reset step remembers "in" as true, so the true "in" after it is no edge and the count
  // stays 20.
  run(counter, {{true, false, true, true, 20}, {true, false, true, false, 20}}, "reset with in true");
}

TEST(CounterTest, InitIsReadOnlyAtTheFirstStepAfterStartAndOnReset) {
  BlockHarness counter = started(BlockHarness::of<CounterUp>, 1);
  run(counter, {{true, false, false, false, 1}}, "first");
  counter.set("init", Variant(50));
  run(counter, {{true, false, false, false, 1}, {true, false, true, false, 2}}, "later");
  // After start the next step loads "init" again and treats the earlier "in" as false: 50 plus one
  // rising edge is 51.
  counter.start();
  run(counter, {{true, false, true, false, 51}}, "after start");
  // The expected value comes from toInt itself, so the test does not depend on how 7.9 becomes an
  // integer.
  const Variant init(7.9f);
  counter.set("init", init);
  run(counter, {{true, false, true, true, init.toInt()}}, "init read through the integer getter");
}

} // namespace
