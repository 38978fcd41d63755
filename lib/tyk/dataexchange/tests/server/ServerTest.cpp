/*
 * Drives a real server over TCP and checks what clients receive, what the server signals and what
 * its table holds. Raw peers let the tests split, join and damage messages byte by byte; results
 * are seen in the log of signals, in captured log messages and in what a peer reads. Connections
 * are served on threads of their own, so a test waits for an event or a later message before it
 * concludes that something else did not happen. The last tests do without the fixture and create
 * their own server or worker thread.
 */
#include <atomic>
#include <chrono>
#include <thread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QTcpServer>

#include "ServerFixture.h"
#include "tyk/dataexchange/configuration/ConfigurationLocker.h"
#include "tyk/dataexchange/messages/Data.h"
#include "tyk/dataexchange/messages/Header.h"
#include "tyk/dataexchange/messages/RegisterChannel.h"
#include "tyk/dataexchange/messages/UnregisterChannel.h"
#include "tyk/dataexchange/server/ServerThread.h"

using namespace tyk::dataexchange;
using tyk::core::variant::Variant;

namespace {
// Wraps any payload in a correct header, so that tests can send contents and types that the
// encoders would not produce.
QByteArray framed(int type, const QByteArray& payload) {
  return messages::makeMessage(static_cast<std::uint8_t>(type), payload);
}

QByteArray dataMessage(const QString& name, DataType type, const Variant& value) {
  return messages::Data::encode(name, type, value);
}
} // namespace

TEST_F(ServerFixture, ConfigurationFirstAndOnEveryTableChange) {
  RawPeer a;
  ASSERT_TRUE(a.connectTo(port));
  // Read by hand and not through connectPeer, because the text itself is checked: an empty table
  // is sent as an empty root element.
  const RawMessage first = a.read();
  EXPECT_EQ(0, first.type);
  EXPECT_EQ(QByteArray("<configuration/>\n"), first.payload);
  auto b = connectPeer();
  ASSERT_TRUE(log.waitForCount("connected", 2));
  EXPECT_EQ(2, server->numClientsConnected());
  // The address comes with a signal of its own, which may arrive after the plain one.
  EXPECT_TRUE(log.waitForCount("connected4 7f000001", 2));
  EXPECT_EQ(2, log.count("connected4 7f000001"));

  // Neither peer has registered a channel, so this update shows that table changes go to every
  // connected client unasked.
  server->configuration()->addItem("x", U32);
  for (RawPeer* peer : {&a, b.get()}) {
    const RawMessage update = peer->read();
    EXPECT_EQ(0, update.type);
    EXPECT_TRUE(update.payload.contains("name=\"x\""));
  }
}

TEST_F(ServerFixture, ValuesGoToOtherClientsThatRegisteredInTheTableType) {
  server->configuration()->addItem("x", U32);
  server->configuration()->addItem("y", I32);
  auto a = connectPeer();
  auto b = connectPeer();
  registerChannel(*a, "x");
  MessageCapture capture;

  // Sent as I32 to a U32 channel: the client gets the value in the table's type, while the signal
  // reports the type that was sent.
  b->write(dataMessage("x", I32, Variant::fromInt(7)));
  EXPECT_EQ("x U32 7", readValue(*a));
  EXPECT_TRUE(log.waitForCount("data x I32 7", 1));

  // Only the last of these four reaches a. The 7 equals the stored value although it came as I32
  // before, zz is not in the table, and a never registered y. The text becomes 0 in the table's
  // type, which differs from 7, so reading 0 next proves that nothing was forwarded in between.
  b->write(dataMessage("x", U32, Variant::fromUInt(7)));
  b->write(dataMessage("zz", U32, Variant::fromUInt(1)));
  b->write(dataMessage("y", I32, Variant::fromInt(1)));
  b->write(dataMessage("x", STRING, Variant::fromStdString("no number")));
  EXPECT_EQ("x U32 0", readValue(*a)) << "the equal value, the unknown and the unregistered "
                                         "channel were not forwarded";
  EXPECT_EQ(1, capture.count("Impl::on_dataReceived - equal value"));
  EXPECT_EQ(0, server->configuration()->data("x").toUInt32());
  EXPECT_TRUE(readValue(*b, 200).isEmpty()) << "the sender does not get its own value back";
  // The signal follows the table and not the registrations: y is reported though nobody listens to
  // it, while the equal 7 and the unknown zz are missing.
  EXPECT_EQ(QStringList({"data x I32 7", "data y I32 1", "data x STRING no number"}),
            log.events().filter("data "));
}

