// The shipped descriptions of the data exchange devices, and the UDP device bound in a project and
// run by the engine on its execution thread.
#include <chrono>
#include <thread>

#include <QCoreApplication>
#include <QProcess>
#include <gtest/gtest.h>

#include "ProjectBuilder.h"
#include "ProjectRun.h"
#include "ShippedUnits.h"
#include "morlin/device/model/DeviceInstance.h"
#include "morlin/device/model/DeviceType.h"
#include "morlin/device/model/DeviceTypeRegistry.h"
#include "plugin/simulation/SimulationDirectExecRole.h"
#include "tyk/core/StringList.h"

namespace {

using blocktest::ProjectRun;
using morlin::device::model::DeviceInstance;
using morlin::device::model::DeviceInstancePtr;
using tyk::core::variant::Variant;

// Gives the tests the one QCoreApplication that QProcess and event delivery rely on. It is
// registered during static initialisation, before any test runs, and Google Test takes ownership
// of the environment object.
class QtEnvironment : public ::testing::Environment {
public:
  void SetUp() override {
    // QCoreApplication keeps a reference to argc and the argv pointer, so these must outlive
    // SetUp(); hence the statics.
    static int argc = 1;
    static char name[] = "dev_dataexchange_engine_tests";
    static char* argv[] = {name, nullptr};
    if (!QCoreApplication::instance()) {
      new QCoreApplication(argc, argv);
    }
  }
};

::testing::Environment* const registered = ::testing::AddGlobalTestEnvironment(new QtEnvironment);

// Polls for up to five seconds and returns at once if the condition already holds. Events are
// processed between polls because queued signals to this thread would otherwise not arrive. The
// condition may run many times, so one that collects data must cope with repeats.
bool waitFor(const std::function<bool()>& condition) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!condition()) {
    if (std::chrono::steady_clock::now() > until) {
      return false;
    }
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

// One expected default: the variable of the device type and a check on its value. The name becomes
// part of the test name, so it must be unique and made of letters, digits or underscores.
struct DefaultCase {
  const char* name;
  const char* typeId;
  const char* variable;
  std::function<bool(const Variant&)> holds;
};

class DataExchangeDescriptionTest : public ::testing::TestWithParam<DefaultCase> {};

TEST_P(DataExchangeDescriptionTest, ConfigDefaults) {
  const DefaultCase& c = GetParam();
  examples::ProjectBuilder b;
  const auto type =
      morlin::device::model::DeviceTypeRegistry::singleton()->getByXmlId(util::XmlString(c.typeId));
  ASSERT_TRUE(type) << "no description of " << c.typeId;
  // Nothing writes to this fresh instance, so the value read below is the default that the
  // description gives.
  const DeviceInstancePtr device =
      DeviceInstance::create(type, b.project().get(), util::XmlString("Dx"), nullptr);
  ASSERT_TRUE(device->getConfigVar(c.variable)) << c.variable;
  const Variant value = device->getConfigVar(c.variable)->read();
  EXPECT_TRUE(c.holds(value)) << c.variable << " of type " << value.type().name();
}

// The stored type is checked along with the number, since a conversion would hide a wrong one: 200
// held as int fails isUInt(v, 200) although toUInt() could well return 200. The two
// queuedSendingInterval defaults are unsigned, the UDP sendingInterval is int.
bool isInt(const Variant& v, int n) { return v.type() == typeid(int) && v.toInt() == n; }
bool isUInt(const Variant& v, unsigned n) { return v.type() == typeid(unsigned int) && v.toUInt() == n; }
bool isFalse(const Variant& v) { return v.type() == typeid(bool) && !v.toBool(); }
bool isEmptyText(const Variant& v) { return v.toString().empty(); }
bool isEmptyList(const Variant& v) { return v.toStringList().size() == 0; }

// The last argument takes the suffix from the case, giving names such as
// Variables/DataExchangeDescriptionTest.ConfigDefaults/ServerPort.
INSTANTIATE_TEST_SUITE_P(
    Variables, DataExchangeDescriptionTest,
    ::testing::Values(
        DefaultCase{"ServerPort", "TYK GmbH Data Exchange Server", "port",
                    [](const Variant& v) { return isInt(v, 9080); }},
        DefaultCase{"ServerInterval", "TYK GmbH Data Exchange Server", "queuedSendingInterval",
                    [](const Variant& v) { return isUInt(v, 200); }},
        DefaultCase{"ServerBindAddress", "TYK GmbH Data Exchange Server", "bindAddress", isEmptyText},
        DefaultCase{"ServerAllowedClients", "TYK GmbH Data Exchange Server", "allowedClients", isEmptyList},
        DefaultCase{"ServerMaxClients", "TYK GmbH Data Exchange Server", "maxClients",
                    [](const Variant& v) { return isInt(v, 16); }},
        DefaultCase{"ClientAddress", "TYK GmbH Data Exchange Client", "address",
                    [](const Variant& v) { return v.toString() == "127.0.0.1"; }},
        DefaultCase{"ClientAutoReconnect", "TYK GmbH Data Exchange Client", "autoReconnect", isFalse},
        DefaultCase{"ClientInterval", "TYK GmbH Data Exchange Client", "queuedSendingInterval",
                    [](const Variant& v) { return isUInt(v, 200); }},
        DefaultCase{"UdpListeners", "TYK GmbH Data Exchange UDP", "listeners", isEmptyList},
        DefaultCase{"UdpLocalPort", "TYK GmbH Data Exchange UDP", "local_port",
                    [](const Variant& v) { return isInt(v, 9180); }},
        DefaultCase{"UdpInterval", "TYK GmbH Data Exchange UDP", "sendingInterval",
                    [](const Variant& v) { return isInt(v, 100); }},
        DefaultCase{"UdpMessage0", "TYK GmbH Data Exchange UDP", "message0SendingEnabled", isFalse},
        DefaultCase{"UdpMessage1", "TYK GmbH Data Exchange UDP", "message1SendingEnabled", isFalse},
        DefaultCase{"UdpBindAddress", "TYK GmbH Data Exchange UDP", "bindAddress", isEmptyText},
        DefaultCase{"UdpAllowedSenders", "TYK GmbH Data Exchange UDP", "allowedSenders", isEmptyList}),
    [](const ::testing::TestParamInfo<DefaultCase>& info) { return info.param.name; });

// Problems of other shipped units are passed over; a line counts here if it holds one of three
// spellings of the name.
TEST(DataExchangeDescriptionLoadTest, LoadWithoutAWarning) {
  for (const std::string& line : blocktest::ShippedUnits::loadProblems()) {
    EXPECT_EQ(std::string::npos, line.find("Data Exchange")) << line;
    EXPECT_EQ(std::string::npos, line.find("DataExchange")) << line;
    EXPECT_EQ(std::string::npos, line.find("dataexchange")) << line;
  }
}

/// The library's Python peer as a UDP partner.
class UdpPeer {
public:
  // The peer prints the port it took. If it does not start or stays silent, line() returns an
  // empty string and port becomes 0, which a test must rule out before using it.
  UdpPeer() {
    _process.start(TYK_DATAEXCHANGE_PYTHON, {TYK_DATAEXCHANGE_PEER, "drive-udp"});
    _process.waitForStarted(5000);
    port = line("PORT").toInt();
  }
  // Asks the peer to quit and kills it after two seconds; the second wait lets the killed process
  // end before QProcess is destroyed.
  ~UdpPeer() {
    _process.write("QUIT\n");
    if (!_process.waitForFinished(2000)) {
      _process.kill();
      _process.waitForFinished(2000);
    }
  }
  /// The rest of the first line that starts with `prefix`; with `wanted`, of the first such line
  /// whose rest is `wanted` (or of the last one seen when none is): a message can leave while only
  /// some of its values are written.
  QString line(const QString& prefix, const QString& wanted = QString()) {
    QString found;
    bool done = false;
    waitFor([&] {
      // canReadLine() keeps half-received lines in the buffer until they are complete. Lines
      // without the prefix are read and lost, so a test must ask for lines in the order they come.
      // With "1 2" wanted, a first "MSG0 1 0" is kept in found but reading goes on until "MSG0 1
      // 2" arrives or time runs out.
      while (!done && _process.canReadLine()) {
        const QString text = QString::fromUtf8(_process.readLine()).trimmed();
        if (text.startsWith(prefix)) {
          found = text.mid(prefix.size()).trimmed();
          done = wanted.isNull() || found == wanted;
        }
      }
      return done;
    });
    return found;
  }
  void command(const QString& text) {
    _process.write((text + "\n").toUtf8());
    _process.waitForBytesWritten(1000);
  }
  int port = 0;

private:
  QProcess _process;
};

// Covers the way from an output written in the session to a datagram at the peer. The peer starts
// first because its port goes into the listeners, and the device is configured before it connects.
TEST(ComEngineTest, ARunSendsTheOutputsOnChange) {
  examples::ProjectBuilder b;
  const auto type = morlin::device::model::DeviceTypeRegistry::singleton()->getByXmlId(
      util::XmlString("TYK GmbH Data Exchange UDP"));
  ASSERT_TRUE(type);
  DeviceInstancePtr udp = DeviceInstance::create(type, b.project().get(), util::XmlString("Udp"), nullptr);
  b.project()->addDeviceInstance(udp);
  UdpPeer peer;
  ASSERT_NE(0, peer.port);
  tyk::core::StringList listeners;
  listeners.append("127.0.0.1:" + std::to_string(peer.port));
  udp->getConfigVar("listeners")->write(Variant(listeners));
  // As the dialog does after adding the text to "listeners": the device was made already.
  udp->simulationDirectExec(Variant(static_cast<SimulationDirectExecRole>(0)), Variant(listeners.at(0)));
  // Port 0 leaves the choice to the system, so the test does not depend on the default 9180 being
  // free.
  udp->getConfigVar("local_port")->write(Variant(0));
  udp->getConfigVar("sendingInterval")->write(Variant(0));
  udp->getConfigVar("message0SendingEnabled")->write(Variant(true));
  udp->connect();
  ASSERT_TRUE(waitFor([&] { return udp->isConnected(); }));
  const auto diagram = b.diagram("Idle");
  {
    ProjectRun run(b.project(), diagram, util::XTime(0.01));
    ASSERT_TRUE(run.session()) << run.problems();
    // The eight outputs are written one after another, so messages with some of the values may
    // leave in between. The check below therefore waits for the full text 1 to 8 instead of taking
    // the first MSG0 line.
    for (int i = 0; i < 8; ++i) {
      ASSERT_TRUE(
          run.session()->write(udp->getOutput("out_0_" + std::to_string(i)), Variant(i + 1), udp.get()));
    }
    EXPECT_EQ("1 2 3 4 5 6 7 8", peer.line("MSG0", "1 2 3 4 5 6 7 8").toStdString()) << run.problems();
    EXPECT_TRUE(run.end());
    EXPECT_EQ("", run.problems());
  }
  // The run has ended with the scope above, so the device is no longer in use by a session when it
  // disconnects.
  udp->disconnect();
  // Delivers queued notices while the device and its project still exist.
  QCoreApplication::processEvents();
}

} // namespace
