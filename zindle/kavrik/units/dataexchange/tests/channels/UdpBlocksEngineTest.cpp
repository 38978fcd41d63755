// The UDP integer blocks in a run of the engine: a reader of the UDP device, an adding block and a
// writer, with the data exchange library's Python peer as the UDP partner on 127.0.0.1.
#include <chrono>
#include <functional>
#include <thread>

#include <QCoreApplication>
#include <QProcess>
#include <QUdpSocket>
#include <gtest/gtest.h>

#include "ProjectBuilder.h"
#include "ProjectRun.h"
#include "ShippedUnits.h"
#include "morlin/device/model/DeviceInstance.h"
#include "plugin/simulation/SimulationDirectExecRole.h"
#include "tyk/core/StringList.h"

namespace {

using blocktest::ProjectRun;
using morlin::device::model::DeviceInstancePtr;
using tyk::core::variant::Variant;

class QtEnvironment : public ::testing::Environment {
public:
  void SetUp() override {
    static int argc = 1;
    static char name[] = "dataexchange_channel_blocks_tests";
    static char* argv[] = {name, nullptr};
    if (!QCoreApplication::instance()) {
      new QCoreApplication(argc, argv);
    }
  }
};

::testing::Environment* const registered = ::testing::AddGlobalTestEnvironment(new QtEnvironment);

bool waitFor(const std::function<bool()>& condition, std::chrono::milliseconds patience) {
  const auto until = std::chrono::steady_clock::now() + patience;
  while (!condition()) {
    if (std::chrono::steady_clock::now() > until) {
      return false;
    }
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

/// The peer in its UDP driving mode: SEND0 sends message 0, every message received is a line.
class UdpPeer {
public:
  UdpPeer() {
    _process.start(TYK_DATAEXCHANGE_PYTHON, {TYK_DATAEXCHANGE_PEER, "drive-udp", "0"});
    _process.waitForStarted(5000);
    port = line("PORT", std::chrono::seconds(5)).toInt();
  }
  ~UdpPeer() {
    _process.write("QUIT\n");
    if (!_process.waitForFinished(2000)) {
      _process.kill();
      _process.waitForFinished(2000);
    }
  }
  /// The rest of the first line starting with the prefix; null when none came in time.
  QString line(const QString& prefix, std::chrono::milliseconds patience) {
    QString found;
    waitFor(
        [&] {
          while (found.isNull() && _process.canReadLine()) {
            const QString text = QString::fromUtf8(_process.readLine()).trimmed();
            if (text.startsWith(prefix)) {
              found = text.mid(prefix.size()).trimmed();
            }
          }
          return !found.isNull();
        },
        patience);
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

/// A UDP port free at the moment of asking, on 127.0.0.1.
int freePort() {
  QUdpSocket socket;
  socket.bind(QHostAddress(QHostAddress::LocalHost), 0);
  return socket.localPort();
}

// The example of the UDP device's page (and of its reader's and writer's pages): in_0_0 into an
// Addition of 1 into out_0_1; the peer's 41 in slot 0 comes back as 42 in slot 1.
TEST(UdpBlocksEngineTest, AReceivedIntegerComesBackIncrementedAtIndexOne) {
  examples::ProjectBuilder b;
  const DeviceInstancePtr udp = b.device("TYK GmbH Data Exchange UDP", "Udp");
  UdpPeer peer;
  ASSERT_NE(0, peer.port);
  tyk::core::StringList listeners;
  listeners.append("127.0.0.1:" + std::to_string(peer.port));
  udp->getConfigVar("listeners")->write(Variant(listeners));
  udp->simulationDirectExec(Variant(static_cast<SimulationDirectExecRole>(0)), Variant(listeners.at(0)));
  const int local = freePort();
  udp->getConfigVar("local_port")->write(Variant(local));
  udp->getConfigVar("bindAddress")->write(Variant(std::string("127.0.0.1")));
  udp->getConfigVar("sendingInterval")->write(Variant(0));
  udp->getConfigVar("message0SendingEnabled")->write(Variant(true));
  udp->connect();
  ASSERT_TRUE(waitFor([&] { return udp->isConnected(); }, std::chrono::seconds(5)));

  const auto diagram = b.diagram("Echo");
  const auto reader = b.unit(diagram, udp, "TYK GmbH Data Exchange UDP INT Reader", "reader", "in_0_0");
  const auto add = b.block(diagram, "TYK GmbH Basic Addition", "add one");
  const auto writer = b.unit(diagram, udp, "TYK GmbH Data Exchange UDP INT Writer", "writer", "out_0_1");
  b.connect(reader, "value", add, "s1");
  b.preset(add, "s2", Variant(1.0f));
  b.connect(add, "sum", writer, "value");
  {
    ProjectRun run(b.project(), diagram, util::XTime(0.01));
    ASSERT_TRUE(run.session()) << run.problems();
    peer.command(QString("TARGET %1").arg(local));
    peer.command("SEND0 41 0 0 0 0 0 0 0");
    const auto sent = std::chrono::steady_clock::now();
    QString message;
    // Messages sent before the 41 arrived carry 0 or 1 at index 1.
    while (std::chrono::steady_clock::now() - sent < std::chrono::seconds(1) &&
           !message.startsWith("0 42 ")) {
      message = peer.line("MSG0", std::chrono::milliseconds(50));
    }
    EXPECT_TRUE(message.startsWith("0 42 ")) << message.toStdString() << "\n" << run.problems();
    EXPECT_TRUE(run.end());
  }
  udp->disconnect();
  QCoreApplication::processEvents();
}

} // namespace
