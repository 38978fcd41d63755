// The server against node-opcua-client, driven through the Node driver.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <vector>

#include "NodeDriver.h"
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
  // With TYK_OPCUA_CAPTURE set to a file prefix, the client's bytes are written there (through
  // the driver's proxy) for the fuzz target's seeds.
  std::string target = url;
  if (const char* capture = std::getenv("TYK_OPCUA_CAPTURE"))
    target = "opc.tcp://127.0.0.1:" +
             jsonField(run("proxy " + std::to_string(server->port()) + " " + capture), "port");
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

} // namespace
} // namespace tyk::opcua
