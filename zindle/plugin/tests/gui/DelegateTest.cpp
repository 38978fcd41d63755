/*
 * Drives the unit and device delegates against recording callbacks along three paths: buffer
 * depths passed to the run-time side, replacement of a callback, and delivery of the history
 * bundle to attached interfaces. Depth records stay in the delegate, so a new run-time callback
 * can be told about them. Interfaces attach when built and detach when destroyed; flush hands them
 * a filled bundle and then empties it. The unit delegate reports a single interface, the device
 * delegate a set.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "FakeDeviceCallback.h"
#include "FakeUnitCallback.h"
#include "FilledHistory.h"
#include "RecordingGuiCallback.h"
#include "plugin/gui/DeviceDelegate.h"
#include "plugin/gui/DeviceInterface.h"
#include "plugin/gui/UnitDelegate.h"
#include "plugin/gui/UnitInterface.h"

namespace {

using namespace plugin::gui;
using plugin_test::Call;

// Joins each operation and its arguments with blanks, so the arguments "in" and "5" give
// "registerInputBufferSize in 5". Comparing the resulting list checks the number and order of
// calls as well as their content.
std::vector<std::string> described(const std::vector<Call>& calls) {
  std::vector<std::string> result;
  for (const Call& call : calls) {
    std::string line = call.operation;
    for (const std::string& argument : call.arguments) {
      line += " " + argument;
    }
    result.push_back(line);
  }
  return result;
}

class CountingUnit : public UnitInterface {
public:
  using UnitInterface::UnitInterface;
  void update(const UnitHistoryBundle& bundle) override {
    ++updates;
    // Looked up during the update, because the bundle is empty again once flush returns.
    sawInput = bundle.getInputHistory("in") != nullptr;
  }
  int updates = 0;
  bool sawInput = false;
};

// Keeps separate counters for each notification, so a fan-out that misses a device or reaches it
// twice shows up as a count other than 1.
class CountingDevice : public DeviceInterface {
public:
  using DeviceInterface::DeviceInterface;
  void connected() override { ++connections; }
  void disconnected() override { ++disconnections; }
  void on_messageReceived(plugin::plugin::DataRole role, const Variant&) override { roles.push_back(role); }
  void update(const DeviceHistoryBundle&) override { ++updates; }
  int connections = 0;
  int disconnections = 0;
  int updates = 0;
  std::vector<plugin::plugin::DataRole> roles;
};

/// Reads the run-time callback copy held by each run-time delegate base.
template <class Base> struct Inspectable : Base {
  using Base::Base;
  // Both bases have a field of this name; the qualification selects the one in the common GUI
  // part, and typedCopy selects the one in the typed run-time part.
  plugin::simulation::PluginCallback* commonCopy() const {
    return this->plugin::gui::Delegate::_pluginCallback;
  }
  plugin::simulation::PluginCallback* typedCopy() const {
    return this->Base::RuntimeDelegate::_pluginCallback;
  }
};

class DelegateTest : public testing::Test {
protected:
  // The callbacks are declared before the delegate that points to them, so they are built first
  // and destroyed last.
  plugin_test::FakeUnitCallback sim;
  plugin_test::RecordingGuiUnitCallback gui;
  Inspectable<UnitDelegate> delegate{&sim, &gui};
};

TEST_F(DelegateTest, ANewDepthReplacesTheRecordAndDeregisteringWithdrawsTheLastDepthOnce) {
  delegate.registerInput("in", 5);
  // The second depth is sent on without withdrawing the first: the host sees 5 and then 10, while
  // the record keeps only 10.
  delegate.registerInput("in", 10);
  EXPECT_EQ(delegate.inputDepths(), (Delegate::DepthMap{{"in", 10}}));
  delegate.deregisterInput("in");
  // The record is already gone, so this repeat must not produce a call; the expected list below
  // holds one deregistration, with the last depth 10.
  delegate.deregisterInput("in");
  EXPECT_EQ(described(sim.calls),
            (std::vector<std::string>{"registerInputBufferSize in 5", "registerInputBufferSize in 10",
                                      "deregisterInputBufferSize in 10"}));
  EXPECT_TRUE(delegate.inputDepths().empty());
  EXPECT_TRUE(gui.calls.empty());
}

TEST_F(DelegateTest, EachSetKeepsItsOwnRecordsAndNullNamesAreIgnored) {
  // Member pointers let one loop run the same steps over the input, output, state and config sets.
  typedef void (Delegate::*Register)(const char*, unsigned int);
  typedef void (Delegate::*Deregister)(const char*);
  const struct {
    Register add;
    Deregister remove;
    const char* registered;
    const char* deregistered;
  } sets[] = {
      {&Delegate::registerInput, &Delegate::deregisterInput, "registerInputBufferSize x 3",
       "deregisterInputBufferSize x 3"},
      {&Delegate::registerOutput, &Delegate::deregisterOutput, "registerOutputBufferSize x 3",
       "deregisterOutputBufferSize x 3"},
      {&Delegate::registerStateVariable, &Delegate::deregisterStateVariable,
       "registerStateVariableBufferSize x 3", "deregisterStateVariableBufferSize x 3"},
      {&Delegate::registerConfigVariable, &Delegate::deregisterConfigVariable,
       "registerConfigVariableBufferSize x 3", "deregisterConfigVariableBufferSize x 3"},
  };
  for (const auto& set : sets) {
    SCOPED_TRACE(set.registered);
    // A fresh host for each set keeps the recorded calls of earlier rounds out of the comparison.
    plugin_test::FakeUnitCallback host;
    UnitDelegate subject(&host, &gui);
    (subject.*set.add)("x", 3);
    (subject.*set.add)(nullptr, 4);
    // Removing the same name "x" from the other three sets must leave this set's record alone.
    for (const auto& other : sets) {
      if (other.remove != set.remove) {
        (subject.*other.remove)("x");
      }
    }
    (subject.*set.remove)(nullptr);
    // One call so far proves that the null name was ignored in both directions and that the
    // foreign removals found nothing.
    ASSERT_EQ(described(host.calls), (std::vector<std::string>{set.registered}));
    (subject.*set.remove)("x");
    EXPECT_EQ(described(host.calls), (std::vector<std::string>{set.registered, set.deregistered}));
  }
}

// The replay order does not depend on the order of registration: inputs come first, then outputs,
// state and config variables. Within the inputs "a" precedes "b", although "b" was registered
// first.
TEST_F(DelegateTest, ANewRuntimeCallbackGetsEveryRecordSetBySetInNameOrder) {
  delegate.registerConfigVariable("gain", 3);
  delegate.registerInput("b", 2);
  delegate.registerInput("a", 1);
  delegate.registerStateVariable("s", 4);
  delegate.registerOutput("o", 5);
  plugin_test::FakeUnitCallback session;
  delegate.setSimCallback(&session);
  EXPECT_EQ(described(session.calls),
            (std::vector<std::string>{"registerInputBufferSize a 1", "registerInputBufferSize b 2",
                                      "registerOutputBufferSize o 5", "registerStateVariableBufferSize s 4",
                                      "registerConfigVariableBufferSize gain 3"}));
}

TEST_F(DelegateTest, EverySwitchNamesTheNewCallbackInAllStoredCopies) {
  plugin_test::FakeUnitCallback session;
  // Compares each way of reaching the run-time callback. A copy left behind on a switch would
  // still point to the old session, which may no longer exist.
  const auto expectAll = [&](plugin::simulation::UnitCallback* expected) {
    EXPECT_EQ(delegate.getSimCallback(), expected);
    EXPECT_EQ(delegate.simPluginCallback(), expected);
    EXPECT_EQ(static_cast<plugin::simulation::UnitDelegate&>(delegate).getSimCallback(), expected);
    EXPECT_EQ(delegate.commonCopy(), expected);
    EXPECT_EQ(delegate.typedCopy(), expected);
  };
  expectAll(&sim);
  // Goes to another callback, to null and back to the first one, so that leaving null is covered
  // too. The casts give the list a single element type.
  for (plugin::simulation::UnitCallback* next : {static_cast<plugin::simulation::UnitCallback*>(&session),
                                                 static_cast<plugin::simulation::UnitCallback*>(nullptr),
                                                 static_cast<plugin::simulation::UnitCallback*>(&sim)}) {
    delegate.setSimCallback(next);
    expectAll(next);
  }
  // Switched through the common part alone, the typed copy follows as well.
  static_cast<Delegate&>(delegate).setSimCallback(&session);
  expectAll(&session);
}

TEST_F(DelegateTest, ANullDelegateIsBuiltAndDestroyedWithoutCallbacks) {
  UnitDelegate probe(nullptr, nullptr);
  probe.registerInput("in", 2);
  probe.deregisterInput("in");
  // With no interface attached, the flush below has nobody to deliver to, so this entry must still
  // be in the bundle afterwards.
  probe.bundle().addInputHistory("in", plugin_test::filled(1, {"1"}));
  probe.flush();
  EXPECT_FALSE(probe.bundle().empty());
  EXPECT_EQ(probe.getGuiCallback(), nullptr);
  EXPECT_EQ(probe.executionMode(), SIMULATION);
}

TEST_F(DelegateTest, FlushWaitsForAnInterfaceAndANonEmptyBundle) {
  delegate.bundle().addInputHistory("in", plugin_test::filled(2, {"1"}));
  // Nothing is attached yet, so the data is kept for a later flush instead of being dropped.
  delegate.flush();
  EXPECT_FALSE(delegate.bundle().empty());
  {
    // Building the unit on the delegate is what attaches it; no further call is needed.
    CountingUnit unit(delegate);
    EXPECT_EQ(delegate.getInterface(), &unit);
    delegate.flush();
    EXPECT_EQ(unit.updates, 1);
    EXPECT_TRUE(unit.sawInput);
    EXPECT_TRUE(delegate.bundle().empty());
    // The previous flush emptied the bundle, so this one must not trigger a second update.
    delegate.flush();
    EXPECT_EQ(unit.updates, 1);
  }
  // The unit left scope above, and its destruction must have cleared the delegate's pointer to it.
  EXPECT_EQ(delegate.getInterface(), nullptr);
}

TEST_F(DelegateTest, GuiCallbackIsStoredInBothParts) {
  plugin_test::RecordingGuiUnitCallback other;
  delegate.setGuiCallback(&other);
  // The typed and the common getter are both asked, since each part holds its own pointer.
  EXPECT_EQ(delegate.getGuiCallback(), &other);
  EXPECT_EQ(delegate.guiPluginCallback(), &other);
}

class DeviceDelegateTest : public testing::Test {
protected:
  plugin_test::FakeDeviceCallback sim;
  plugin_test::RecordingGuiDeviceCallback gui;
  Inspectable<DeviceDelegate> delegate{&sim, &gui};
};

TEST_F(DeviceDelegateTest, FanOutsReachEveryAttachedInterfaceOnce) {
  delegate.connected(); // none attached: nothing happens
  CountingDevice first(delegate);
  CountingDevice second(delegate);
  EXPECT_EQ(delegate.numInterfaces(), 2);
  delegate.connected();
  delegate.disconnected();
  // The message goes to both devices with its role; only the role is recorded.
  delegate.messageReceived(plugin::plugin::LOG_MESSAGE, tyk::core::variant::Variant(std::string("hi")));
  for (const CountingDevice* device : {&first, &second}) {
    EXPECT_EQ(device->connections, 1);
    EXPECT_EQ(device->disconnections, 1);
    EXPECT_EQ(device->roles, (std::vector<plugin::plugin::DataRole>{plugin::plugin::LOG_MESSAGE}));
  }
  delegate.translate(); // neither is a plug-in widget
  delegate.flush();
  // An empty bundle causes no update, as with units.
  EXPECT_EQ(first.updates, 0);
  delegate.bundle().addOutputHistory("out", plugin_test::filled(1, {"2"}));
  delegate.flush();
  // Both devices see the data in one flush, so the bundle may only be cleared after the last of
  // them was served.
  EXPECT_EQ(first.updates, 1);
  EXPECT_EQ(second.updates, 1);
  EXPECT_TRUE(delegate.bundle().empty());
}

TEST_F(DeviceDelegateTest, ADestroyedInterfaceLeavesTheOthersAttached) {
  CountingDevice staying(delegate);
  {
    CountingDevice going(delegate);
    EXPECT_EQ(delegate.numInterfaces(), 2);
  }
  // Compares the whole set, which also shows that the remaining entry is the right one and not
  // merely that one is left.
  EXPECT_EQ(delegate.getInterfaces(), DeviceDelegate::InterfaceSet{&staying});
}

TEST_F(DeviceDelegateTest, EverySwitchNamesTheNewCallbackAndRegistersAgain) {
  delegate.registerOutput("speed", 4);
  plugin_test::FakeDeviceCallback session;
  delegate.setSimCallback(&session);
  EXPECT_EQ(delegate.getSimCallback(), &session);
  EXPECT_EQ(static_cast<plugin::simulation::DeviceDelegate&>(delegate).getSimCallback(), &session);
  EXPECT_EQ(delegate.commonCopy(), &session);
  // The depth was registered before this session existed, so this call can only come from the
  // switch.
  EXPECT_EQ(described(session.calls), (std::vector<std::string>{"registerOutputBufferSize speed 4"}));
  delegate.setSimCallback(nullptr);
  EXPECT_EQ(delegate.getSimCallback(), nullptr);
  EXPECT_EQ(static_cast<plugin::simulation::DeviceDelegate&>(delegate).getSimCallback(), nullptr);
  EXPECT_EQ(delegate.commonCopy(), nullptr);
  delegate.registerOutput("torque", 2); // no run-time callback to tell
  // The depth is recorded even while the callback is null, so "speed" and "torque" are both there
  // for a later callback.
  EXPECT_EQ(delegate.outputDepths().size(), 2u);
}

} // namespace