TEST_F(ServerFixture, MalformedAndSplitMessagesKeepTheStreamInStep) {
  server->configuration()->addItem("x", U32);
  auto a = connectPeer();
  const QByteArray good = dataMessage("x", U32, Variant::fromUInt(9));
  // The outer header is right in each bad message, so the reader can step over it whole. Inside
  // come the name's length in two bytes, low byte first, the name, a type byte, the value's length
  // in four bytes and the value. For example, notAdding announces 9 value bytes but brings 5.
  const QByteArray badType = framed(1, bytes({1, 0, 'x', 200, 4, 0, 0, 0, 1, 2, 3, 4}));
  const QByteArray badLength = framed(1, bytes({1, 0, 'x', 1, 5, 0, 0, 0, 1, 2, 3, 4, 5}));
  const QByteArray notAdding = framed(1, bytes({1, 0, 'x', 4, 9, 0, 0, 0, 'a', 'b', 'c', 'd', 'e'}));
  const QByteArray oddArray = framed(1, bytes({1, 0, 'x', 9, 7, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7}));
  const QByteArray unknownType = framed(9, bytes({1, 2, 3}));
  const QByteArray emptyData = framed(1, QByteArray());
  // The good message goes last in the same write: it can be understood only if the six before it
  // were consumed to their exact ends.
  a->write(badType + badLength + notAdding + oddArray + unknownType + emptyData + good);
  ASSERT_TRUE(log.waitForCount("data x U32 9", 1));

  // A header in pieces of 2 and 3 bytes, a payload in two pieces, then two
  // whole messages in one write.
  const QByteArray second = dataMessage("x", U32, Variant::fromUInt(10));
  a->write(second.left(2));
  a->write(second.mid(2, 3));
  a->write(second.mid(5, 4));
  a->write(second.mid(9));
  a->write(dataMessage("x", U32, Variant::fromUInt(11)) + dataMessage("x", U32, Variant::fromUInt(12)));
  ASSERT_TRUE(log.waitForCount("data x U32 12", 1));
  // The complete list is compared, so a bad message taken for data, a lost value or a repeated one
  // would each show.
  EXPECT_EQ(QStringList({"data x U32 9", "data x U32 10", "data x U32 11", "data x U32 12"}),
            log.events().filter("data "));
}

TEST_F(ServerFixture, OutOfRangeLengthsCloseOnlyThatConnection) {
  // After the type byte comes the length in four bytes, low byte first: 16777217, which is 16 MiB
  // and one byte, then 0x80000000 and 0xffffffff, which would be negative as signed 32-bit
  // numbers. No payload follows, so the header alone must lead to the close.
  const QByteArray headers[] = {bytes({1, 1, 0, 0, 1}), bytes({1, 0, 0, 0, 0x80}),
                                bytes({0, 0xff, 0xff, 0xff, 0xff})};
  server->configuration()->addItem("x", U32);
  auto a = connectPeer();
  registerChannel(*a, "x");
  int round = 0;
  for (const QByteArray& header : headers) {
    // New in each round, so its count starts from zero, whereas the fixture's log runs on and is
    // expected to reach round + 1.
    MessageCapture capture;
    auto b = connectPeer();
    b->write(header);
    EXPECT_TRUE(b->waitClosed()) << round;
    EXPECT_TRUE(log.waitForCount("disconnected", round + 1)) << round;
    EXPECT_EQ(1, capture.countContaining("out of range")) << round;
    // Shows that a is still served after its neighbour was thrown out. The value changes with the
    // round, 100 to 102, so one left over from an earlier round cannot pass.
    server->sendDataDirect("x", Variant::fromUInt(100 + round));
    EXPECT_EQ(QString("x U32 %1").arg(100 + round), readValue(*a)) << round;
    ++round;
  }
  EXPECT_EQ(1, server->numClientsConnected());
}

