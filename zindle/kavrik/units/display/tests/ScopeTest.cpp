// The oscilloscope's run-time side: sixteen samples per step, stamped with the time since the
// start on a clock the test moves.
#include <chrono>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "BlockHarness.h"
#include "Scope.h"
#include "tyk/math/Vector.h"

namespace {

using kavrik::units::display::Scope;
using tyk::core::variant::Variant;
// The time in milliseconds at index 0 and the input's value at index 1.
typedef tyk::math::Vector<float, 2ul> Point;

/// A scope on a clock that moves only by advanceMs.
struct ClockedScope {
  // The clock starts at five hours, so a stamp that was not counted from start() would read
  // 18,000,000 ms or more and fail the tests.
  ClockedScope()
      : now(std::make_shared<std::chrono::nanoseconds>(std::chrono::hours(5))),
        block([this](plugin::simulation::UnitDelegate& delegate) {
          // The clock function holds its own share of the time value, so it does not depend on
          // this struct's address and stays valid as long as the block keeps it.
          const std::shared_ptr<std::chrono::nanoseconds> clock = now;
          return new Scope(delegate, [clock] { return *clock; });
        }) {}
  void advanceMs(int ms) { *now += std::chrono::milliseconds(ms); }
  Point point(int channel) {
    bool ok = false;
    const Point p = block.state<Point>(Scope::_channelPointNames[channel], &ok);
    EXPECT_TRUE(ok) << "channel " << channel << " holds no 2-D float vector";
    return p;
  }

  // Must stay declared before `block`: members are initialised in the order of declaration, and
  // the block's factory reads this pointer.
  std::shared_ptr<std::chrono::nanoseconds> now;
  blocktest::BlockHarness block;
};

TEST(ScopeTest, NamesItsSixteenChannelsAndStepsEveryCycle) {
  EXPECT_EQ(Scope::_numChannels, 16);
  for (int i = 0; i < Scope::_numChannels; ++i) {
    EXPECT_EQ(std::string(Scope::_channelNames[i]), "ch" + std::to_string(i));
    EXPECT_EQ(std::string(Scope::_channelPointNames[i]), "ch" + std::to_string(i) + "point");
  }
  blocktest::BlockHarness scope = blocktest::BlockHarness::of<Scope>();
  EXPECT_EQ(scope.unit()->behavior(), plugin::simulation::STEP_EVERY_CYCLE);
}

TEST(ScopeTest, EveryStepWritesSixteenPointsOfTimeAndValue) {
  ClockedScope scope;
  scope.block.set({{"ch0", Variant(1.5f)}, {"ch3", Variant(7)}, {"ch15", Variant(true)}});
  scope.block.start();
  scope.advanceMs(20);
  scope.block.step();
  EXPECT_EQ(scope.block.host().namesOf("writeStateVariable").size(), 16u);
  // Sixteen writes after a start and one step also show that start() publishes no sample.
  EXPECT_EQ(scope.block.host().callsOf("writeStateVariable").size(), 16u);
  for (int i = 0; i < 16; ++i) {
    const Point p = scope.point(i);
    EXPECT_FLOAT_EQ(p(0), 20.0f) << i;
    // The float 1.5 is taken as it is, the integer 7 and the bool go through the conversion to
    // float, and the inputs left unset read as 0.
    const float expected = i == 0 ? 1.5f : i == 3 ? 7.0f : i == 15 ? 1.0f : 0.0f;
    EXPECT_FLOAT_EQ(p(1), expected) << i;
  }
  // A value without a number reads as 0; a new step is a new sample with a new stamp.
  const Variant before = scope.block.state("ch0point");
  scope.block.set("ch0", Variant(std::string("no number")));
  scope.advanceMs(10);
  scope.block.step();
  // The stamps count from the start and not from the last step: 20 + 10 = 30.
  EXPECT_FLOAT_EQ(scope.point(0)(0), 30.0f);
  EXPECT_FLOAT_EQ(scope.point(0)(1), 0.0f);
  EXPECT_NE(scope.block.state("ch0point").id(), before.id());
}

TEST(ScopeTest, ANewStartBeginsTheTimeAgain) {
  ClockedScope scope;
  scope.block.start();
  scope.advanceMs(500);
  scope.block.step();
  EXPECT_FLOAT_EQ(scope.point(5)(0), 500.0f);
  scope.block.stop();
  scope.block.start();
  scope.advanceMs(3);
  scope.block.step();
  // Had the second start() not restarted the timer, this would read 503.
  EXPECT_FLOAT_EQ(scope.point(5)(0), 3.0f);
}

} // namespace
