#include <functional>

#include <gtest/gtest.h>

#include "DataOperation.h"
#include "FakeDeviceCallback.h"
#include "FakeUnitCallback.h"
#include "plugin/simulation/DummyUnit.h"
#include "plugin/simulation/PluginException.h"

namespace {

using namespace plugin::simulation;
using namespace plugin_test;
using tyk::core::variant::Variant;

/// A unit that overrides only step().
class StepOnlyUnit : public Unit {
public:
  explicit StepOnlyUnit(UnitDelegate& delegate, UnitBehavior_t behavior = STEP_ON_CHANGE)
      : Unit(delegate, behavior) {}
  void step() override { ++steps; }
  DataCallback& data() { return *this; }
  int steps = 0;
};

class UnitTest : public testing::Test {
protected:
  FakeUnitCallback host;
  UnitDelegate delegate{&host};
  StepOnlyUnit unit{delegate};
};

TEST_F(UnitTest, EachDataOperationReachesTheHostAsGivenAndReturnsItsAnswer) {
  for (const DataOperation& op : dataOperations()) {
    host.calls.clear();
    const Variant sent(42);
    const Outcome outcome = op.invoke(unit.data(), sent);
    expectForwarded(op, host.calls, outcome, sent, host.reply, host.setterReply);
  }
}

TEST_F(UnitTest, SwitchingTheDelegateRedirectsTheNextCall) {
  // The host may switch through the unit delegate itself or through a base Delegate reference.
  const std::function<void(UnitDelegate&, UnitCallback*)> switches[] = {
      [](UnitDelegate& d, UnitCallback* c) { d.setSimCallback(c); },
      [](UnitDelegate& d, UnitCallback* c) { static_cast<Delegate&>(d).setSimCallback(c); },
  };
  for (const auto& switchTo : switches) {
    FakeUnitCallback other;
    other.setterReply = true;
    switchTo(delegate, &other);
    EXPECT_EQ(unit.getSimCallback(), &other);
    for (const DataOperation& op : dataOperations()) {
      other.calls.clear();
      const Variant sent(7);
      const Outcome outcome = op.invoke(unit.data(), sent);
      expectForwarded(op, other.calls, outcome, sent, other.reply, other.setterReply);
    }
    EXPECT_TRUE(host.calls.empty());
    switchTo(delegate, &host);
  }
}

TEST_F(UnitTest, LifecycleDefaultsDoNothing) {
  unit.start();
  unit.stop();
  unit.cleanup();
  EXPECT_EQ(unit.steps, 0);
  EXPECT_TRUE(host.calls.empty());
}

TEST_F(UnitTest, VariantNameVisibilityAndDeviceComeFromTheHost) {
  FakeDeviceCallback device;
  host.variantName = "left arm";
  host.guiVisible = false;
  host.deviceCallback = &device;
  EXPECT_STREQ(unit.getVariantName(), "left arm");
  EXPECT_FALSE(unit.isGuiVisible());
  EXPECT_EQ(unit.getDeviceCallback(), &device);
}

TEST(UnitBehaviorTest, BehaviourIsKeptAndACopySharesTheDelegate) {
  for (const UnitBehavior_t behavior : {STEP_ON_CHANGE, STEP_EVERY_CYCLE}) {
    FakeUnitCallback first;
    FakeUnitCallback second;
    UnitDelegate delegate(&first);
    const StepOnlyUnit unit(delegate, behavior);
    const StepOnlyUnit copy(unit);
    EXPECT_EQ(unit.behavior(), behavior);
    EXPECT_EQ(copy.behavior(), behavior);
    delegate.setSimCallback(&second);
    EXPECT_EQ(copy.getSimCallback(), &second);
  }
}

TEST(DummyUnitTest, StepsEveryCycleAndDoesNothing) {
  FakeUnitCallback host;
  UnitDelegate delegate(&host);
  DummyUnit unit(delegate);
  EXPECT_EQ(unit.behavior(), STEP_EVERY_CYCLE);
  unit.step();
  EXPECT_TRUE(host.calls.empty());
}

TEST(UnitWithoutCallbackTest, DataOperationsThrowInsteadOfDereferencingNull) {
  UnitDelegate delegate(nullptr);
  StepOnlyUnit unit(delegate);
  for (const DataOperation& op : dataOperations()) {
    SCOPED_TRACE(op.name);
    EXPECT_THROW(op.invoke(unit.data(), Variant()), PluginException);
  }
  EXPECT_THROW(unit.getVariantName(), PluginException);
}

} // namespace