TEST_F(ServerFixture, PeerGoneMidMessageIsOneDisconnection) {
  server->configuration()->addItem("x", U32);
  auto a = connectPeer();
  registerChannel(*a, "x");
  const QByteArray good = dataMessage("x", U32, Variant::fromUInt(5));
  // The header has five bytes: 3 cuts inside it, and 10 cuts after five bytes of payload.
  for (int cut : {3, 10}) {
    auto b = connectPeer();
    b->write(good.left(cut));
    b->socket().abort();
  }
  ASSERT_TRUE(log.waitForCount("disconnected", 2));
  // A full pass through another client before the counts are taken, so that a second disconnection
  // or a value made from the fragments has had time to appear.
  a->write(dataMessage("x", U32, Variant::fromUInt(6)));
  ASSERT_TRUE(log.waitForCount("data x U32 6", 1));
  EXPECT_EQ(2, log.count("disconnected"));
  EXPECT_EQ(0, log.events().filter("data x U32 5").size());
}

TEST_F(ServerFixture, HalfHeaderThenSilenceDelaysNeitherOthersNorClose) {
  server->configuration()->addItem("x", U32);
  auto a = connectPeer();
  registerChannel(*a, "x");
  auto b = connectPeer();
  // The type byte and one of four length bytes, so the server is left waiting for the other three.
  b->write(bytes({1, 13}));
  server->sendDataDirect("x", Variant::fromUInt(3));
  EXPECT_EQ("x U32 3", readValue(*a));
  // If closing waited for b to complete its header it would never return; the bound turns that
  // into a failure.
  runBounded([this]() { server->close(); }, "close");
  EXPECT_FALSE(server->isListening());
  EXPECT_EQ(0, server->numClientsConnected());
  EXPECT_TRUE(a->waitClosed());
  EXPECT_TRUE(b->waitClosed());
  EXPECT_EQ(1, log.count("closed"));
}

TEST_F(ServerFixture, QueuedSendingSendsTheLastValueOncePerTick) {
  server->configuration()->addItem("x", I32);
  // One second is long compared with the three calls below, so at most one tick can fall between
  // them.
  server->setQueuedSendingInterval(1000);
  server->sendData("x", Variant::fromInt(-1));
  EXPECT_EQ(-1, server->configuration()->data("x").toInt32()) << "stored without clients";
  auto a = connectPeer();
  registerChannel(*a, "x");
  EXPECT_TRUE(readValue(*a, 300).isEmpty()) << "nothing pending was kept for the new client";

  for (int v : {1, 2, 3}) {
    server->sendData("x", Variant::fromInt(v));
  }
  QStringList received;
  // Reads up to the final 3. If a tick falls between the calls, a 1 or a 2 may come first, so
  // received holds nothing or one entry. The wait of 2500 ms covers more than two intervals.
  for (QString value; !(value = readValue(*a, 2500)).isEmpty() && value != "x I32 3";) {
    received << value;
  }
  EXPECT_LE(received.size(), 1) << "three values in one interval, at most one tick between";

  // The counterpart without a queue: with the same interval still set, each of the three values
  // must arrive, in order.
  for (int v : {4, 5, 6}) {
    server->sendDataDirect("x", Variant::fromInt(v));
  }
  for (int v : {4, 5, 6}) {
    EXPECT_EQ(QString("x I32 %1").arg(v), readValue(*a));
  }
}

TEST_F(ServerFixture, DisconnectAllClientsKeepsListening) {
  auto a = connectPeer();
  auto b = connectPeer();
  ASSERT_TRUE(log.waitForCount("connected", 2));
  MessageCapture capture;
  server->disconnectAllClients();
  EXPECT_TRUE(a->waitClosed());
  EXPECT_TRUE(b->waitClosed());
  EXPECT_TRUE(log.waitForCount("disconnected", 2));
  // The end of a worker object has no entry in the fixture's log, so its captured message is
  // polled. The capture has to exist before the disconnection to catch both.
  EXPECT_TRUE(waitUntil([&]() { return capture.count("ServerThread destroyed") == 2; }));
  EXPECT_TRUE(server->isListening());
  EXPECT_EQ(0, server->numClientsConnected());
  auto c = connectPeer();
  EXPECT_TRUE(log.waitForCount("connected", 3));
}

