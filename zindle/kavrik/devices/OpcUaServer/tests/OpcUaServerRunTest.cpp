// A project with the OPC UA server device runs in the headless interpreter: a client's value goes
// through the diagram and comes back one higher.
#include <signal.h>

#include <chrono>
#include <memory>
#include <thread>

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "ExampleProjects.h"
#include "OpcUaServerFixture.h"
#include "ProjectBuilder.h"
#include "ShippedUnits.h"

namespace opcuatest {
namespace {

/// Input(in1) -> Addition (+1) -> Output(out1), one step that runs until the program is ended: the
/// example of the server device's page.
morlin::model::ProjectPtr fixtureProject() {
  examples::ProjectBuilder b;
  const auto server = b.device("TYK GmbH OPC UA Server", "OPC UA");
  b.global("never", "float", Variant(0.0f));
  const auto diagram = b.diagram("Add one");
  const auto input = b.unit(diagram, server, "TYK GmbH OPC UA Server Input", "input", "in1");
  const auto add = b.block(diagram, "TYK GmbH Basic Addition", "add");
  const auto output = b.unit(diagram, server, "TYK GmbH OPC UA Server Output", "output", "out1");
  b.connect(input, "value", add, "s1");
  b.preset(add, "s2", Variant(1.0f));
  b.connect(add, "sum", output, "value");
  b.step("Add one", diagram, util::XTime(0.02));
  b.transition("never > 0");
  return b.project();
}

int freePort() {
  QTcpServer server;
  server.listen(QHostAddress::LocalHost, 0);
  return server.serverPort();
}

bool refuses(int port) {
  QTcpSocket socket;
  socket.connectToHost(QHostAddress::LocalHost, static_cast<quint16>(port));
  return !socket.waitForConnected(2000);
}

class OpcUaServerRunTest : public ::testing::Test {
protected:
  void SetUp() override {
    ensureApplication();
    ASSERT_TRUE(folder.isValid());
    for (const std::string& line : blocktest::ShippedUnits::loadProblems()) {
      ADD_FAILURE() << line;
    }
    project = folder.filePath("opcua_add_one.vtpx").toStdString();
    examples::writeExample(fixtureProject(), project);
    QDir(folder.path()).mkdir("home");
  }

  /// The interpreter on the fixture project with the server on the port and 127.0.0.1.
  void start(int port) {
    interpreter.setProgram(QString(VANTEL_BUILD_TREE) + "/bin/vantel_interpreter");
    interpreter.setArguments({"-f", QString::fromStdString(project), "--set",
                              QString("OPC UA:portName=%1").arg(port), "OPC UA:bindAddress=127.0.0.1"});
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("HOME", folder.filePath("home"));
    interpreter.setProcessEnvironment(environment);
    interpreter.setWorkingDirectory(folder.path());
    interpreter.start();
    ASSERT_TRUE(interpreter.waitForStarted(10000));
  }

  /// Reads the program's standard output until it holds the text; false after the time.
  bool waitForOutput(const QString& text, int milliseconds) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (!out.contains(text)) {
      if (std::chrono::steady_clock::now() > until || interpreter.state() == QProcess::NotRunning) {
        out += QString::fromUtf8(interpreter.readAllStandardOutput());
        return out.contains(text);
      }
      interpreter.waitForReadyRead(50);
      out += QString::fromUtf8(interpreter.readAllStandardOutput());
    }
    return true;
  }

  /// The interpreter on a free port (kept in port and url) with its project ready, and a client
  /// connected to it (in connected); the test is skipped when the client is missing.
  void connectClient() {
    port = freePort();
    start(port);
    ASSERT_TRUE(waitForOutput("Project ready!", 30000))
        << out.toStdString() << interpreter.readAllStandardError().toStdString();
    connected = std::make_unique<Client>(::testing::UnitTest::GetInstance()->current_test_info()->name());
    if (connected->problem().find("is not installed") != std::string::npos) {
      GTEST_SKIP() << connected->problem();
    }
    ASSERT_EQ(connected->problem(), "");
    url = "opc.tcp://127.0.0.1:" + std::to_string(port);
    ASSERT_EQ(Client::field(connected->run("connect " + url), "ok"), "true");
  }

  void TearDown() override {
    if (interpreter.state() != QProcess::NotRunning) {
      interpreter.kill();
      interpreter.waitForFinished(5000);
    }
  }

