/*
 * Drives a device against a recording host and checks which calls reach the host and which stay
 * inside the device. Calls travel from the device through a DeviceDelegate to the DeviceCallback
 * currently set in it, so exchanging that callback redirects a device that already exists. The
 * data operations come from a shared table and are compared by expectForwarded, while structure
 * changes and helpers use tables of lambdas local to their tests. The remaining tests cover
 * defaults that answer without the host, null array arguments and a delegate without a callback.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "DataOperation.h"
#include "FakeDeviceCallback.h"
#include "plugin/simulation/DummyDevice.h"
#include "plugin/simulation/PluginException.h"
#include "tyk/core/StringList.h"

namespace {

using namespace plugin::simulation;
using namespace plugin_test;
using plugin::plugin::DataRole;
using tyk::core::variant::Variant;

/// A device that overrides only the six pure operations.
class MinimalDevice : public DummyDevice {
public:
  using DummyDevice::DummyDevice;
  // Gives the tests the base type on which the operations of dataOperations() are invoked.
  DataCallback& data() { return *this; }
};

class DeviceTest : public testing::Test {
protected:
  // The order of these three members matters: the delegate is given the host and the device is
  // given the delegate, so each must be constructed before the next and destroyed after it.
  FakeDeviceCallback host;
  DeviceDelegate delegate{&host};
  MinimalDevice device{delegate, nullptr};
};

TEST_F(DeviceTest, EachDataOperationReachesTheHostAsGivenAndReturnsItsAnswer) {
  for (const DataOperation& op : dataOperations()) {
    // The host is shared by all rounds, so its log is emptied to leave only the calls of this
    // operation.
    host.calls.clear();
    const Variant sent(1.5f);
    const Outcome outcome = op.invoke(device.data(), sent);
    expectForwarded(op, host.calls, outcome, sent, host.reply, host.setterReply);
  }
}

TEST_F(DeviceTest, SwitchingTheDelegateRedirectsTheNextCall) {
  // The host may switch through the device delegate itself or through a base Delegate reference.
  const std::function<void(DeviceDelegate&, DeviceCallback*)> switches[] = {
      [](DeviceDelegate& d, DeviceCallback* c) { d.setSimCallback(c); },
      [](DeviceDelegate& d, DeviceCallback* c) { static_cast<Delegate&>(d).setSimCallback(c); },
  };
  for (const auto& switchTo : switches) {
    // The session lives for one round only, and the delegate points at it until the switch back at
    // the end of the round.
    FakeDeviceCallback session;
    switchTo(delegate, &session);
    for (const DataOperation& op : dataOperations()) {
      session.calls.clear();
      const Variant sent(3);
      const Outcome outcome = op.invoke(device.data(), sent);
      expectForwarded(op, session.calls, outcome, sent, session.reply, session.setterReply);
    }
    // Helpers have to follow the switch too, not just the data operations.
    device.connected();
    EXPECT_EQ(session.calls.back().operation, "connected");
    EXPECT_TRUE(host.calls.empty());
    // Without this the delegate would keep a pointer to the session after it is destroyed.
    switchTo(delegate, &host);
  }
}

TEST_F(DeviceTest, StructureChangeDefaultsPostTheirRoleWithPairOrBareName) {
  // Changes with two texts are expected to post both as a list in argument order; removals carry
  // only the name. An empty pair therefore selects the other payload type and does not mean an
  // empty list.
  const struct {
    std::function<void(Device&)> change;
    DataRole role;
    std::vector<std::string> pair; // empty: the payload is the bare name "n"
  } cases[] = {
      {[](Device& d) { d.on_actorVariantAdded("n", "TYK GmbH Motor"); },
       plugin::plugin::ACTOR_VARIANT_ADDED,
       {"n", "TYK GmbH Motor"}},
      {[](Device& d) { d.on_actorVariantRemoved("n"); }, plugin::plugin::ACTOR_VARIANT_REMOVED, {}},
      {[](Device& d) { d.on_actorVariantDisplayNameChanged("n", "Left motor"); },
       plugin::plugin::ACTOR_VARIANT_DISPLAY_NAME_CHANGED,
       {"n", "Left motor"}},
      {[](Device& d) { d.on_inputAdded("n", "int"); }, plugin::plugin::INPUT_ADDED, {"n", "int"}},
      {[](Device& d) { d.on_inputRemoved("n"); }, plugin::plugin::INPUT_REMOVED, {}},
      {[](Device& d) { d.on_inputRenamed("n", "m"); }, plugin::plugin::INPUT_RENAMED, {"n", "m"}},
      {[](Device& d) { d.on_outputAdded("n", "float"); }, plugin::plugin::OUTPUT_ADDED, {"n", "float"}},
      {[](Device& d) { d.on_outputRemoved("n"); }, plugin::plugin::OUTPUT_REMOVED, {}},
      {[](Device& d) { d.on_outputRenamed("n", "m"); }, plugin::plugin::OUTPUT_RENAMED, {"n", "m"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.role);
    host.calls.clear();
    c.change(device);
    // Stops here on a wrong count, because the lines below index the first call.
    ASSERT_EQ(host.calls.size(), 1u);
    EXPECT_EQ(host.calls[0].operation, "postMessage");
    // The fake host logs the role as decimal text, so INPUT_ADDED with its value 4 is expected as
    // "4"; the payload is kept apart in value.
    EXPECT_EQ(host.calls[0].arguments, std::vector<std::string>{std::to_string(c.role)});
    if (c.pair.empty()) {
      EXPECT_EQ(host.calls[0].value.get<std::string>(), "n");
    } else {
      const tyk::core::StringList payload = host.calls[0].value.get<tyk::core::StringList>();
      EXPECT_EQ(std::vector<std::string>(payload.begin(), payload.end()), c.pair);
    }
  }
}

TEST_F(DeviceTest, DefaultsWithoutOverrideAnswerNothing) {
  // These answers must come from the device itself, which the empty host log at the end confirms.
  device.init();
  EXPECT_FALSE(device.isConnected());
  EXPECT_TRUE(device.simulationDirectExec(Variant(1), Variant(2)).isEmpty());
  EXPECT_EQ(device.getParent(), nullptr);
  EXPECT_TRUE(host.calls.empty());
}

TEST_F(DeviceTest, ParentIsTheOneGivenNotTheCallbacks) {
  MinimalDevice child(delegate, &device);
  EXPECT_EQ(child.getParent(), &device);
  // DeviceCallback has a getParent of its own, so an empty log is needed to show that the device
  // used the pointer from its constructor.
  EXPECT_TRUE(host.calls.empty());
}

TEST_F(DeviceTest, HelpersForwardToTheHostAndReturnItsAnswer) {
  const Variant message(std::string("link lost"));
  const struct {
    // The comma expressions turn helpers without a result into 0, so one signature fits all cases.
    // The non-zero answers, such as 3 for the use count, are those of the fake host and differ
    // from what an unanswered call would give.
    std::function<int(Device&)> call; // the helper's answer as int, 0 for none
    int answer;
    std::string operation;
    std::vector<std::string> arguments;
  } cases[] = {
      {[](Device& d) { return (d.connected(), 0); }, 0, "connected", {}},
      {[](Device& d) { return (d.disconnected(), 0); }, 0, "disconnected", {}},
      {[](Device& d) { return int(d.connect()); }, 1, "connect", {}},
      {[](Device& d) { return int(d.disconnect()); }, 1, "disconnect", {}},
      {[](Device& d) { return int(d.hasActorVariant("a")); }, 1, "hasActorVariant", {"a"}},
      {[](Device& d) { return d.getActorVariantGlobalUseCount("a"); },
       3,
       "getActorVariantGlobalUseCount",
       {"a"}},
      {[](Device& d) { return int(d.hasInput("in")); }, 1, "hasInput", {"in"}},
      {[](Device& d) { return int(d.hasOutput("out")); }, 1, "hasOutput", {"out"}},
      {[&](Device& d) { return (d.postMessage(plugin::plugin::LOG_MESSAGE, message), 0); },
       0,
       "postMessage",
       {"1000"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.operation);
    host.calls.clear();
    EXPECT_EQ(c.call(device), c.answer);
    ASSERT_EQ(host.calls.size(), 1u);
    EXPECT_EQ(host.calls[0].operation, c.operation);
    EXPECT_EQ(host.calls[0].arguments, c.arguments);
  }
  // The log still holds the last case of the loop, so the postMessage entry must stay at the end
  // of the table for this check to work.
  EXPECT_EQ(host.calls[0].value, message);
}

TEST_F(DeviceTest, NameArraysComeFromTheHostIndexAligned) {
  char** names = nullptr;
  char** typeIds = nullptr;
  int count = 0;
  // Entry i of the type ids belongs to entry i of the names, so both arrays share the one count.
  device.getActorVariants(&names, &typeIds, &count);
  ASSERT_EQ(count, 2);
  EXPECT_STREQ(names[0], "a");
  EXPECT_STREQ(typeIds[0], "TYK GmbH Motor");
  EXPECT_STREQ(names[1], "b");
  EXPECT_STREQ(typeIds[1], "TYK GmbH Bumper");

  device.getInputs(&names, &count);
  ASSERT_EQ(count, 1);
  EXPECT_STREQ(names[0], "in");
  device.getOutputs(&names, &count);
  ASSERT_EQ(count, 1);
  EXPECT_STREQ(names[0], "out");
}

TEST_F(DeviceTest, NullArrayArgumentsDoNothing) {
  char** names = nullptr;
  char** typeIds = nullptr;
  // A count of -1 is no possible result, so even a call that only wrote 0 would be noticed.
  int count = -1;
  // Each call leaves out one pointer and passes valid ones for the rest. The valid ones must stay
  // untouched as well, which the checks after the loop cover for all seven calls together.
  const std::function<void()> calls[] = {
      [&] { device.getActorVariants(nullptr, &typeIds, &count); },
      [&] { device.getActorVariants(&names, nullptr, &count); },
      [&] { device.getActorVariants(&names, &typeIds, nullptr); },
      [&] { device.getInputs(nullptr, &count); },
      [&] { device.getInputs(&names, nullptr); },
      [&] { device.getOutputs(nullptr, &count); },
      [&] { device.getOutputs(&names, nullptr); },
  };
  for (const auto& call : calls) {
    call();
  }
  EXPECT_TRUE(host.calls.empty());
  EXPECT_EQ(names, nullptr);
  EXPECT_EQ(typeIds, nullptr);
  EXPECT_EQ(count, -1);
}

TEST(DummyDeviceTest, LifecycleOperationsDoNothing) {
  FakeDeviceCallback host;
  DeviceDelegate delegate(&host);
  // DummyDevice is used directly here, which also shows that it is not abstract.
  DummyDevice device(delegate, nullptr);
  device.init();
  device.open();
  device.start();
  device.read();
  device.write();
  device.stop();
  device.close();
  EXPECT_TRUE(host.calls.empty());
}

TEST(DeviceWithoutCallbackTest, ForwardersThrowInsteadOfDereferencingNull) {
  DeviceDelegate delegate(nullptr);
  MinimalDevice device(delegate, nullptr);
  for (const DataOperation& op : dataOperations()) {
    SCOPED_TRACE(op.name);
    EXPECT_THROW(op.invoke(device.data(), Variant()), PluginException);
  }
  // The default for a structure change posts a message through the same delegate, so it has to
  // fail in the same way.
  EXPECT_THROW(device.on_inputRemoved("n"), PluginException);
}

} // namespace