TEST_F(ServerFixture, PortInUseEndsInErrorThenClosed) {
  // Holds a port for the whole test, so that the server's attempt to listen on the same number
  // must fail.
  QTcpServer holder;
  ASSERT_TRUE(holder.listen(QHostAddress::Any, 0));
  server->close();
  // Removes the entries of the fixture's own listening and of the close above; the exact list
  // below then belongs to the failed attempt alone.
  log.clear();
  EXPECT_FALSE(server->listen(holder.serverPort(), true));
  EXPECT_TRUE(log.waitForCount("closed", 1));
  EXPECT_EQ(QStringList({"serverError", "closed"}), log.events());
  EXPECT_FALSE(server->isListening());
  EXPECT_EQ(0, server->serverPort());
  EXPECT_TRUE(server->listen(0, true)) << "the server listens again after a failure";
  EXPECT_TRUE(server->listen(0, true)) << "a second listen changes nothing";
}

TEST_F(ServerFixture, AccessPolicyRefusesPeersAndExtraConnections) {
  MessageCapture capture;
  server->accessPolicy()->setMaxConnections(1);
  auto a = connectPeer();
  RawPeer refused;
  // Connecting succeeds even for a refused peer, because the system completes the TCP handshake
  // before the policy is applied. The refusal shows only as a close afterwards.
  ASSERT_TRUE(refused.connectTo(port));
  EXPECT_TRUE(refused.waitClosed());
  EXPECT_EQ(1, capture.countContaining("connection refused"));

  // Zero means no limit, not no clients: a is still connected, so the stranger must be turned away
  // for its address alone, and b is later let in as the second client.
  server->accessPolicy()->setMaxConnections(0);
  server->accessPolicy()->setAllowedPeers({QHostAddress("10.0.0.7")});
  RawPeer stranger;
  ASSERT_TRUE(stranger.connectTo(port));
  EXPECT_TRUE(stranger.waitClosed());
  EXPECT_EQ(2, capture.countContaining("connection refused"));

  server->accessPolicy()->setAllowedPeers({QHostAddress::LocalHost});
  auto b = connectPeer();
  EXPECT_TRUE(log.waitForCount("connected", 2));
  // Four connections were made, but the two refused ones must not be announced.
  EXPECT_EQ(2, log.count("connected"));
}

// A peer that connects and closes about a thousand times a second beside eleven steady clients,
// with room for sixteen: each closed connection frees its place at once, so new clients are never
// refused, however far the server's threads lag behind the closes.
TEST_F(ServerFixture, AConnectCloseLoopKeepsNoClientOut) {
  MessageCapture capture;
  // The steady clients and the one under test take 12 places, which leaves four for the
  // connections of the loop.
  server->accessPolicy()->setMaxConnections(16);
  std::vector<std::unique_ptr<RawPeer>> steady;
  for (int i = 0; i < 11; ++i) {
    steady.push_back(connectPeer());
  }
  std::atomic<bool> stop(false);
  std::atomic<int> loops(0);
  std::thread churner([&]() {
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    while (!stop) {
      const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
      if (fd >= 0 && ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) {
        ++loops;
      }
      ::close(fd);
      // About a thousand a second, as such a peer was seen to do.
      std::this_thread::sleep_for(std::chrono::microseconds(1000));
    }
  });
  int accepted = 0, refused = 0;
  // Goes on until the loop has made 1000 connections and 50 clients have been tried, whichever
  // takes longer; five refusals end it early.
  while ((loops < 1000 || accepted + refused < 50) && refused < 5) {
    RawPeer client;
    ASSERT_TRUE(client.connectTo(port));
    // Receiving the table is what counts as being accepted, since the connect alone would also
    // succeed for a refused client.
    if (client.read(2000).type == 0) {
      ++accepted;
    } else {
      ++refused;
    }
  }
  // Has to come before the join, which would otherwise wait for a loop that never ends.
  stop = true;
  churner.join();
  EXPECT_EQ(0, refused) << accepted << " accepted while the loop connected and closed " << loops << " times";
  EXPECT_EQ(0, capture.countContaining("connection refused"));
  // The steady clients are still served.
  for (auto& peer : steady) {
    EXPECT_EQ(QAbstractSocket::ConnectedState, peer->socket().state());
  }
}

