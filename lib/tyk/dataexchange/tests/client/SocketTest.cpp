/*
 * Checks how the client's socket limits memory when its peer does not read. Posted messages first
 * wait in a queue that drops the oldest values beyond its bound, then move to the connection's
 * write buffer, which has a bound of its own. The test posts far more than fits, checks both
 * bounds, then lets the peer read and compares what arrives with the number counted as dropped.
 * Each value carries its index, so order and gaps can be seen.
 */
#include <algorithm>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include <QTcpServer>

#include "../TestSupport.h"
#include "tyk/dataexchange/client/Events.h"
#include "tyk/dataexchange/client/Socket.h"
#include "tyk/dataexchange/messages/Data.h"
#include "tyk/dataexchange/messages/Header.h"

using namespace tyk::dataexchange;
using tyk::core::variant::Variant;

TEST(SocketTest, OutgoingMessagesAreBoundedOldestValuesFirst) {
  ensureTestApplication();
  QTcpServer listener;
  ASSERT_TRUE(listener.listen(QHostAddress::LocalHost, 0));
  client::Socket socket;
  socket.connectToHost(QHostAddress::LocalHost, listener.serverPort());
  ASSERT_TRUE(socket.waitForConnected(testTimeoutMs));
  ASSERT_TRUE(listener.waitForNewConnection(testTimeoutMs));
  std::unique_ptr<QTcpSocket> peer(listener.nextPendingConnection());
  // A peer that takes nothing while this thread's events run.
  peer->setReadBufferSize(1);

  // Everything posted before this thread's loop runs: the queue alone bounds it.
  const int valueSize = 256 * 1024;
  // 200 values of 256 KiB make 50 MiB in all.
  const int count = 200;
  socket.post(new client::SendDataEvent(messages::makeMessage(messages::CONFIGURATION_MESSAGE, "first")));
  for (int i = 0; i < count; ++i) {
    // The index goes in front as four digits, 7 as 0007, and the value is then stretched to its
    // full size.
    QByteArray value = QByteArray::number(i).rightJustified(4, '0');
    value.resize(valueSize);
    socket.post(new client::SendDataEvent(messages::Data::encode("b", BYTEARRAY, Variant(value))));
  }
  const quint64 dropped = socket.droppedValues();
  // The quotient is how many bare values the queue can hold. Each message adds 13 bytes of
  // framing, so at least the remainder of the 200 must be dropped.
  EXPECT_GE(dropped, static_cast<quint64>(count - client::Socket::maxQueuedBytes / valueSize));

  // The peer reads nothing yet: the connection's own buffer fills up to its bound and no further.
  ASSERT_TRUE(waitUntil([&]() { return socket.bytesToWrite() >= client::Socket::maxUnwrittenBytes; }));
  // The bound may be passed by the message that reaches it: one value plus its framing, for which
  // 100 bytes are ample.
  EXPECT_LT(socket.bytesToWrite(), client::Socket::maxUnwrittenBytes + valueSize + 100);

  // 0 means no limit, so the peer starts to take everything.
  peer->setReadBufferSize(0);
  // Megabytes go through the loopback here, which a sanitizer build takes many seconds for.
  const int transferPatienceMs = 60000;
  QByteArray received;
  std::vector<int> indexes;
  int types = 0;
  ASSERT_TRUE(waitUntil([&]() {
    received += peer->readAll();
    // readAll returns pieces of any size, so whole messages are cut off the front and a partial
    // one waits for the next round.
    while (received.size() >= messages::headerSize) {
      const int length = static_cast<int>(messages::readUInt32(received.constData() + 1));
      if (received.size() < messages::headerSize + length) {
        break;
      }
      const QByteArray payload = received.mid(messages::headerSize, length);
      if (received[0] == char(messages::CONFIGURATION_MESSAGE)) {
        EXPECT_TRUE(indexes.empty() && types == 0) << "the configuration first, and once";
        ++types;
      } else {
        QString name;
        DataType type = NOTYPE;
        Variant value;
        EXPECT_TRUE(messages::Data::decode(payload, &name, &type, &value));
        indexes.push_back(value.get<QByteArray>().left(4).toInt());
      }
      received.remove(0, messages::headerSize + length);
    }
    // The newest value, index 199, is not dropped and comes last, so it marks the end.
    return !indexes.empty() && indexes.back() == count - 1;
  }, transferPatienceMs));
  EXPECT_EQ(1, types);
  EXPECT_TRUE(std::is_sorted(indexes.begin(), indexes.end())) << "in order";
  EXPECT_EQ(static_cast<quint64>(count), indexes.size() + dropped) << "nothing lost but what was counted";
  // With 40 dropped, for example, 0 to 39 are gone and the first index to arrive is 40.
  EXPECT_EQ(static_cast<int>(dropped), indexes.front()) << "the oldest dropped, the newest kept";
  EXPECT_EQ(dropped, socket.droppedValues());
}
