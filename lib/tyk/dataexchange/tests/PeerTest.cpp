/*
 * Tests the wire formats against a separate Python program, so an error shared by this library's
 * sender and receiver cannot hide. PythonPeer starts the script in a given role and reads its
 * output line by line; lines such as PORT and READY tell a test when to go on, and the exit code
 * gives the peer's verdict. The three tests pair it with the TCP server, the TCP client and the
 * UDP class, and also count the warnings logged for bad input.
 */
#include <memory>

#include <QProcess>

#include "server/ServerFixture.h"
#include "tyk/dataexchange/client/Client.h"
#include "tyk/dataexchange/udp/Com.h"

using namespace tyk::dataexchange;
using tyk::core::variant::Variant;

namespace {

/// The independent Python peer of this folder, run as a child process.
class PythonPeer {
public:
  // Error output is merged into the normal output, so a Python traceback shows up in output() when
  // a check fails. A script that cannot be started shows later as a process not running.
  explicit PythonPeer(const QStringList& arguments) {
    _process.setProcessChannelMode(QProcess::MergedChannels);
    _process.start(TYK_DATAEXCHANGE_PYTHON,
                   QStringList({QString(TYK_DATAEXCHANGE_TEST_DIR) + "/peer.py"}) + arguments);
  }
  ~PythonPeer() {
    // waitForFinished() fails on a process that has already ended.
    if (_process.state() != QProcess::NotRunning && !_process.waitForFinished(testTimeoutMs)) {
      // A peer that hangs is killed after the timeout, then waited for so that it has ended before
      // the QProcess goes.
      _process.kill();
      _process.waitForFinished(testTimeoutMs);
    }
  }
  /// Reads lines until one starts with the prefix; its remainder, or a null text.
  QString waitForLine(const QString& prefix) {
    // Lines that do not match are consumed but kept for output(), so a later call cannot find them
    // again: wait for prefixes in the order they are printed. With the prefix PORT, "PORT 5000"
    // gives "5000"; a line with the prefix alone gives an empty text that is not null, which is
    // why callers test isNull().
    for (;;) {
      while (_process.canReadLine()) {
        const QString line = QString::fromUtf8(_process.readLine()).trimmed();
        _output << line;
        if (line.startsWith(prefix)) {
          return line.mid(prefix.size()).trimmed();
        }
      }
      if (!waitUntil(
              [this]() { return _process.canReadLine() || _process.state() == QProcess::NotRunning; })) {
        return QString();
      }
      // An ended process may leave a last piece without a line break, which canReadLine() never
      // reports; it is kept for output().
      if (!_process.canReadLine() && _process.state() == QProcess::NotRunning) {
        _output << QString::fromUtf8(_process.readAll());
        return QString();
      }
    }
  }
  /// Waits for the end; true when the peer found every byte right.
  bool succeeded() {
    // The result is not needed: reading up to DONE collects the lines, and a peer that ended
    // without it is judged by its exit code and output.
    waitForLine("DONE");
    // waitForFinished() fails on a process that has already ended.
    if (_process.state() != QProcess::NotRunning && !_process.waitForFinished(testTimeoutMs)) {
      return false;
    }
    _output << QString::fromUtf8(_process.readAll());
    // The exit code counts only once the process has ended, which the wait above ensures. Any line
    // containing FAIL spoils the result even with exit code 0.
    return _process.exitCode() == 0 && _output.filter("FAIL").isEmpty();
  }
  QString output() const { return _output.join("\n"); }

private:
  QProcess _process;
  QStringList _output;
};

} // namespace

TEST_F(ServerFixture, PythonClientSpeaksTheWireFormat) {
  MessageCapture capture;
  server->configuration()->addItem("f", FLOATARRAY);
  server->configuration()->addItem("ab", U32);
  server->sendDataDirect("ab", Variant::fromUInt(5));
  // The table's change notices reach the listening object queued; restart it
  // so that the peer finds the finished table and no later notice.
  server->close();
  ASSERT_TRUE(server->listen(port, true));
  PythonPeer peer({"tcp-client", QString::number(port)});
  ASSERT_FALSE(peer.waitForLine("READY").isNull()) << peer.output();
  ASSERT_TRUE(log.waitForCount("data ab I32 7", 1)) << peer.output();
  // The order matters here, and so does the type: "ab" is U32 in the table, but the notification
  // carries the I32 of the message. The stored value still reads as 7.
  EXPECT_EQ(QStringList({"data f FLOATARRAY (1.5 2.5)", "data ab I32 7"}), log.events().filter("data "));
  EXPECT_EQ(7u, server->configuration()->data("ab").toUInt32());
  server->sendDataDirect("ab", Variant::fromInt(77));
  EXPECT_TRUE(peer.succeeded()) << peer.output();
  EXPECT_TRUE(log.waitForCount("disconnected", 1));
  // Exactly one warning: the faulty input is reported once and does not stop the exchange.
  EXPECT_EQ(1, capture.countContaining("out of range"));
}

