// The OPC UA server's input and output blocks, bound to the device that a real client reaches.
#include <dlfcn.h>

#include <set>
#include <string>

#include <gtest/gtest.h>

#include "BlockHarness.h"
#include "Input.h"
#include "OpcUaServerFixture.h"
#include "Output.h"
#include "plugin/simulation/Interface.h"

namespace kavrik {
namespace units {
namespace opcuaserver {
namespace {

using opcuatest::Client;
using opcuatest::HostStub;
using opcuatest::ServerDevice;
using tyk::core::variant::Variant;

/// A block whose state variable "nodeid" holds `node`, bound to `device` (none when null).
template <class Block>
blocktest::BlockHarness block(const std::string& node, plugin::simulation::DeviceCallback* device) {
  // The state and the device are set before the block is made, because both blocks read "nodeid"
  // in their constructors.
  return blocktest::BlockHarness([&](plugin::simulation::UnitDelegate& delegate) {
    auto* host = static_cast<blocktest::NamedValueCallback*>(delegate.getSimCallback());
    host->states["nodeid"] = Variant(node);
    host->deviceCallback = device;
    return new Block(delegate);
  });
}

// Works only while a test is running: outside of one, current_test_info() is null.
std::string testName() { return ::testing::UnitTest::GetInstance()->current_test_info()->name(); }

// A macro, not a function, because GTEST_SKIP and ASSERT_EQ return from the function they stand
// in, which has to be the test itself. A client that is not installed skips the test; any other
// problem fails it.
#define START_CLIENT(client)                                                                                 \
  Client client(testName());                                                                                 \
  if (client.problem().find("is not installed") != std::string::npos) {                                      \
    GTEST_SKIP() << client.problem();                                                                        \
  }                                                                                                          \
  ASSERT_EQ(client.problem(), "")

// Uses EXPECT, since ASSERT cannot be used in a function that returns a value. A refused command
// is reported and the test goes on with the reply.
std::string ok(Client& client, const std::string& line) {
  const std::string reply = client.run(line);
  EXPECT_EQ(Client::field(reply, "ok"), "true") << line << " -> " << reply;
  return reply;
}

TEST(OpcUaServerBlocksPluginTest, ServesOnlyTheTwoBlockTypes) {
  const std::string path = std::string(VANTEL_PLUGIN_DIR) + "/libblk_opcuaserver_sim.so";
  // RTLD_NOW resolves every function at once, so a missing one fails here and not at a later call.
  // RTLD_LOCAL keeps the library's symbols from serving libraries loaded afterwards.
  void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  ASSERT_TRUE(handle) << dlerror();
  typedef void (*Entry)(plugin::simulation::Interface*&);
  const Entry entry = reinterpret_cast<Entry>(dlsym(handle, "pluginSimulationInterface"));
  ASSERT_TRUE(entry);
  plugin::simulation::Interface* interface = nullptr;
  // The entry point takes the pointer by reference and fills it in, so it starts as null to show
  // whether that happened.
  entry(interface);
  ASSERT_TRUE(interface);
  EXPECT_STREQ(interface->info().vendor(), "TYK GmbH");
  EXPECT_STREQ(interface->info().name(), "OPC UA Server Input/Output");
  for (const char* id : {"TYK GmbH OPC UA Server Input", "TYK GmbH OPC UA Server Output"}) {
    blocktest::BlockHarness made(
        [&](plugin::simulation::UnitDelegate& delegate) { return interface->loadUnit(id, delegate); });
    EXPECT_TRUE(made.unit()) << id;
  }
  // Near misses: a name cut short, one with a trailing blank, one in different case and an empty
  // one. None may yield a block, so the match has to be exact.
  for (const char* id :
       {"TYK GmbH OPC UA Server", "TYK GmbH OPC UA Server Input ", "TYK GmbH OPC UA Server output", ""}) {
    blocktest::BlockHarness made(
        [&](plugin::simulation::UnitDelegate& delegate) { return interface->loadUnit(id, delegate); });
    EXPECT_FALSE(made.unit()) << id;
  }
  // The library stays loaded: its blocks' code may still be referenced by Qt's registries.
}

TEST(OpcUaServerBlocksTest, InputWritesAClientsValueOnceAndEachChange) {
  opcuatest::ensureApplication();
  ServerDevice server;
  ASSERT_TRUE(server.open());
  START_CLIENT(client);
  ok(client, "connect " + server.url());
  blocktest::BlockHarness input = block<Input>("in2", &server.host);
  EXPECT_EQ(input.unit()->behavior(), plugin::simulation::STEP_EVERY_CYCLE);
  input.start();
  // A client's value takes two moves to reach the block: read() brings it from the server into the
  // host, and step() takes it from there.
  server.read();
  input.step();
  // Input compares with _last, which start() sets to 0, so a first reading of 0 is no change.
  EXPECT_TRUE(input.written().empty()) << "a node at 0 leaves the output unwritten";

  ok(client, "write ns=1;s=in2 Int32 5");
  server.read();
  input.step();
  EXPECT_EQ(input.written(), std::vector<std::string>{"value"});
  EXPECT_EQ(input.output<std::int32_t>("value"), 5);
  for (int step = 0; step < 3; ++step) {
    server.read();
    input.step();
    // The host still holds 5 and so does _last. The list covers just the latest step, so the
    // earlier write no longer appears in it.
    EXPECT_TRUE(input.written().empty()) << "step " << step;
  }
  // Here 0 is a change, since _last is 5, and it is written, unlike the 0 at the start.
  ok(client, "write ns=1;s=in2 Int32 0");
  server.read();
  input.step();
  EXPECT_EQ(input.written(), std::vector<std::string>{"value"});
  EXPECT_EQ(input.output<std::int32_t>("value"), 0);

  // A new run starts from 0 again.
  ok(client, "write ns=1;s=in2 Int32 -8");
  server.read();
  input.step();
  input.stop();
  // start() puts _last back to 0, so the -8 still in the host counts as a change and is written
  // again without another read().
  input.start();
  input.step();
  EXPECT_EQ(input.written(), std::vector<std::string>{"value"});
  EXPECT_EQ(input.output<std::int32_t>("value"), -8);
  ok(client, "close");
}

TEST(OpcUaServerBlocksTest, OutputPublishesItsValueAndTheNodeKeepsItWhileTheBlockRests) {
  opcuatest::ensureApplication();
  ServerDevice server;
  ASSERT_TRUE(server.open());
  START_CLIENT(client);
  ok(client, "connect " + server.url());
  blocktest::BlockHarness output = block<Output>("out1", &server.host);
  EXPECT_EQ(output.unit()->behavior(), plugin::simulation::STEP_ON_CHANGE);
  output.start();
  output.set("value", Variant(std::int32_t(9))).step();
  // The step has put the value into the host; the client can read it only after write() has passed
  // it on to the server.
  EXPECT_EQ(server.host.get(HostStub::Output, "out1").get<std::int32_t>(), 9);
  server.write();
  EXPECT_EQ(Client::field(ok(client, "read ns=1;s=out1"), "value"), "9");
  for (int step = 0; step < 3; ++step) {
    server.write();
  }
  EXPECT_EQ(Client::field(ok(client, "read ns=1;s=out1"), "value"), "9");
  // The count is of the block's own writes: the further rounds of server.write() have not raised
  // it.
  EXPECT_EQ(server.host.writes(HostStub::Output, "out1"), 1);

  // Stepped again with the same value, it writes again.
  output.step();
  // Output keeps no last value to compare with, so each step writes, even the same 9.
  EXPECT_EQ(server.host.writes(HostStub::Output, "out1"), 2);
  output.set("value", Variant(-4)).step();
  server.write();
  EXPECT_EQ(Client::field(ok(client, "read ns=1;s=out1"), "value"), "-4");
  ok(client, "close");
}

TEST(OpcUaServerBlocksTest, WithoutABoundDeviceNeitherBlockWritesAnything) {
  HostStub device;
  // The value is not 0, so with the device bound the input would write. An empty list is therefore
  // due to the missing device.
  device.set(HostStub::Input, "in3", Variant(std::int32_t(6)));
  blocktest::BlockHarness input = block<Input>("in3", nullptr);
  input.start();
  input.step();
  EXPECT_TRUE(input.written().empty());
  blocktest::BlockHarness output = block<Output>("out3", nullptr);
  // Stepped without start(): the constructor has already read the node's name.
  output.set("value", Variant(std::int32_t(2))).step();
  EXPECT_TRUE(output.written().empty());

  // Bound again, both work.
  input.host().deviceCallback = &device;
  // No restart is needed, as the block asks for the device on each step. The step without one
  // returned before touching _last, so 6 still differs from 0.
  input.step();
  EXPECT_EQ(input.output<std::int32_t>("value"), 6);
  output.host().deviceCallback = &device;
  output.step();
  EXPECT_EQ(device.get(HostStub::Output, "out3").get<std::int32_t>(), 2);
}

// The input fires only when a client writes its node, so the every-block diagram does not see it:
// on a host that binds, both blocks reach their "value" by number.
TEST(OpcUaServerBlocksTest, BothReachTheirValueBound) {
  HostStub device;
  device.set(HostStub::Input, "in4", Variant(std::int32_t(6)));
  blocktest::BlockHarness input = block<Input>("in4", &device);
  // Switched on before start(), so that the start and the step both run on a host that binds.
  input.host().binds = true;
  input.start();
  input.step();
  // No access by name may be left; namesOf() then shows that the one variable written by number is
  // "value".
  EXPECT_TRUE(input.host().callsByName().empty());
  EXPECT_EQ(input.host().namesOf("writeBound"), std::set<std::string>{"value"});
  EXPECT_EQ(input.output<std::int32_t>("value"), 6);

  blocktest::BlockHarness output = block<Output>("out4", &device);
  output.host().binds = true;
  output.set("value", Variant(std::int32_t(8))).start();
  output.step();
  EXPECT_TRUE(output.host().callsByName().empty());
  EXPECT_EQ(output.host().namesOf("readBound"), std::set<std::string>{"value"});
  EXPECT_EQ(device.get(HostStub::Output, "out4").get<std::int32_t>(), 8);
}

TEST(OpcUaServerBlocksTest, TheNodeIsTakenFromTheStateWhenTheBlockIsMade) {
  HostStub device;
  // The two nodes hold different values, so the output tells which name was used: 3 for "in7", 4
  // for "in1".
  device.set(HostStub::Input, "in7", Variant(std::int32_t(3)));
  device.set(HostStub::Input, "in1", Variant(std::int32_t(4)));
  blocktest::BlockHarness input = block<Input>("in7", &device);
  // Changed after the block was made. start() reads the state again only if the name is empty, so
  // "in7" stays.
  input.host().states["nodeid"] = Variant(std::string("in1"));
  input.start();
  input.step();
  EXPECT_EQ(input.output<std::int32_t>("value"), 3);
}

} // namespace
} // namespace opcuaserver
} // namespace units
} // namespace kavrik
