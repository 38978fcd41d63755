// When a gateway counts as lost: the missed deadlines of both gateway devices, loaded from their
// plug-ins, against the Python gateway stub.
#include <ostream>
#include <string>

#include "GatewayStub.h"

namespace gatewaytest {
namespace {

struct GatewayCase {
  const char* name;
  const char* library;
  const char* typeId;
  const char* statusPath;   // what the on-demand status request (role 1002) asks for
  const char* answeredLine; // the log line of its reply in time
};

void PrintTo(const GatewayCase& c, std::ostream* out) { *out << c.name; }

class DeadlineMissesTest : public GatewayDeviceFixture, public ::testing::WithParamInterface<GatewayCase> {
protected:
  void SetUp() override { load(GetParam().library, GetParam().typeId); }

  /// One on-demand status request; true once its failure was logged. The device is not started:
  /// a started device polls several paths at once, which would leave the order of the replies to
  /// the network.
  bool missOne(GatewayStub& stub) {
    exec(1002);
    return !waitForLog(QStringLiteral("http://%1/%2 : ").arg(stub.address(), GetParam().statusPath), 8000)
                .isNull();
  }
  /// The lines so far that report the gateway lost. The line follows the failure that caused it
  /// at once, so that it is here as soon as that failure was seen.
  int lostLines() {
    logLines << messages(1000);
    return logLines.filter(QStringLiteral("the gateway is lost")).size();
  }
};

TEST_P(DeadlineMissesTest, TheThirdMissInARowReportsTheGatewayLostOnce) {
  GatewayStub stub;
  setAddress(stub.address());
  stub.set("GET", GetParam().statusPath, "silent");
  ASSERT_TRUE(missOne(stub));
  ASSERT_TRUE(missOne(stub));
  EXPECT_EQ(lostLines(), 0) << "after two misses";

  // A reply in time starts the count again.
  stub.set("GET", GetParam().statusPath, "json", "{\"result\": \"OK\"}");
  exec(1002);
  ASSERT_FALSE(waitForLog(GetParam().answeredLine).isNull());
  stub.set("GET", GetParam().statusPath, "silent");
  ASSERT_TRUE(missOne(stub));
  ASSERT_TRUE(missOne(stub));
  EXPECT_EQ(lostLines(), 0) << "two misses after a reply in time";
  EXPECT_EQ(host.disconnectedCount(), 0);

  ASSERT_TRUE(missOne(stub));
  EXPECT_EQ(lostLines(), 1) << "the third miss in a row";
  const QString lost = logLines.filter(QStringLiteral("the gateway is lost")).value(0);
  const QString expected =
      QStringLiteral(" | %1 missed the deadline of 3 requests in a row: the gateway is lost")
          .arg(stub.address());
  EXPECT_TRUE(lost.endsWith(expected)) << lost.toStdString();
  EXPECT_EQ(host.disconnectedCount(), 1);

  ASSERT_TRUE(missOne(stub));
  EXPECT_EQ(lostLines(), 1) << "a lost gateway is reported once";
  EXPECT_EQ(host.disconnectedCount(), 1);
}

const GatewayCase gatewayCases[] = {
    {"Cobotta", "dev_cobotta_sim", "TYK GmbH Cobotta", "cobotta/Status", "Status data: "},
    {"Factory", "dev_factory_sim", "TYK GmbH Factory", "v1/robotstate", "Robotstate data: "},
};

INSTANTIATE_TEST_SUITE_P(GatewayDevices, DeadlineMissesTest, ::testing::ValuesIn(gatewayCases),
                         [](const ::testing::TestParamInfo<GatewayCase>& info) {
                           return std::string(info.param.name);
                         });

} // namespace
} // namespace gatewaytest