TEST(PeerTest, PythonServerFeedsTheClient) {
  ensureTestApplication();
  MessageCapture capture;
  PythonPeer peer({"tcp-server"});
  const QString port = peer.waitForLine("PORT");
  ASSERT_FALSE(port.isNull()) << peer.output();
  EventLog log;
  // Declared after the log, so it is destroyed first and its handlers cannot reach a log that is
  // gone.
  client::Client client;
  // Without a receiver object the handler runs directly in the thread that emits, so the reply to
  // "ab" is sent from inside the notification.
  QObject::connect(&client, &client::Client::dataReceived,
                   [&](const QString& name, DataType type, const Variant& value) {
                     log.add(QString("data %1 %2 %3")
                                 .arg(name)
                                 .arg(dataTypeName(type))
                                 .arg(QString::fromStdString(value.toString())));
                     if (name == "ab") {
                       client.sendDataDirect("ab", Variant::fromInt(5));
                     }
                   });
  QObject::connect(&client, &client::Client::disconnected, [&]() { log.add("disconnected"); });
  client.registerChannel("ab");
  client.setAddress("127.0.0.1:" + port);
  client.connectToServer();
  ASSERT_FALSE(peer.waitForLine("READY").isNull()) << peer.output();
  // The two escaped bytes are one accented letter in UTF-8, so a text decoded byte by byte would
  // not match.
  EXPECT_TRUE(log.waitForCount("data s STRING h\xc3\xa9", 1));
  // No wait is needed if "ab" comes before "s", which this check relies on.
  EXPECT_EQ(1, log.count("data ab U32 5"));
  EXPECT_TRUE(peer.succeeded()) << peer.output();
  EXPECT_TRUE(log.waitForCount("disconnected", 1));
  EXPECT_EQ(1, capture.count("Client error decoding configuration"));
  EXPECT_EQ(STRING, client.configuration()->type("s")) << "the bad configuration left the table";
}

namespace {
class CountingCom : public udp::Com {
public:
  ~CountingCom() override { stop(); }
  void message1DataReceived() override { log.add("message1"); }
  void byteArrayReceived(const char* data, unsigned int size) override {
    // The cast keeps bytes above 127 positive where char is signed: 199 would otherwise be logged
    // as -57.
    log.add(QString("bytes %1 %2").arg(size).arg(static_cast<unsigned char>(data[size - 1])));
  }
  EventLog log;
};
} // namespace

TEST(PeerTest, PythonUdpPeerChecksDatagrams) {
  ensureTestApplication();
  MessageCapture capture;
  CountingCom com;
  // The negative last value shows whether the sign survives the encoding.
  const int values[8] = {1, 2, 3, 4, 5, 6, 7, -8};
  com.sendMessage0Data(values);
  com.setSendingEnabled(udp::Com::MESSAGE_0, true);
  ASSERT_TRUE(com.listen(0, true));
  PythonPeer peer({"udp", QString::number(com.serverPort())});
  const QString port = peer.waitForLine("PORT");
  ASSERT_FALSE(port.isNull()) << peer.output();
  // The peer's port is known only from its output, so it is added as a listener after sending was
  // enabled.
  com.addListener(("127.0.0.1:" + port).toLatin1().constData());
  EXPECT_TRUE(peer.succeeded()) << peer.output();
  ASSERT_TRUE(com.log.waitForCount("bytes 200 199", 1));
  EXPECT_EQ(1, com.log.count("message1"));
  for (int i = 0; i < 8; ++i) {
    // The received values run from 10 at index 0 to 17 at index 7, so swapped positions would
    // show.
    EXPECT_EQ(10 + i, com.message1ReceivedData(i));
  }
  // Each malformed or unknown datagram leaves one warning, and the valid ones still get through.
  EXPECT_EQ(1, capture.count("tyk::dataexchange::udp::Message0::decode: 35 != 36"));
  EXPECT_EQ(1, capture.count("tyk::dataexchange::udp::Socket::on_udpSocket_readyRead: Unhandeled message 5"));
  EXPECT_EQ(1, capture.count("tyk::dataexchange::udp::ByteArrayMessage::decode: messageData.size() != 5"));
}
