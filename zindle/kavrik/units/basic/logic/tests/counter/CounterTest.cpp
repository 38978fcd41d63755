/*
 * Runs the up and down counters against a fake host that holds inputs and outputs by name. A test
 * makes a counter, starts it and runs a table of steps, each giving four inputs and the count
 * expected on "out". The counter and the host keep their state between tables, so a second run
 * continues from the first.
 */
#include <cstdint>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "NamedValueCallback.h"
#include "kavrik/units/basic/logic/counter/CounterDown.h"
#include "kavrik/units/basic/logic/counter/CounterUp.h"

using namespace kavrik::units::basic::logic::counter;
using plugin::simulation::UnitDelegate;
using tyk::core::variant::Variant;

namespace {

/// The inputs of one step; "init" is set only where given.
struct Step {
  bool rising, falling, in, rst;
  std::int32_t out;
};

class CounterTest : public ::testing::Test {
protected:
  template <class T> void make(std::int32_t init) {
    // The new counter replaces the old one but shares its host, so inputs set earlier stay until
    // they are set again.
    counter.reset(new T(delegate));
    callback.set("init", Variant(init));
  }
  std::int32_t step(const Step& s) {
    callback.set("countOnRisingEdge", Variant(s.rising));
    callback.set("countOnFallingEdge", Variant(s.falling));
    callback.set("in", Variant(s.in));
    callback.set("rst", Variant(s.rst));
    // Leaves only this step's writes for the check below, which wants exactly one even if the
    // count is unchanged.
    callback.writes.clear();
    counter->step();
    EXPECT_EQ(1u, callback.writes.size());
    const Variant out = callback.output("out");
    EXPECT_EQ(typeid(std::int32_t), out.type());
    return out.get<std::int32_t>();
  }
  void run(const std::vector<Step>& steps) {
    for (size_t i = 0; i < steps.size(); ++i) {
      EXPECT_EQ(steps[i].out, step(steps[i])) << "step " << i;
    }
  }

  // The order of these members matters: the delegate is built on the callback's address and the
  // counter on the delegate, and they are destroyed in reverse.
  kavrik_test::NamedValueCallback callback;
  UnitDelegate delegate{&callback};
  std::unique_ptr<Counter> counter;
};

} // namespace

TEST_F(CounterTest, UpCounterCountsARisingEdgeAtTheFirstStep) {
  make<CounterUp>(5);
  counter->start();
  EXPECT_EQ(plugin::simulation::STEP_ON_CHANGE, counter->behavior());
  run({{true, false, true, false, 6},
       {true, false, true, false, 6},
       {true, false, false, false, 6},
       {true, false, true, false, 7}});
}

TEST_F(CounterTest, BothEdgesCountEveryChange) {
  make<CounterUp>(0);
  counter->start();
  run({{true, true, true, false, 1},
       {true, true, false, false, 2},
       {true, true, false, false, 2},
       {true, true, true, false, 3},
       {true, true, false, false, 4}});
}

TEST_F(CounterTest, FallingEdgesOnly) {
  make<CounterDown>(10);
  counter->start();
  // The last two rows select no edge, so "in" rises and falls while the count stays 8.
  run({{false, true, true, false, 10},
       {false, true, false, false, 9},
       {false, true, true, false, 9},
       {false, true, false, false, 8},
       {false, false, true, false, 8},
       {false, false, false, false, 8}});
}

TEST_F(CounterTest, ResetLoadsInitAtEveryStepAndRemembersIn) {
  make<CounterDown>(3);
  counter->start();
  run({{true, false, true, false, 2}, {true, false, false, false, 2}});
  callback.set("init", Variant(20));
  // From 2, the edge gives 1 although "init" is now 20; only "rst" loads it, in both reset steps.
  run({{true, false, true, false, 1},
       {true, false, true, true, 20},
       {true, false, false, true, 20},
       // "in" was false in the last reset step, so this rising edge counts.
       {true, false, true, false, 19}});
  run({{true, false, true, true, 20}, {true, false, true, false, 20}});
}

TEST_F(CounterTest, InitIsReadOnlyAtTheFirstStepAfterStart) {
  make<CounterUp>(1);
  counter->start();
  run({{true, false, false, false, 1}});
  callback.set("init", Variant(50));
  run({{true, false, false, false, 1}, {true, false, true, false, 2}});
  counter->start();
  // "init" is read again and "in" counts as false before this step, so the result is 50 + 1 = 51.
  run({{true, false, true, false, 51}});
}

TEST_F(CounterTest, CountWrapsAtTheLimits) {
  make<CounterUp>(INT32_MAX);
  counter->start();
  run({{true, false, true, false, INT32_MIN}});
  make<CounterDown>(INT32_MIN);
  counter->start();
  // "in" was already true for the previous counter, but this one starts from false, so it sees an
  // edge and INT32_MIN - 1 wraps to INT32_MAX.
  run({{true, false, true, false, INT32_MAX}});
}
