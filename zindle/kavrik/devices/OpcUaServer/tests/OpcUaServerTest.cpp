// The OPC UA server device on the device test host, reached by node-opcua-client on 127.0.0.1.
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <thread>

#include <QCoreApplication>
#include <QHostInfo>
#include <QNetworkInterface>
#include <QProcess>
#include <QRegularExpression>
#include <QTcpSocket>
#include <gtest/gtest.h>

#include "OpcUaServerFixture.h"
#include "plugin/simulation/SimulationDirectExecRole.h"
#include "tyk/core/StringList.h"

namespace opcuatest {
namespace {

// The running test's name as GoogleTest knows it. For a value-parameterized test it carries the
// case too, as in "IsAnnouncedInTheDiscoveryUrl/Loopback". current_test_info() is null outside a
// running test, so call this from a test body only.
std::string testName() { return ::testing::UnitTest::GetInstance()->current_test_info()->name(); }

/// The client, or the test is skipped where npm could not install it.
#define START_CLIENT(client)                                                                                 \
  Client client(testName());                                                                                 \
  if (client.problem().find("is not installed") != std::string::npos) {                                      \
    GTEST_SKIP() << client.problem();                                                                        \
  }                                                                                                          \
  ASSERT_EQ(client.problem(), "")

// Sends one command and checks that the reply's "ok" is "true". A failed check is recorded but
// does not end the test: the ASSERT macros need a function returning void, and this one hands the
// reply on. Commands that are meant to fail go through client.run() instead.
std::string ok(Client& client, const std::string& line, int timeoutMs = 60000) {
  const std::string reply = client.run(line, timeoutMs);
  EXPECT_EQ(Client::field(reply, "ok"), "true") << line << " -> " << reply;
  return reply;
}

// A write the server refuses is still a completed command: its reply has "ok" true and carries the
// refusal in "status". That is why the expected "BadNotWritable" and "BadTypeMismatch" can pass
// through ok().
std::string status(Client& client, const std::string& line) {
  return Client::field(ok(client, line), "status");
}
// Reads a node of namespace 1 by its string id, with no attribute number after it. The value comes
// back as text, so callers compare with "42" and not 42.
std::string value(Client& client, const std::string& node) {
  return Client::field(ok(client, "read ns=1;s=" + node), "value");
}

class OpcUaServerTest : public ::testing::Test {
protected:
  void SetUp() override { ensureApplication(); }
};

// The type name has to match exactly: a trailing space, lower case, a unit's type name and an
// empty name each give a null device.
TEST_F(OpcUaServerTest, ThePluginServesOnlyItsDeviceType) {
  devicetest::DevicePlugin plugin("dev_opcuaserver_sim");
  EXPECT_STREQ(plugin.interface().info().vendor(), "TYK GmbH");
  EXPECT_STREQ(plugin.interface().info().name(), "OpcUaServer");
  HostStub host;
  plugin::simulation::DeviceDelegate delegate(&host);
  EXPECT_TRUE(plugin.load("TYK GmbH OPC UA Server", delegate));
  for (const char* other :
       {"TYK GmbH OPC UA Server ", "tyk gmbh opc ua server", "TYK GmbH OPC UA Server Input", ""}) {
    EXPECT_FALSE(plugin.load(other, delegate)) << other;
  }
}

/// The lines `ip` gives: every interface in the system's order, each with its addresses.
QStringList interfaceLinesOfIp() {
  // Both programs are started before either is waited for, so they run at the same time. An empty
  // list, when one of them cannot be run or takes longer than 5 s, makes the caller skip its test.
  QProcess links, addresses;
  links.start("ip", {"-o", "link"});
  addresses.start("ip", {"-o", "addr"});
  if (!links.waitForFinished(5000) || !addresses.waitForFinished(5000)) {
    return {};
  }
  QStringList out;
  const QStringList addressLines = QString::fromUtf8(addresses.readAllStandardOutput()).split('\n');
  for (const QString& link :
       QString::fromUtf8(links.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts)) {
    // With -o each link is one line, such as "2: eth0@if5: <...>". The part between the first two
    // colons is " eth0@if5"; trimming and cutting at the '@' leave "eth0", the form in which the
    // address lines name it.
    const QString name = link.section(':', 1, 1).trimmed().section('@', 0, 0);
    QString line = name;
    for (const QString& entry : addressLines) {
      const QStringList fields = entry.simplified().split(' ');
      if (fields.size() > 3 && fields[1] == name && (fields[2] == "inet" || fields[2] == "inet6")) {
        line += ' ' + fields[3].section('/', 0, 0);
      }
    }
    // Appended even when no address matched, so an interface without addresses is expected as its
    // bare name.
    out.append(line);
  }
  return out;
}

TEST_F(OpcUaServerTest, ItsFirstMessagesListTheNetworkInterfaces) {
  const QStringList expected = interfaceLinesOfIp();
  if (expected.isEmpty()) {
    GTEST_SKIP() << "ip (iproute2) is not available";
  }
  // The device is not opened here: the interface lines have to be in the list before any server
  // runs.
  ServerDevice server;
  QStringList lines = server.fetch();
  // Qt names a link-local address with its scope; ip does not.
  for (QString& line : lines) {
    // Cuts from the '%' up to the next space, so "fe80::1%eth0 " becomes "fe80::1 " and addresses
    // later in the line stay.
    line.remove(QRegularExpression("%[^ ]+"));
  }
  EXPECT_EQ(lines, expected);
  // Checks the expected side itself, so that a misread output of ip does not pass for a list of
  // interfaces.
  EXPECT_TRUE(expected.first().startsWith("lo 127.0.0.1")) << expected.first();
}

TEST_F(OpcUaServerTest, OpenServesSixteenIntegerNodesUnderObjects) {
  ServerDevice server;
  ASSERT_TRUE(server.open());
  EXPECT_EQ(server.state("running").toBool(), true);
  EXPECT_EQ(server.host.disconnectedCount(), 0);
  ASSERT_GT(server.port(), 0) << server.lines().join("\n");
  START_CLIENT(client);
  ok(client, "connect " + server.url());
  // The line is waited for because the client can have its reply before the device's message has
  // reached the list.
  EXPECT_TRUE(waitFor([&] { return server.lines().filter("opened from 127.0.0.1").size() == 1; }))
      << "the client's address is in the messages";

  const std::string objects = ok(client, "browse i=85");
  EXPECT_NE(objects.find("\"nodeId\":\"ns=0;i=2253\""), std::string::npos) << objects;
  // Position of the previous node's entry in the browse reply. It has to grow from in1 to in8 and
  // on through out1 to out8, which proves the order as well as the presence.
  std::size_t last = 0;
  for (const char* prefix : {"in", "out"}) {
    for (int i = 1; i <= 8; ++i) {
      const std::string name = prefix + std::to_string(i);
      // The whole entry is compared as text, so the order of the reply's fields matters too. The
      // closing quote after the name keeps one node's name from matching as the start of a longer
      // one.
      const std::string entry = "{\"nodeId\":\"ns=1;s=" + name + "\",\"browseName\":\"1:" + name +
                                "\",\"displayName\":\"" + name +
                                "\",\"nodeClass\":2,\"referenceTypeId\":\"ns=0;i=35\",\"isForward\":true,"
                                "\"typeDefinition\":\"ns=0;i=63\"}";
      const std::size_t at = objects.find(entry);
      // Fatal, because npos is the largest size_t: it would pass the order check below and then,
      // kept in last, fail it for the nodes that follow.
      ASSERT_NE(at, std::string::npos) << entry << " in " << objects;
      EXPECT_GT(at, last) << name << " in the order added";
      last = at;
      // A number after the node id picks an attribute other than the value. For this one the
      // inputs answer 3 and the outputs 1; outputs are also the nodes that refuse client writes.
      EXPECT_EQ(Client::field(ok(client, "read ns=1;s=" + name + " 17"), "value"),
                prefix[0] == 'i' ? "3" : "1");
      EXPECT_EQ(Client::field(ok(client, "read ns=1;s=" + name + " 14"), "value"), "ns=0;i=6");
      const std::string description = Client::field(ok(client, "read ns=1;s=" + name + " 5"), "value");
      // The description comes back as a structure with locale and text, so both are searched for
      // inside the field instead of comparing it whole.
      EXPECT_NE(description.find("en-US"), std::string::npos) << description;
      EXPECT_NE(description.find(name), std::string::npos) << description;
    }
  }
  const std::string servers = ok(client, "findServers " + server.url());
  EXPECT_EQ(Client::field(servers, "applicationUri"), "Rovalo View OPC UA Server");
  ok(client, "close");
}

TEST_F(OpcUaServerTest, ClientWritesReachTheInputsAndReadsShowTheOutputs) {
  ServerDevice server;
  ASSERT_TRUE(server.open());
  START_CLIENT(client);
  ok(client, "connect " + server.url());

  EXPECT_EQ(status(client, "write ns=1;s=in3 Int32 42"), "Good");
  // "Write" is the second of the two lines a client's write leaves, so once it is seen the value
  // line before it can be looked up without another wait.
  ASSERT_TRUE(waitFor([&] { return server.saw("Write"); }));
  const QStringList& lines = server.lines();
  const int written = lines.indexOf("Node written in3 with value 42");
  ASSERT_GE(written, 0) << lines.join("\n");
  EXPECT_EQ(lines.value(written + 1), "Write");
  // A client's value is held by the device until the next read() step; without that step the
  // host's input keeps its old value.
  EXPECT_NE(server.input("in3").toInt(), 42) << "only the next read brings it in";
  server.read();
  EXPECT_EQ(server.input("in3").get<std::int32_t>(), 42);
  EXPECT_EQ(server.input("in4").get<std::int32_t>(), 0);

  EXPECT_EQ(value(client, "in3"), "42");
  EXPECT_TRUE(waitFor([&] { return server.saw("Node read in3 with value 42"); }));
  // The other direction: the host's output reaches the node only when write() runs, so the client
  // is asked after it.
  server.setOutput("out2", Variant(5));
  server.write();
  EXPECT_EQ(value(client, "out2"), "5");
  EXPECT_TRUE(waitFor([&] { return server.saw("Node read out2 with value 5"); }));

  // "numMessages" counts the lines waiting; fetching empties the list.
  EXPECT_EQ(value(client, "in1"), "0");
  ASSERT_TRUE(waitFor([&] { return server.state("numMessages").toInt() > 0; }));
  // The wait above ends at the first count over zero. Handling the remaining events lets the count
  // catch up with the list before the two are compared.
  QCoreApplication::processEvents();
  const int waiting = server.state("numMessages").toInt();
  EXPECT_EQ(server.fetch().size(), waiting);
  EXPECT_TRUE(server.fetch().isEmpty());
  // Any role fetches the list, a typed one or a plain number.
  EXPECT_EQ(value(client, "in2"), "0");
  ASSERT_TRUE(waitFor([&] { return server.state("numMessages").toInt() > 0; }));
  QCoreApplication::processEvents();
  // Calls the device directly with a typed role and an argument that must have no effect on the
  // result.
  const Variant typed = server.device->simulationDirectExec(Variant(SimulationDirectExecRole(1001)),
                                                            Variant(std::string("ignored")));
  // The count is read after the list was fetched, with no events handled in between, so it has to
  // be the one reported before the fetch.
  EXPECT_EQ(typed.toStringList().size(), server.state("numMessages").toInt());
  EXPECT_TRUE(server.device->simulationDirectExec(Variant(7), Variant()).toStringList().isEmpty());
  ok(client, "close");
}

TEST_F(OpcUaServerTest, OutputNodesRefuseWritesAndKeepTheirValue) {
  ServerDevice server;
  ASSERT_TRUE(server.open());
  START_CLIENT(client);
  ok(client, "connect " + server.url());
  EXPECT_EQ(status(client, "write ns=1;s=out1 Int32 5"), "BadNotWritable");
  EXPECT_EQ(value(client, "out1"), "0");

  server.setOutput("out5", Variant(77));
  server.write();
  EXPECT_EQ(value(client, "out5"), "77");
  // Steps without a new output value must leave the node at 77 and not fall back to 0.
  for (int step = 0; step < 3; ++step) {
    server.write();
    EXPECT_EQ(value(client, "out5"), "77") << "after step " << step;
  }
  EXPECT_EQ(status(client, "write ns=1;s=out5 Int32 1"), "BadNotWritable");
  EXPECT_EQ(value(client, "out5"), "77");
  // Refused writes leave no "Node written" line, so the messages list only values that were taken.
  EXPECT_EQ(server.lines().filter("Node written out").size(), 0);
  ok(client, "close");
}

// One value of a type other than Int32. The name becomes the test's suffix, so it must be unique
// and made of letters, digits or underscores; type and value are pasted into the client's write
// command.
struct BadWrite {
  const char* name;
  const char* type;
  const char* value;
};

class OpcUaServerBadWriteTest : public OpcUaServerTest, public ::testing::WithParamInterface<BadWrite> {};

TEST_P(OpcUaServerBadWriteTest, IsRefusedAsTypeMismatchAndChangesNothing) {
  ServerDevice server;
  ASSERT_TRUE(server.open());
  START_CLIENT(client);
  ok(client, "connect " + server.url());
  // A good value goes in first: were the bad write to change or clear the node, the 7 expected
  // below would be gone.
  EXPECT_EQ(status(client, "write ns=1;s=in1 Int32 7"), "Good");
  EXPECT_EQ(status(client, std::string("write ns=1;s=in1 ") + GetParam().type + " " + GetParam().value),
            "BadTypeMismatch");
  EXPECT_EQ(value(client, "in1"), "7");
  // The read came after the refused write, so its line marks the point by which a line of that
  // write would have been listed too. Counting "Node written" earlier could miss it.
  ASSERT_TRUE(waitFor([&] { return server.saw("Node read in1 with value 7"); }));
  EXPECT_EQ(server.lines().filter("Node written").size(), 1) << server.lines().join("\n");
  server.read();
  EXPECT_EQ(server.input("in1").get<std::int32_t>(), 7);
  ok(client, "close");
}

// The string "42" is among the cases because it could be parsed as a number: the node goes by the
// type sent and converts nothing.
INSTANTIATE_TEST_SUITE_P(Values, OpcUaServerBadWriteTest,
                         ::testing::Values(BadWrite{"Double", "Double", "1.5"},
                                           BadWrite{"Int32Array", "Int32Array", "1,2,3"},
                                           BadWrite{"String", "String", "42"}),
                         [](const ::testing::TestParamInfo<BadWrite>& info) { return info.param.name; });

// The second open is answered with another connected notice, hence a count of 2, while the single
// "Listening on port" line and the unchanged port show that the first server goes on serving.
TEST_F(OpcUaServerTest, OpenWhileRunningReportsConnectedAgainWithoutASecondServer) {
  ServerDevice server;
  ASSERT_TRUE(server.open());
  const int port = server.port();
  ASSERT_TRUE(server.open());
  EXPECT_EQ(server.host.connectedCount(), 2);
  EXPECT_EQ(server.state("running").toBool(), true);
  EXPECT_EQ(server.lines().filter("Listening on port").size(), 1);
  EXPECT_EQ(server.port(), port);
  START_CLIENT(client);
  ok(client, "connect " + server.url());
  EXPECT_EQ(status(client, "write ns=1;s=in8 Int32 -3"), "Good");
  // No wait is needed here: by the time the client has its "Good", the value is stored for the
  // next read().
  server.read();
  EXPECT_EQ(server.input("in8").get<std::int32_t>(), -3);
  ok(client, "close");
}

bool refuses(int port) {
  QTcpSocket socket;
  socket.connectToHost(QHostAddress::LocalHost, static_cast<quint16>(port));
  return !socket.waitForConnected(2000);
}

TEST_F(OpcUaServerTest, CloseEndsTheServerAndReportsTheStop) {
  ServerDevice server;
  ASSERT_TRUE(server.open());
  const int port = server.port();
  // Shows that the port took connections before the close; without this the refusal afterwards
  // would prove nothing.
  ASSERT_FALSE(refuses(port));
  ASSERT_TRUE(server.close());
  EXPECT_EQ(server.state("running").toBool(), false);
  EXPECT_TRUE(refuses(port));
  EXPECT_EQ(server.host.disconnectedCount(), 1);
}

TEST_F(OpcUaServerTest, OpenRightAfterCloseStartsANewServerAfterTheOldOneStopped) {
  ServerDevice server;
  ASSERT_TRUE(server.open());
  START_CLIENT(client);
  ok(client, "connect " + server.url());
  EXPECT_EQ(status(client, "write ns=1;s=in2 Int32 9"), "Good");
  // Drops the notices of the first open, so that the list taken below holds only those of the
  // close and open that follow.
  server.host.takeNotices();
  // Close and open are called on the device back to back, without waiting for the stop to be
  // reported. The new server must still come up after the old one, which the order Disconnected,
  // Connected shows.
  server.device->close();
  server.device->open();
  // The count of 2 includes the first open of this test.
  ASSERT_TRUE(waitFor([&] { return server.host.connectedCount() == 2; }));
  const auto notices = server.host.takeNotices();
  ASSERT_EQ(notices.size(), 2u);
  EXPECT_EQ(notices[0].kind, HostStub::Notice::Disconnected);
  EXPECT_EQ(notices[1].kind, HostStub::Notice::Connected);
  EXPECT_EQ(server.state("running").toBool(), true);
  EXPECT_EQ(server.lines().filter("Listening on port").size(), 2);
  // The first client's session belonged to the server that is gone, so a new client looks at the
  // new one.
  START_CLIENT(second);
  ok(second, "connect " + server.url());
  EXPECT_EQ(value(second, "in2"), "0") << "every open that starts a server empties the values";
  ok(second, "close");
}

TEST_F(OpcUaServerTest, APortInUseIsReportedAndLeavesTheDeviceDisconnected) {
  QProcess holder;
  // A separate process takes a port and prints its number, so the device meets an address that is
  // really in use.
  holder.start("/usr/bin/python3", {OPCUA_PORT_HOLDER});
  ASSERT_TRUE(holder.waitForReadyRead(10000));
  const int port = QString::fromUtf8(holder.readLine()).trimmed().toInt();
  ASSERT_GT(port, 0);

  ServerDevice server;
  server.setConfig("portName", Variant(port));
  const auto began = std::chrono::steady_clock::now();
  // Called on the device itself, since this open must fail: the failure arrives as a disconnected
  // notice without a connected one before it.
  server.device->open();
  ASSERT_TRUE(waitFor([&] { return server.host.disconnectedCount() == 1; }));
  EXPECT_LT(std::chrono::steady_clock::now() - began, std::chrono::seconds(5));
  EXPECT_EQ(server.host.connectedCount(), 0);
  EXPECT_EQ(server.state("running").toBool(), false);
  const QStringList bindErrors =
      server.lines().filter("Cannot listen on 127.0.0.1 port " + QString::number(port));
  EXPECT_EQ(bindErrors.size(), 1) << server.lines().join("\n");
  EXPECT_EQ(server.lines().filter("Listening on port").size(), 0);
  // Closing its input tells the holder to end; the wait keeps it from outliving the test.
  holder.closeWriteChannel();
  holder.waitForFinished(5000);
}

TEST_F(OpcUaServerTest, OnlyAllowedClientsGetIn) {
  ServerDevice server;
  tyk::core::StringList allowed;
  allowed.append("10.9.9.9");
  server.setConfig("allowedClients", Variant(allowed));
  ASSERT_TRUE(server.open());
  START_CLIENT(client);
  EXPECT_NE(Client::field(client.run("connect " + server.url()), "ok"), "true");
  EXPECT_TRUE(waitFor([&] {
    return !server.lines().filter("Connection refused from 127.0.0.1: not an allowed client").isEmpty();
  }));
}

// The setting reaches the server: one client's sessions beyond it are refused, and the log says why.
TEST_F(OpcUaServerTest, SessionsPerClientLimitsOneClientsSessions) {
  ServerDevice server;
  server.setConfig("sessionsPerClient", Variant(2));
  ASSERT_TRUE(server.open());
  START_CLIENT(client);
  // Asks for five sessions with a limit of two: two are created and the rest fail with
  // BadTooManySessions.
  const std::string took = client.run("sessions " + server.url() + " 5 60000");
  EXPECT_EQ(Client::field(took, "created"), "2") << took;
  EXPECT_NE(took.find("BadTooManySessions"), std::string::npos) << took;
  EXPECT_TRUE(waitFor([&] {
    return !server.lines()
                .filter(
                    "Session refused: 2 sessions on the connection of client 127.0.0.1 already (at most 2 "
                    "per connection)")
                .isEmpty();
  })) << server.lines().join("\n").toStdString();
}

// A setting of "discoveryUrl" and the host the server must announce for it. The host is a function
// so that it is looked up while the test runs and not when the cases are registered.
struct HostCase {
  const char* name;
  const char* discoveryUrl;
  std::function<QString()> host; ///< the announced host; empty: the machine's name
  bool warns;
};

// The first IPv4 address of eth0. Without such an interface or address the result is empty, which
// the test below replaces with the machine's name.
QString eth0OrHostName() {
  for (const QNetworkAddressEntry& entry : QNetworkInterface::interfaceFromName("eth0").addressEntries()) {
    if (entry.ip().protocol() == QAbstractSocket::IPv4Protocol) {
      return entry.ip().toString();
    }
  }
  return QString();
}

class OpcUaServerHostTest : public OpcUaServerTest, public ::testing::WithParamInterface<HostCase> {};

TEST_P(OpcUaServerHostTest, IsAnnouncedInTheDiscoveryUrl) {
  ServerDevice server;
  server.setConfig("discoveryUrl", Variant(std::string(GetParam().discoveryUrl)));
  ASSERT_TRUE(server.open());
  QString host = GetParam().host();
  if (host.isEmpty()) {
    host = QHostInfo::localHostName();
  }
  // The library's FindServers and GetEndpoints answer with the URL the client asked for; the URL
  // the server announces of itself is in its start-up line.
  const QString url = QString("opc.tcp://%1:%2").arg(host).arg(server.port());
  EXPECT_TRUE(server.saw("Listening on " + url)) << url << " in " << server.lines().join("\n");
  START_CLIENT(client);
  const std::string servers = ok(client, "findServers " + server.url());
  EXPECT_EQ(Client::field(servers, "applicationUri"), "Rovalo View OPC UA Server");
  // A setting that cannot be used as a host gives exactly one warning and falls back to the
  // machine's name; a usable one gives none.
  EXPECT_EQ(server.lines().filter("Discovery URL").size(), GetParam().warns ? 1 : 0)
      << server.lines().join("\n");
  for (const QString& line : server.lines()) {
    // Holds for every line in the list, which matters most in the case with the very long host
    // name.
    EXPECT_LE(line.size(), 255) << line;
  }
}

// "lo" is an interface name and turns into its address, while "robot-lab" is announced as given.
// The last four settings cannot serve as a host and lead to the machine's name with a warning.
INSTANTIATE_TEST_SUITE_P(
    Hosts, OpcUaServerHostTest,
    ::testing::Values(
        HostCase{"Loopback", "lo", [] { return QString("127.0.0.1"); }, false},
        HostCase{"HostName", "robot-lab", [] { return QString("robot-lab"); }, false},
        HostCase{"Auto", "auto", eth0OrHostName, false},
        HostCase{"Blank", " ", [] { return QString(); }, true},
        HostCase{"Slash", "/", [] { return QString(); }, true},
        HostCase{"At", "@", [] { return QString(); }, true},
        HostCase{"Long",
                 "a-very-long-name-that-no-host-has-aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"
                 "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"
                 "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa",
                 [] { return QString(); }, true}),
    [](const ::testing::TestParamInfo<HostCase>& info) { return info.param.name; });

TEST_F(OpcUaServerTest, TheMessageListKeepsTheNewestThousandLines) {
  ServerDevice server;
  ASSERT_TRUE(server.open());
  START_CLIENT(client);
  ok(client, "connect " + server.url());
  // Each read leaves a line, so 1,100 reads overrun the cap of 1,000 by at least 100, enough to
  // push out the start-up lines.
  ok(client, "bench read ns=1;s=in1 1100", 120000);
  ASSERT_TRUE(waitFor([&] { return server.state("numMessages").toInt() == 1000; }));
  QCoreApplication::processEvents();
  const QStringList lines = server.fetch();
  EXPECT_EQ(lines.size(), 1000);
  EXPECT_EQ(lines.last(), "Node read in1 with value 0");
  EXPECT_EQ(lines.filter("Listening on port").size(), 0) << "the oldest lines went first";
  ok(client, "close");
}

TEST_F(OpcUaServerTest, ExecutionStepsAndClientWritesRunSideBySide) {
  ServerDevice server;
  ASSERT_TRUE(server.open());
  START_CLIENT(client);
  ok(client, "connect " + server.url());
  // Only sent, not waited for, so that the steps below run while the client is writing.
  client.send("bench write ns=1;s=in6 300");
  std::atomic<bool> done{false};
  std::thread execution([&] {
    int step = 0;
    while (!done) {
      server.device->read();
      // The counter is raised before it is stored, so the first step already publishes 1 and a 0
      // in out6 would mean that no step got through.
      server.host.set(HostStub::Output, "out6", Variant(++step));
      server.device->write();
    }
  });
  const std::string reply = client.readLine(nullptr, 60000);
  // Must come before the join, as the thread loops until it sees the flag.
  done = true;
  execution.join();
  EXPECT_EQ(Client::field(reply, "ok"), "true") << reply;
  // One more step after the thread has ended brings in the client's last value: 300 writes counted
  // from 0 end at 299.
  server.read();
  EXPECT_EQ(server.input("in6").get<std::int32_t>(), 299);
  EXPECT_NE(value(client, "out6"), "0");
  ok(client, "close");
}

TEST_F(OpcUaServerTest, DestroyingTheDeviceWhileAClientReadsEndsWithinASecond) {
  auto server = std::make_unique<ServerDevice>();
  ASSERT_TRUE(server->open());
  START_CLIENT(client);
  ok(client, "connect " + server->url());
  client.send("bench read ns=1;s=in1 1000000");
  // More than 20 read lines show that the client is in the middle of its million reads when the
  // device goes.
  ASSERT_TRUE(waitFor([&] { return server->lines().filter("Node read in1").size() > 20; }));
  const auto began = std::chrono::steady_clock::now();
  // Kept now, because the object that knows the port is destroyed before the port is tried.
  const int port = server->port();
  // Only the device is destroyed within the measured time; the host around it goes later, with
  // server.reset().
  server->device.reset();
  EXPECT_LT(std::chrono::steady_clock::now() - began, std::chrono::seconds(1));
  server.reset();
  EXPECT_TRUE(refuses(port));
}

} // namespace
} // namespace opcuatest

namespace opcuatest {
namespace {

TEST_F(OpcUaServerTest, ACloseRightAfterOpenReportsOnlyTheStop) {
  ServerDevice server;
  // Both calls go straight to the device with no events handled in between, so the close arrives
  // before the open has been reported.
  server.device->open();
  server.device->close();
  ASSERT_TRUE(waitFor([&] { return server.host.disconnectedCount() == 1; }));
  // Whatever the server had announced before it saw the close stays unreported.
  waitFor([] { return false; }, 300);
  // Checked only after the extra 300 ms, so that a connected notice arriving late would still be
  // counted.
  EXPECT_EQ(server.host.connectedCount(), 0);
  EXPECT_FALSE(server.state("running").toBool());
  EXPECT_FALSE(server.device->isConnected());
}

} // namespace
} // namespace opcuatest
