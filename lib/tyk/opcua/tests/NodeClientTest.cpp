// The server against node-opcua-client, driven through the Node driver.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <map>
#include <memory>
#include <vector>

#include "NodeDriver.h"
#include "PeerProcess.h"
#include "tyk/opcua/Server.h"

namespace tyk::opcua {
namespace {

using test::jsonField;
using test::NodeDriver;

// A server with the device's sixteen nodes: in1..in8 read and write, out1..out8 read only.
class NodeClientTest : public ::testing::Test {
protected:
  void SetUp() override {
    ServerConfig config;
    config.port = 0;
    config.bindAddress = "127.0.0.1";
    config.applicationUri = "urn:tyk:test";
    config.applicationName = "Test Server";
    config.logger = [this](LogLevel, LogCategory, const std::string& text) { logLines.push_back(text); };
    server = std::make_unique<Server>(config);
    for (const char* prefix : {"in", "out"}) {
      for (int i = 1; i <= 8; ++i) {
        std::string name = prefix + std::to_string(i);
        DataSourceVariable v;
        v.nodeId = NodeId::string(1, name);
        v.browseName = QualifiedName{1, name};
        v.displayName = LocalizedText{"en-US", name};
        v.accessLevel = prefix[0] == 'i' ? access::Read | access::Write : access::Read;
        v.context = this;
        v.read = [](void* context, const NodeId& id) {
          return DataValue(Variant::int32(static_cast<NodeClientTest*>(context)->values[id.text]));
        };
        v.write = [](void* context, const NodeId& id, const DataValue& value) {
          static_cast<NodeClientTest*>(context)->values[id.text] =
              std::get<int32_t>(value.value.values.at(0));
          return status::Good;
        };
        ASSERT_EQ(server->addDataSourceVariable(v), status::Good);
      }
    }
    ASSERT_EQ(server->startup(), status::Good);
    url = "opc.tcp://127.0.0.1:" + std::to_string(server->port());
    driver = std::make_unique<NodeDriver>(::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A machine where npm could not fetch the client reports the test as skipped, with the reason.
    if (driver->problem().find("is not installed") != std::string::npos) {
      GTEST_SKIP() << driver->problem();
    }
    ASSERT_EQ(driver->problem(), "");
  }

  std::string run(const std::string& line, int timeoutMs = 60000) {
    std::string reply = driver->command(line, server.get(), timeoutMs);
    EXPECT_EQ(jsonField(reply, "ok"), "true") << line << " -> " << reply;
    return reply;
  }

  // The server's URL; with TYK_OPCUA_CAPTURE set to a file prefix, a proxy's before it that
  // writes the client's bytes there, the fuzz target's seeds.
  std::string clientUrl() {
    if (const char* capture = std::getenv("TYK_OPCUA_CAPTURE"))
      return "opc.tcp://127.0.0.1:" +
             jsonField(run("proxy " + std::to_string(server->port()) + " " + capture), "port");
    return url;
  }

  bool logged(const std::string& text) const {
    for (const auto& line : logLines)
      if (line.find(text) != std::string::npos)
        return true;
    return false;
  }

  // Declared first, so that they outlive the server, whose last lines and callbacks reach them.
  std::map<std::string, int32_t> values;
  std::vector<std::string> logLines;
  std::unique_ptr<Server> server;
  std::unique_ptr<NodeDriver> driver;
  std::string url;
};

TEST_F(NodeClientTest, BrowsesReadsWritesAndKeepsItsChannelAlive) {
  std::string target = clientUrl();
  // A 6 s token lifetime: the client renews at 75 % and reads i=2259 to keep the session.
  run("connect " + target + " 6000");
  EXPECT_TRUE(logged("Connection 1 | opened from 127.0.0.1"));
  std::string objects = run("browse i=85");
  EXPECT_EQ(jsonField(objects, "status"), "Good");
  for (const char* node :
       {"\"nodeId\":\"ns=0;i=2253\"", "\"nodeId\":\"ns=1;s=in1\"", "\"nodeId\":\"ns=1;s=out8\""})
    EXPECT_NE(objects.find(node), std::string::npos) << node << " in " << objects;
  EXPECT_LT(objects.find("ns=1;s=in1"), objects.find("ns=1;s=in2")) << "in the order added";

  values["out3"] = 1234;
  std::string out3 = run("read ns=1;s=out3");
  EXPECT_EQ(jsonField(out3, "value"), "1234");
  EXPECT_EQ(jsonField(out3, "dataType"), "Int32");
  EXPECT_EQ(jsonField(run("read i=2259"), "value"), "0");
  EXPECT_EQ(jsonField(run("read i=2255"), "status"), "Good");

  EXPECT_EQ(jsonField(run("write ns=1;s=in4 Int32 -77"), "status"), "Good");
  EXPECT_EQ(values["in4"], -77);
  EXPECT_EQ(jsonField(run("write ns=1;s=out1 Int32 5"), "status"), "BadNotWritable");
  EXPECT_EQ(jsonField(run("write ns=1;s=in1 Double 1.5"), "status"), "BadTypeMismatch");
  EXPECT_EQ(values.count("out1") ? values["out1"] : 0, 0);

  std::string waited = run("wait 20000", 40000);
  EXPECT_GE(std::atoi(jsonField(waited, "renewals").c_str()), 3) << waited;
  values["out3"] = 99;
  EXPECT_EQ(jsonField(run("read ns=1;s=out3"), "value"), "99");
  EXPECT_EQ(server->sessionCount(), 1u);
  run("close");
  EXPECT_EQ(server->sessionCount(), 0u);
}

TEST_F(NodeClientTest, FindsTheServerAndItsEndpoint) {
  std::string servers = run("findServers " + url);
  EXPECT_EQ(jsonField(servers, "applicationUri"), "urn:tyk:test");
  EXPECT_NE(servers.find(url), std::string::npos) << servers;
  std::string endpoints = run("getEndpoints " + url);
  EXPECT_EQ(jsonField(endpoints, "endpointUrl"), url);
  EXPECT_EQ(jsonField(endpoints, "securityPolicyUri"), "http://opcfoundation.org/UA/SecurityPolicy#None");
}

// Counts the numbers in a JSON array field ("name":[1,2,3]).
size_t arrayLength(const std::string& json, const std::string& key) {
  size_t at = json.find("\"" + key + "\":[");
  if (at == std::string::npos)
    return 0;
  size_t end = json.find(']', at);
  std::string items = json.substr(at + key.size() + 4, end - at - key.size() - 4);
  return items.empty() ? 0 : 1 + static_cast<size_t>(std::count(items.begin(), items.end(), ','));
}

TEST_F(NodeClientTest, SubscribesAndReceivesDataChangesFromBothSides) {
  run("connect " + clientUrl());
  std::string nodes;
  for (int i = 1; i <= 8; ++i)
    nodes += " ns=1;s=out" + std::to_string(i);
  std::string subscribed = run("subscribe 50" + nodes + " ns=1;s=in1 ns=1;s=in3 i=2258 i=2259");
  EXPECT_EQ(jsonField(subscribed, "publishingInterval"), "50");
  EXPECT_EQ(subscribed.find("Bad"), std::string::npos) << subscribed;
  // The first values, then every value the variables take, reach the client.
  EXPECT_EQ(jsonField(run("waitValue ns=1;s=out8 0 30000", 60000), "found"), "true");
  for (int i = 1; i <= 8; ++i) {
    std::string node = "out" + std::to_string(i);
    values[node] = 100 + i;
    std::string got = run("waitValue ns=1;s=" + node + " " + std::to_string(100 + i) + " 30000", 60000);
    EXPECT_EQ(jsonField(got, "found"), "true") << got;
  }
  // A client's write reaches the variable and the monitored item of the node written.
  EXPECT_EQ(jsonField(run("write ns=1;s=in3 Int32 42"), "status"), "Good");
  EXPECT_EQ(values["in3"], 42);
  EXPECT_EQ(jsonField(run("waitValue ns=1;s=in3 42 30000", 60000), "found"), "true");
  std::string items = run("getMonitoredItems");
  EXPECT_EQ(arrayLength(items, "serverHandles"), 12u) << items;
  EXPECT_EQ(arrayLength(items, "clientHandles"), 12u) << items;
  EXPECT_EQ(jsonField(run("modifySubscription 200"), "publishingInterval"), "200");
  values["out2"] = -7;
  EXPECT_EQ(jsonField(run("waitValue ns=1;s=out2 -7 30000", 60000), "found"), "true");
  std::string state = run("translate i=84 /Objects/Server.ServerStatus.State");
  EXPECT_EQ(jsonField(state, "status"), "Good") << state;
  EXPECT_NE(state.find("ns=0;i=2259"), std::string::npos) << state;
  EXPECT_NE(run("register ns=1;s=in1").find("ns=1;s=in1"), std::string::npos);
  EXPECT_EQ(jsonField(run("read i=11705"), "value"), "1000");
  run("deleteSubscription");
  run("close");
  EXPECT_EQ(server->sessionCount(), 0u);
}

TEST_F(NodeClientTest, IsServedWhileSilentSecureChannelsHoldEverySlot) {
  // Sixteen secure channels asked for an hour and then left silent: the server closes the oldest
  // of them for the client, well before any of their timers would.
  test::PeerProcess silent({"python3", std::string(TYK_OPCUA_TEST_DIR) + "/hostile_peer.py",
                            std::to_string(server->port()), "silent_channels"});
  ASSERT_EQ(silent.problem(), "");
  std::string ready = silent.readLine(server.get(), 60000);
  ASSERT_EQ(jsonField(ready, "channels"), "16") << ready;
  run("connect " + url, 20000);
  values["out2"] = 42;
  EXPECT_EQ(jsonField(run("read ns=1;s=out2", 20000), "value"), "42");
  EXPECT_EQ(server->sessionCount(), 1u);
  std::string report = silent.command("report", server.get());
  EXPECT_EQ(jsonField(report, "closed"), "0") << report;
  run("close");
}

TEST_F(NodeClientTest, IsServedAfterLockOutAttempts) {
  test::PeerProcess peer({"python3", std::string(TYK_OPCUA_TEST_DIR) + "/hostile_peer.py",
                          std::to_string(server->port()), "lockouts"});
  ASSERT_EQ(peer.problem(), "");
  std::string reply = peer.readLine(server.get(), 120000);
  // One client's connection gets no more than its share of the sessions.
  EXPECT_EQ(jsonField(reply, "created"), "4") << reply;
  EXPECT_EQ(jsonField(reply, "result"), "session") << reply;
  run("connect " + url);
  run("subscribe 50 ns=1;s=out1");
  values["out1"] = 5;
  EXPECT_EQ(jsonField(run("waitValue ns=1;s=out1 5 30000", 60000), "found"), "true");
  run("close");
}

// node-opcua-client asks one connection for sixteen sessions of ten minutes and exits without
// closing them: it got every free one, and no other client got a session while they lasted.
TEST_F(NodeClientTest, AClientThatTookSessionsAndLeftLocksNobodyOut) {
  {
    NodeDriver hog("AClientThatTookSessionsAndLeftLocksNobodyOut-hog");
    ASSERT_EQ(hog.problem(), "");
    std::string took = hog.command("sessions " + url + " 16 600000", server.get());
    EXPECT_EQ(jsonField(took, "created"), "4") << took;
    EXPECT_NE(took.find("BadTooManySessions"), std::string::npos) << took;
    EXPECT_EQ(jsonField(took, "timeout"), "300000") << "the longest timeout granted";
    EXPECT_TRUE(logged("Session refused: 4 sessions on the connection of client 127.0.0.1 already"));
  } // the process exits, its sessions left open
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (server->connectionCount() > 0 && std::chrono::steady_clock::now() < deadline)
    server->iterate(true);
  EXPECT_EQ(server->sessionCount(), 4u) << "they wait a while for their client";
  run("connect " + url);
  values["out1"] = 17;
  EXPECT_EQ(jsonField(run("read ns=1;s=out1"), "value"), "17");
  EXPECT_TRUE(logged("ended: its connection had closed, and a new session needed its place"));
  run("close");
}

// A client whose connection breaks connects again and activates its session on the new channel.
TEST_F(NodeClientTest, ActivatesItsSessionAgainAfterABrokenConnection) {
  std::string through =
      "opc.tcp://127.0.0.1:" + jsonField(run("proxy " + std::to_string(server->port()) + " -"), "port");
  run("connect " + through + " 0 resilient");
  values["out2"] = 5;
  EXPECT_EQ(jsonField(run("read ns=1;s=out2"), "value"), "5");
  EXPECT_EQ(jsonField(run("proxyDrop"), "dropped"), "2");
  std::string back = run("waitReconnected 30000", 60000);
  EXPECT_EQ(jsonField(back, "reconnected"), "true") << back;
  EXPECT_TRUE(logged("activated again on a new channel"));
  EXPECT_EQ(server->sessionCount(), 1u) << "the same session, not a new one";
  values["out2"] = 6;
  EXPECT_EQ(jsonField(run("read ns=1;s=out2"), "value"), "6");
  run("close");
}

} // namespace
} // namespace tyk::opcua
