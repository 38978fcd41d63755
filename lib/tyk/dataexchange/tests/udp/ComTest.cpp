/*
 * Drives UDP endpoints over the loopback and checks what they send, what they accept and which
 * callbacks they make. Callbacks arrive on a worker thread, so LoggedCom writes them to a log on
 * which a test can wait, while UdpPeer plays the remote side with a plain socket. The fixture
 * makes a new endpoint per test. A test usually calls listen() to get a free port, exchanges
 * datagrams with a peer, and uses sync() as a barrier before it checks that something did not
 * happen.
 */
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QNetworkDatagram>
#include <QUdpSocket>

#include "../TestSupport.h"
#include "tyk/dataexchange/udp/ByteArrayMessage.h"
#include "tyk/dataexchange/udp/Checksum.h"
#include "tyk/dataexchange/udp/Com.h"
#include "tyk/dataexchange/udp/ComImpl.h"
#include "tyk/dataexchange/udp/Message0.h"
#include "tyk/dataexchange/udp/Message1.h"

using namespace tyk::dataexchange::udp;

namespace {

/// An endpoint whose callbacks go to a log: "closed", "listening", "error",
/// "message0", "message1", "bytes <payload>".
class LoggedCom : public Com {
public:
  // The worker writes to log, so it has to end before log is destroyed.
  ~LoggedCom() override { stop(); }
  void closed() override { log.add("closed"); }
  void listening() override { log.add("listening"); }
  void error(const char*) override { log.add("error"); }
  void message0DataReceived() override { log.add("message0"); }
  void message1DataReceived() override { log.add("message1"); }
  void byteArrayReceived(const char* data, unsigned int size) override {
    // Built from pointer and size, so an empty payload is logged as "bytes " with nothing after
    // the space.
    log.add("bytes " + QString::fromLatin1(data, static_cast<int>(size)));
  }
  EventLog log;
};

/// A plain UDP socket on 127.0.0.1 standing for the other side.
class UdpPeer {
public:
  // Port 0 lets the system pick a free port, which port() then reports.
  UdpPeer() { _socket.bind(QHostAddress(QHostAddress::LocalHost), 0); }
  quint16 port() const { return _socket.localPort(); }
  // The "host:port" form that addListener() parses.
  QString address() const { return QString("127.0.0.1:%1").arg(port()); }
  /// The next datagram; empty when none comes in time.
  QByteArray receive(int timeoutMs = testTimeoutMs) {
    // Pending datagrams are looked for first, so one that has already arrived is returned without
    // waiting for another.
    if (!_socket.hasPendingDatagrams() && !_socket.waitForReadyRead(timeoutMs)) {
      return QByteArray();
    }
    return _socket.receiveDatagram().data();
  }
  void send(const QByteArray& datagram, quint16 port) {
    _socket.writeDatagram(datagram, QHostAddress::LocalHost, port);
  }

private:
  QUdpSocket _socket;
};

/// A datagram with a correct checksum around the given bytes (checksum byte 0).
QByteArray sealed(QByteArray datagram) {
  // The array needs at least 4 bytes, since the checksum sits at index 3. It was passed by value,
  // so the caller's bytes stay as they are.
  unsigned char* p = reinterpret_cast<unsigned char*>(datagram.data());
  // The checksum byte is itself among the summed bytes, so an old value left here would spoil the
  // new one.
  p[3] = 0;
  p[3] = calculateChecksum(p, static_cast<unsigned int>(datagram.size()));
  return datagram;
}

QByteArray byteArrayDatagram(const QByteArray& payload) {
  ByteArrayMessage m;
  m.setData(payload);
  return m.encode();
}

class ComTest : public ::testing::Test {
protected:
  void SetUp() override {
    ensureTestApplication();
    // A new endpoint starts with no listeners, nothing enabled and a period of 100 ms, so no test
    // inherits the settings of another.
    com.reset(new LoggedCom());
  }
  void listen() {
    // Port 0 asks for a free port. Waiting is needed because the port is known only after the
    // worker has bound the socket.
    ASSERT_TRUE(com->listen(0, true));
    ASSERT_NE(0, com->serverPort());
  }
  /// Sends a byte array and waits for it, so that all sent before has been handled.
  void sync(UdpPeer& peer, const QString& tag) {
    // Use a different tag for each call within a test: an earlier log entry with the same text
    // would already satisfy the wait.
    peer.send(byteArrayDatagram(tag.toLatin1()), com->serverPort());
    ASSERT_TRUE(com->log.waitForCount("bytes " + tag, 1)) << tag;
  }
  std::unique_ptr<LoggedCom> com;
};

// The text is split at colons and the second part is the port. No second part gives 9180, "70000"
// gives 70000 - 65536 = 4464, and "x" gives 0. "::1" splits into "", "" and "1", so both address
// and port come out empty or 0. A host name such as "robot" is not looked up and leaves a null
// address.
TEST(ComListenerTest, ListenerTexts) {
  const struct {
    const char* text;
    const char* address;
    int port;
  } cases[] = {{"10.0.0.7", "10.0.0.7", 9180},
               {"10.0.0.7:9180", "10.0.0.7", 9180},
               {"10.0.0.7:70000", "10.0.0.7", 4464},
               {"10.0.0.7:x", "10.0.0.7", 0},
               {"10.0.0.7:1:2", "10.0.0.7", 1},
               {"::1", "", 0},
               {"robot", "", 9180}};
  for (const auto& c : cases) {
    const Listener l = ComImpl::parseListener(c.text);
    EXPECT_EQ(QString(c.address), l.first.toString()) << c.text;
    EXPECT_EQ(c.port, l.second) << c.text;
  }
  ensureTestApplication();
  // With no owner the callbacks are skipped, so the listener set can be tested without a Com.
  ComImpl impl(nullptr);
  impl.addListener("10.0.0.7");
  // Both texts parse to the same address and port, so the set keeps one entry and either form
  // removes it.
  impl.addListener("10.0.0.7:9180");
  EXPECT_EQ(1, impl.listeners().size());
  impl.removeListener("10.0.0.7");
  EXPECT_EQ(0, impl.listeners().size());
}

TEST_F(ComTest, ListenCloseAndPortInUse) {
  MessageCapture capture;
  com->close();
  // No waiting is needed: close() returns after the worker has made the closed callback, even when
  // nothing was bound.
  EXPECT_EQ(QStringList({"closed"}), com->log.events()) << "close on an unbound endpoint";
  EXPECT_FALSE(com->isListening());
  listen();
  const quint16 port = com->serverPort();
  EXPECT_TRUE(com->listen(0, true)) << "a second listen changes nothing";
  EXPECT_EQ(port, com->serverPort());
  EXPECT_TRUE(com->isListening());
  com->close();
  EXPECT_FALSE(com->isListening());
  // "listening" is certain to be in the log by now, because the worker finishes that callback
  // before it handles the close request.
  EXPECT_EQ(QStringList({"closed", "listening", "closed"}), com->log.events());

  QUdpSocket holder;
  // Holding the port without sharing makes the bind of the endpoint fail.
  ASSERT_TRUE(holder.bind(QHostAddress(QHostAddress::Any), 0, QAbstractSocket::DontShareAddress));
  com->log.clear();
  EXPECT_FALSE(com->listen(holder.localPort(), true));
  EXPECT_TRUE(com->log.waitForCount("closed", 1));
  // A failed bind reports the error and then ends the worker's event loop, which brings the closed
  // callback as for a normal close.
  EXPECT_EQ(QStringList({"error", "closed"}), com->log.events());
  com->setBindAddress("127.0.0.1");
  // After the failure the worker has built a new socket, so the same endpoint can listen again,
  // now on the address set above.
  listen();
}

TEST_F(ComTest, PeriodicSendingGoesOutUnchanged) {
  UdpPeer peer;
  com->addListener(peer.address().toLatin1().constData());
  listen();
  // 300 ms spans about three periods of the default 100 ms.
  EXPECT_TRUE(peer.receive(300).isEmpty()) << "nothing is enabled by default";
  com->sendMessage0Data(3, 33);
  com->setSendingEnabled(Com::MESSAGE_0, true);
  EXPECT_TRUE(com->isSendingEnabled(Com::MESSAGE_0));
  EXPECT_FALSE(com->isSendingEnabled(Com::MESSAGE_1));
  QByteArray first;
  for (int i = 0; i < 3; ++i) {
    const QByteArray d = peer.receive();
    // A 4-byte header and eight 4-byte values make 36 bytes.
    ASSERT_EQ(36, d.size());
    EXPECT_EQ(0, d[0]);
    EXPECT_TRUE(isMessageCorrect(reinterpret_cast<const unsigned char*>(d.constData()), 36));
    if (i == 0) {
      first = d;
    }
    EXPECT_EQ(first, d) << "the same message every period";
  }
  // Value 3 starts at byte 4 + 3 * 4 = 16, low byte first.
  EXPECT_EQ(33, first[16]);
}

TEST_F(ComTest, SendingOnChange) {
  UdpPeer peer;
  com->addListener(peer.address().toLatin1().constData());
  // Interval 0 switches from periodic sending to sending when a value changes.
  com->setSendingInterval(0);
  com->setSendingEnabled(Com::MESSAGE_1, true);
  listen();
  com->sendMessage1Data(0, 5);
  // Repeating the value is no change, so it sends nothing. The array below differs in value 1 and
  // gives the second datagram: a carries 5 and 0, b carries 5 and 6.
  com->sendMessage1Data(0, 5);
  const int values[8] = {5, 6, 0, 0, 0, 0, 0, 0};
  com->sendMessage1Data(values);
  const QByteArray a = peer.receive();
  const QByteArray b = peer.receive();
  ASSERT_EQ(36, a.size());
  ASSERT_EQ(36, b.size());
  EXPECT_EQ(1, a[0]);
  EXPECT_EQ(5, a[4]);
  EXPECT_EQ(0, a[8]);
  EXPECT_EQ(6, b[8]);
  EXPECT_TRUE(peer.receive(400).isEmpty()) << "no repeat, and the idle tick sends nothing";
  // The worker's timer learns of the new interval at its next idle tick, and that same tick
  // already sends.
  com->setSendingInterval(100);
  EXPECT_EQ(b, peer.receive()) << "back to periodic sending";
}

TEST_F(ComTest, ReceivingAndRefusingDatagrams) {
  MessageCapture capture;
  listen();
  UdpPeer peer;
  Message0 m0;
  m0.setData(QVector<int>({1, 2, 3, 4, 5, 6, 7, 8}));
  peer.send(m0.encode(), com->serverPort());
  peer.send(m0.encode(), com->serverPort());
  sync(peer, "a");
  // The second datagram carried the same values, so it brought no callback.
  EXPECT_EQ(1, com->log.count("message0"));
  EXPECT_EQ(8, com->message0ReceivedData(7));

  QByteArray wrongSum = m0.encode();
  // The first value was 1. Changing this byte without a new checksum gets the datagram dropped
  // before decoding, with no log line.
  wrongSum[4] = 9;
  peer.send(wrongSum, com->serverPort());
  QByteArray m1 = Message1().encode();
  // The length field of message 1 is not examined, so with a new checksum this datagram is still
  // taken and sets value 0 to 4.
  m1[1] = 0;
  m1[4] = 4;
  peer.send(sealed(m1), com->serverPort());
  peer.send(sealed(m0.encode().left(35)), com->serverPort());
  QByteArray id5 = m0.encode();
  id5[0] = 5;
  peer.send(sealed(id5), com->serverPort());
  // 10 + 245 + 0 = 255, so these three bytes pass the checksum test and it is the decoder that
  // refuses them as too short.
  peer.send(bytes({10, 245, 0}), com->serverPort());
  // The length field says 5 but the datagram has 6 bytes.
  peer.send(sealed(bytes({10, 5, 0, 0, 'a', 'b'})), com->serverPort());
  // An empty payload is valid and still brings a callback, counted below as "bytes ".
  peer.send(byteArrayDatagram(QByteArray()), com->serverPort());
  sync(peer, "b");
  EXPECT_EQ(1, com->message0ReceivedData(0)) << "the wrong checksum was dropped";
  EXPECT_EQ(1, com->log.count("message1"));
  EXPECT_EQ(4, com->message1ReceivedData(0));
  EXPECT_EQ(1, com->log.count("bytes "));
  EXPECT_EQ(QStringList({"tyk::dataexchange::udp::Message0::decode: 35 != 36",
                         "tyk::dataexchange::udp::Socket::on_udpSocket_readyRead: Unhandeled message 5",
                         "tyk::dataexchange::udp::ByteArrayMessage::decode: messageData.size() == 3",
                         "tyk::dataexchange::udp::ByteArrayMessage::decode: messageData.size() != 5"}),
            capture.lines());
}

TEST_F(ComTest, SenderFilterAndOversizedByteArrays) {
  MessageCapture capture;
  listen();
  UdpPeer peer;
  QUdpSocket v6;
  if (!v6.bind(QHostAddress(QHostAddress::LocalHostIPv6), 0)) {
    GTEST_SKIP() << "no IPv6 loopback to send from";
  }
  // Only the IPv6 loopback may send; what the IPv4 peer sent first is refused.
  com->addAllowedSender("::1");
  for (int i = 0; i < 3; ++i) {
    peer.send(byteArrayDatagram("refused"), com->serverPort());
  }
  v6.writeDatagram(byteArrayDatagram("taken"), QHostAddress(QHostAddress::LocalHostIPv6), com->serverPort());
  ASSERT_TRUE(com->log.waitForCount("bytes taken", 1));
  EXPECT_EQ(0, com->log.count("bytes refused"));
  // Three refused datagrams leave a single log line.
  EXPECT_EQ(1, capture.countContaining("refused"));
  com->clearAllowedSenders();
  // With the list empty, the IPv4 peer is accepted again.
  sync(peer, "open again");

  com->setSendingInterval(0);
  com->setSendingEnabled(Com::BYTE_ARRAY, true);
  com->addListener(peer.address().toLatin1().constData());
  // 65532 bytes plus the 4-byte header is 65536, one more than the 16-bit length field can hold.
  const std::vector<char> big(ByteArrayMessage::maxPayloadSize + 1, 'x');
  com->sendByteArray(big.data(), static_cast<unsigned int>(big.size()));
  EXPECT_EQ(1, capture.countContaining("do not fit a datagram"));
  com->sendByteArray("ok", 2);
  // The refused payload never reached the outgoing message, so the first datagram to arrive is
  // "ok".
  EXPECT_EQ(byteArrayDatagram("ok"), peer.receive());
}

TEST_F(ComTest, ListenerPortIsKeptTo16Bits) {
  QUdpSocket target;
  // 70000 & 0xffff is 4464, so the datagrams for the listener below arrive here.
  if (!target.bind(QHostAddress(QHostAddress::LocalHost), 4464)) {
    GTEST_SKIP() << "UDP port 4464 is taken";
  }
  com->addListener("127.0.0.1:70000");
  com->setSendingEnabled(Com::MESSAGE_1, true);
  listen();
  ASSERT_TRUE(target.waitForReadyRead(testTimeoutMs));
  // Message 1 was never set, so its eight zeros are what the period sends.
  EXPECT_EQ(Message1().encode(), target.receiveDatagram().data());
}

TEST(ComDefaultPortTest, ListensOn9180) {
  if (!udpPortFree(9180)) {
    GTEST_SKIP() << "another program holds UDP port 9180";
  }
  ensureTestApplication();
  Com com;
  // Port -1 stands for the default port.
  EXPECT_TRUE(com.listen(-1, true));
  EXPECT_EQ(9180, com.serverPort());
}

// Keeps state of its own that the late callbacks touch: they must come while
// it is still whole.
class DerivedCom : public Com {
public:
  // After this body closes is destroyed and calls to closed() would go to Com, so the worker must
  // end here.
  ~DerivedCom() override { stop(); }
  void closed() override { closes->push_back(1); }
  std::unique_ptr<std::vector<int>> closes{new std::vector<int>()};
};

TEST(ComLifetimeTest, StopInTheDerivedDestructorGetsTheLastCallbacks) {
  ensureTestApplication();
  std::vector<int>* seen = nullptr;
  std::size_t count = 0;
  {
    DerivedCom com;
    ASSERT_TRUE(com.listen(0, true));
    com.stop();
    // stop() has joined the worker, so the vector can be read without a lock.
    count = com.closes->size();
    seen = com.closes.get();
    EXPECT_FALSE(com.isListening()) << "a stopped endpoint does nothing";
    EXPECT_FALSE(com.listen(0, true));
    com.stop();
  }
  (void)seen;
  EXPECT_EQ(2u, count) << "closed by close(), and once more as the worker ends";
  {
    // Destroyed without an explicit stop: the callbacks reach a whole object.
    LoggedCom com;
    ASSERT_TRUE(com.listen(0, true));
  }
  {
    // Com's own destructor detaches the owner and stops the worker when no derived class has done
    // so.
    Com plain;
    ASSERT_TRUE(plain.listen(0, true));
  }
}

} // namespace