/// How a client that has read the server's first message ends its connection cleanly (with FIN,
/// not with a reset).
struct CleanClose {
  const char* name;
  // True sends the FIN through shutdown before the descriptor is closed; false leaves it to the
  // close.
  bool shutdownFirst;
};

// Found by GoogleTest through the argument's type; without it a failure would show the parameter
// as raw bytes.
void PrintTo(const CleanClose& c, std::ostream* out) { *out << c.name; }

class CleanlyClosedClient : public ServerFixture, public ::testing::WithParamInterface<CleanClose> {};

// At the connection limit, a client that read the table and then closed cleanly frees its place at
// once, before its thread has seen the end: the next client is served. The closed client's thread
// is kept busy in the meantime (its registration, of any name, waits for the table, which the test
// holds), so only the socket can tell the server that the client has gone.
TEST_P(CleanlyClosedClient, FreesItsPlaceAtOnce) {
  MessageCapture capture;
  server->accessPolicy()->setMaxConnections(1);
  auto gone = connectPeer();
  {
    // Held until the end of this block. The wait for the disconnection has to stay outside it,
    // because the closed client's thread can go on only when the table is free again.
    configuration::ConfigurationLocker busy(*server->configuration());
    gone->write(messages::RegisterChannel::encode("x"));
    // Borrowed from the Qt socket, which stays its owner: the test sets an option and may shut
    // down sending, but leaves the closing to abort.
    const int fd = static_cast<int>(gone->socket().socketDescriptor());
    ASSERT_GE(fd, 0);
    // Lingering, the close returns once the server's side has acknowledged the FIN.
    const linger lingering = {1, testTimeoutMs / 1000};
    ASSERT_EQ(0, ::setsockopt(fd, SOL_SOCKET, SO_LINGER, &lingering, sizeof lingering));
    if (GetParam().shutdownFirst) {
      ASSERT_EQ(0, ::shutdown(fd, SHUT_WR));
    }
    // The table has already been read, so no unread bytes are left that would make the system send
    // a reset instead of a FIN.
    gone->socket().abort();

    RawPeer next;
    ASSERT_TRUE(next.connectTo(port));
    EXPECT_EQ(0, next.read().type) << "the next client gets the table";
    EXPECT_EQ(0, capture.countContaining("connection refused"));
  }
  EXPECT_TRUE(log.waitForCount("disconnected", 1));
}

// The last argument supplies the end of the test's name, as in
// Closes/CleanlyClosedClient.FreesItsPlaceAtOnce/ShutdownThenClose. GoogleTest requires these
// names to be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Closes, CleanlyClosedClient,
                         ::testing::Values(CleanClose{"Close", false}, CleanClose{"ShutdownThenClose", true}),
                         [](const ::testing::TestParamInfo<CleanClose>& info) {
                           return std::string(info.param.name);
                         });