  QTemporaryDir folder;
  std::string project;
  QProcess interpreter;
  QString out;
  int port = 0;
  std::string url;
  std::unique_ptr<Client> connected;
};

TEST_F(OpcUaServerRunTest, AClientsValueComesBackOneHigherUntilTheProgramIsEnded) {
  connectClient();
  if (IsSkipped() || HasFailure()) {
    return;
  }
  Client& client = *connected;

  const std::string objects = client.run("browse i=85");
  EXPECT_NE(objects.find("\"nodeId\":\"ns=0;i=2253\""), std::string::npos) << objects;
  for (const char* prefix : {"in", "out"}) {
    for (int i = 1; i <= 8; ++i) {
      const std::string node = "\"nodeId\":\"ns=1;s=" + std::string(prefix) + std::to_string(i) + "\"";
      EXPECT_NE(objects.find(node), std::string::npos) << node << " in " << objects;
    }
  }

  EXPECT_EQ(Client::field(client.run("write ns=1;s=in1 Int32 41"), "status"), "Good");
  const auto written = std::chrono::steady_clock::now();
  std::string out1;
  while (std::chrono::steady_clock::now() - written < std::chrono::seconds(2)) {
    out1 = Client::field(client.run("read ns=1;s=out1"), "value");
    if (out1 == "42") {
      break;
    }
  }
  EXPECT_EQ(out1, "42");
  EXPECT_EQ(Client::field(client.run("write ns=1;s=out1 Int32 5"), "status"), "BadNotWritable");

  // The session stays open while the client waits.
  EXPECT_EQ(Client::field(client.run("wait 20000", 40000), "ok"), "true");
  EXPECT_EQ(Client::field(client.run("read ns=1;s=out1"), "value"), "42");

  ASSERT_EQ(::kill(static_cast<pid_t>(interpreter.processId()), SIGTERM), 0);
  EXPECT_TRUE(interpreter.waitForFinished(15000));
  out += QString::fromUtf8(interpreter.readAllStandardOutput());
  EXPECT_TRUE(out.contains("Disconnecting devices... done.")) << out;
  EXPECT_TRUE(refuses(port));
}

TEST_F(OpcUaServerRunTest, ASubscribedClientReceivesWhatTheDiagramAndOtherWritersWrite) {
  connectClient();
  if (IsSkipped() || HasFailure()) {
    return;
  }
  Client& client = *connected;
  const std::string subscribed = client.run("subscribe 50 ns=1;s=out1 ns=1;s=in1");
  ASSERT_EQ(Client::field(subscribed, "ok"), "true") << subscribed;
  // The diagram publishes in1 + 1 in out1 from its first step on.
  EXPECT_EQ(Client::field(client.run("waitValue ns=1;s=out1 1 30000", 60000), "found"), "true");
  // A second client writes in1: the diagram's answer and the written value both reach the first.
  Client writer("ASubscribedClientReceivesWhatTheDiagramAndOtherWritersWrite_writer");
  ASSERT_EQ(writer.problem(), "");
  ASSERT_EQ(Client::field(writer.run("connect " + url), "ok"), "true");
  EXPECT_EQ(Client::field(writer.run("write ns=1;s=in1 Int32 41"), "status"), "Good");
  EXPECT_EQ(Client::field(client.run("waitValue ns=1;s=in1 41 30000", 60000), "found"), "true");
  const std::string out1 = client.run("waitValue ns=1;s=out1 42 30000", 60000);
  EXPECT_EQ(Client::field(out1, "found"), "true") << out1;
  writer.run("close");
  EXPECT_EQ(Client::field(client.run("deleteSubscription"), "ok"), "true");
  client.run("close");
}

TEST_F(OpcUaServerRunTest, APortInUseEndsTheProgramWithItsConnectFailure) {
  QProcess holder;
  holder.start("/usr/bin/python3", {OPCUA_PORT_HOLDER});
  ASSERT_TRUE(holder.waitForReadyRead(10000));
  const int port = QString::fromUtf8(holder.readLine()).trimmed().toInt();
  ASSERT_GT(port, 0);
  start(port);
  ASSERT_TRUE(waitForOutput("Connecting to device \"OPC UA\"...", 30000)) << out;
  const auto began = std::chrono::steady_clock::now();
  EXPECT_TRUE(waitForOutput("Error: could not connect to all devices! Program will not run.", 5000)) << out;
  EXPECT_LT(std::chrono::steady_clock::now() - began, std::chrono::seconds(5));
  EXPECT_TRUE(out.contains("Connecting to device \"OPC UA\"... failed.")) << out;
  EXPECT_TRUE(interpreter.waitForFinished(15000));
  EXPECT_EQ(interpreter.exitCode(), 3);
  // The device's name, the port and the system's reason, where the user looks for them.
  const QString err = QString::fromUtf8(interpreter.readAllStandardError());
  EXPECT_TRUE(err.contains(QString("Device \"OPC UA\" could not be connected: Cannot listen on 127.0.0.1 port %1: "
                                   "Address already in use\n")
                               .arg(port)))
      << err;
  holder.closeWriteChannel();
  holder.waitForFinished(5000);
}

} // namespace
} // namespace opcuatest