TEST_F(ServerFixture, DirectSendingWhileClientsComeAndGo) {
  server->configuration()->addItem("x", U32);
  std::atomic<bool> stop(false);
  std::thread sender([&]() {
    unsigned int v = 0;
    while (!stop) {
      // Bursts with pauses, so that slow (sanitized) workers keep up.
      for (int i = 0; i < 10; ++i) {
        server->sendDataDirect("x", Variant::fromUInt(++v));
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  });
  // Each peer is destroyed at the end of its round while the sender keeps running, so connections
  // disappear in the middle of the stream. The registration's answer is consumed first; the extra
  // read shows that later values arrive too.
  for (int i = 0; i < 20; ++i) {
    auto peer = connectPeer();
    registerChannel(*peer, "x");
    EXPECT_NE(QString(), readValue(*peer));
  }
  stop = true;
  // The sender works on the server and on local variables by reference, so it must have ended
  // before they go away.
  sender.join();
  EXPECT_TRUE(log.waitForCount("disconnected", 20));
}

TEST_F(ServerFixture, AValueSentRightAfterTheRegistrationAnswerReachesANewClient) {
  // A client that has the table can register at once; the server must already
  // count it among those it sends to. Each new connection is a chance for the
  // server's thread to be between the table and the listing of the client.
  server->configuration()->addItem("x", U32);
  // From the second round on, the registration is answered with the value of the round before. In
  // round 2 that is 1001, and the value sent next is 1002, so the two cannot be confused.
  for (unsigned int round = 1; round <= 30; ++round) {
    auto peer = connectPeer();
    registerChannel(*peer, "x");
    server->sendDataDirect("x", Variant::fromUInt(1000 + round));
    EXPECT_EQ(QString("x U32 %1").arg(1000 + round), readValue(*peer)) << "round " << round;
  }
}

TEST_F(ServerFixture, ConfigurationsFromClientsAreNotDecoded) {
  server->configuration()->addItem("x", U32);
  auto a = connectPeer();
  // Decoded, this nesting overflows the parser's stack.
  a->write(framed(0, "<configuration>" + QByteArray("<a>").repeated(30000)));
  // Follows on the same stream, so it is reported only if the server has stepped over the whole
  // large payload and is still running.
  a->write(dataMessage("x", U32, Variant::fromUInt(9)));
  ASSERT_TRUE(log.waitForCount("data x U32 9", 1));
  EXPECT_EQ(0, log.count("disconnected"));
}

TEST_F(ServerFixture, RegistrationsAreBoundedInNameLengthAndCount) {
  const int longest = server::ServerThread::maxRegisteredNameLength;
  // The limit counts bytes. An n takes one, so fits lies exactly on the limit and tooLong one
  // above it. The character 0x20ac takes three in UTF-8, so longest / 3 + 1 of them exceed the
  // limit.
  const QString fits(longest, 'n');
  const QString tooLong = fits + "n";
  // Fewer UTF-16 units than the limit, more bytes.
  const QString tooLongInBytes(longest / 3 + 1, QChar(0x20ac));
  unsigned int value = 0;
  // All five names are in the table, with the values 1 to 5 in this order. A missing answer
  // therefore means a refusal and not an unknown channel, and the number confirms which channel
  // answered.
  for (const QString& name : {fits, tooLong, tooLongInBytes, QString("x"), QString("y")}) {
    server->configuration()->addItem(name, U32);
    server->sendDataDirect(name, Variant::fromUInt(++value));
  }
  MessageCapture capture;
  auto a = connectPeer();
  a->write(messages::RegisterChannel::encode(tooLong) + messages::RegisterChannel::encode(tooLongInBytes) +
           messages::RegisterChannel::encode(fits));
  // Answers come in the order of the registrations: a refused one would come first.
  EXPECT_EQ(fits + " U32 1", readValue(*a));
  EXPECT_EQ(2, capture.countContaining(QString("refused: the name is longer than %1 bytes").arg(longest)));

  QByteArray burst;
  // The accepted name already holds one place, so this loop, starting at 1, fills the rest
  // exactly. Names that are not in the table use up places too but are not answered.
  for (int i = 1; i < server::ServerThread::maxRegistrationsPerConnection; ++i) {
    burst += messages::RegisterChannel::encode(QString("absent%1").arg(i));
  }
  // x is refused both times, yet the message about the limit is expected once: repeated refusals
  // must not fill the log.
  burst += messages::RegisterChannel::encode("x") + messages::RegisterChannel::encode("x");
  // Giving up one name makes room for exactly one more, so y is accepted directly after it.
  burst += messages::UnregisterChannel::encode("absent1") + messages::RegisterChannel::encode("y");
  a->write(burst);
  // If x had been registered, its answer "x U32 4" would have come first.
  EXPECT_EQ("y U32 5", readValue(*a)) << "x was refused, y took the freed place";
  EXPECT_EQ(1, capture.countContaining(QString("refused: more than %1 channels")
                                           .arg(server::ServerThread::maxRegistrationsPerConnection)));
  EXPECT_EQ(0, log.count("disconnected"));
}

TEST_F(ServerFixture, ValuesForAClientThatDoesNotReadAreBoundedOldestFirst) {
  server->configuration()->addItem("b", BYTEARRAY);
  auto slow = connectPeer();
  // Also takes the answer with the initial value off the stream, so that it is not counted among
  // the 400 below.
  registerChannel(*slow, "b");
  // 100 MB for a client that reads nothing meanwhile: far more than the
  // connection's queue, its write buffer and the system's buffers hold.
  const int count = 400;
  for (int i = 0; i < count; ++i) {
    // The first four bytes carry the number, 0000 to 0399. The rest only adds size, and resize
    // leaves its contents unspecified, so the reader looks at the first four bytes alone.
    QByteArray value = QByteArray::number(i).rightJustified(4, '0');
    value.resize(256 * 1024);
    server->sendDataDirect("b", Variant(value));
  }
  int received = 0;
  int last = -1;
  // Number 399 is the newest value and ends the loop; how many arrive before it depends on how
  // much was dropped.
  while (last != count - 1) {
    RawMessage message = slow->read();
    // The table change made just before the connection may still be on its way.
    while (message.type == 0) {
      message = slow->read();
    }
    ASSERT_EQ(1, message.type) << "after " << received << " values";
    QString name;
    DataType type = NOTYPE;
    Variant value;
    ASSERT_TRUE(messages::Data::decode(message.payload, &name, &type, &value));
    const int index = value.get<QByteArray>().left(4).toInt();
    // Gaps are allowed, but repeats and steps back are not: after 12 may come 300, but not 12 or
    // 11.
    EXPECT_GT(index, last) << "in order, the oldest dropped";
    last = index;
    ++received;
  }
  // The values reach the connection's queue on its own thread: the count is final only once the
  // newest value, which is never dropped, has arrived.
  const quint64 dropped = server->droppedValues();
  EXPECT_GT(dropped, 0u);
  // Each value must be either received or counted as dropped: 150 received, for example, would
  // require 250 dropped.
  EXPECT_EQ(static_cast<quint64>(count), received + dropped) << "nothing lost but what was counted";
}

TEST(ServerThreadTest, ThreadThatCannotStartIsReportedNotAwaited) {
  ensureTestApplication();
  server::ServerThread worker(nullptr, -1);
  // Below every system's minimum: creating the thread fails.
  worker.setStackSize(1);
  // Starts as true, so only the result of start can make the check below pass.
  bool started = true;
  // A start that waited for a sign of life from the new thread would block for good here, since
  // that thread never runs.
  runBounded([&]() { started = worker.start(); }, "the start of a thread that cannot be created");
  EXPECT_FALSE(started);
}

TEST(ServerThreadTest, RefusedDescriptorIsAClientError) {
  ensureTestApplication();
  // Declared before the worker and so destroyed after it: the lambdas write to it from the
  // worker's thread.
  EventLog log;
  server::ServerThread worker(nullptr, -1);
  QObject::connect(&worker, &server::ServerThread::error,
                   [&log](QAbstractSocket::SocketError code, const QString& text) {
                     log.add(QString("%1 %2").arg(int(code)).arg(text));
                   });
  QObject::connect(&worker, &server::ServerThread::connected,
                   [&log](const QHostAddress&, quint16) { log.add("connected"); });
  worker.start();
  EXPECT_TRUE(worker.wait(testTimeoutMs));
  // The -1 in the text is the error code, QAbstractSocket::UnknownSocketError, and not the
  // descriptor. The exact list also rules out a connected entry.
  EXPECT_EQ(QStringList({"-1 Error settings socket descriptor"}), log.events());
}

TEST(ServerDefaultPortTest, ListensOn9080) {
  // The number is fixed here, unlike in the other tests, so a port held by another program is a
  // reason to skip and not a failure.
  if (!tcpPortFree(9080)) {
    GTEST_SKIP() << "another program holds TCP port 9080";
  }
  ensureTestApplication();
  server::Server server;
  // -1 asks for the default port, whereas 0 would leave the choice to the system.
  EXPECT_TRUE(server.listen(-1, true));
  EXPECT_EQ(9080, server.serverPort());
  server.close();
  EXPECT_EQ(0, server.serverPort());
}

TEST(ServerLifetimeTest, DestructionWithClientsEndsInTime) {
  ensureTestApplication();
  server::Server* server = new server::Server();
  ASSERT_TRUE(server->listen(0, true));
  RawPeer a;
  ASSERT_TRUE(a.connectTo(server->serverPort()));
  EXPECT_EQ(0, a.read().type);
  // A plain pointer lets the deletion run on the bounded thread. close is not called first, so the
  // destructor alone has to end the connection and its thread, here within two seconds.
  runBounded([server]() { delete server; }, "the server's destructor", 2000);
  EXPECT_TRUE(a.waitClosed());
}
