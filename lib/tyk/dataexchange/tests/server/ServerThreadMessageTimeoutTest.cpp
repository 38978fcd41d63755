// Connections that owe the server a message: silent ones took every place for as long as they
// stayed. Each is dropped once its message is overdue, said once, and its place goes to the next
// client; a client that sends slowly, or only listens after its registrations, stays.
#include <chrono>
#include <thread>
#include <utility>
#include <vector>

#include "ServerFixture.h"
#include "tyk/dataexchange/messages/Data.h"
#include "tyk/dataexchange/messages/RegisterChannel.h"

using namespace tyk::dataexchange;
using tyk::core::variant::Variant;

TEST_F(ServerFixture, SilentConnectionsAreDroppedAndFreeTheirPlaces) {
  MessageCapture capture;
  server->accessPolicy()->setMaxConnections(16);
  server->accessPolicy()->setMessageTimeout(2000);
  std::vector<std::unique_ptr<RawPeer>> silent;
  for (int i = 0; i < 16; ++i) {
    silent.push_back(connectPeer());
  }
  RawPeer refused;
  ASSERT_TRUE(refused.connectTo(port));
  EXPECT_TRUE(refused.waitClosed());
  EXPECT_EQ(1, capture.countContaining("refused, 16 connections already open"));

  ASSERT_TRUE(log.waitForCount("disconnected", 16));
  for (auto& peer : silent) {
    EXPECT_TRUE(peer->waitClosed(500));
  }
  // Said once for each, in the log and to the server's owner.
  EXPECT_EQ(16, capture.countContaining("Connection from 127.0.0.1 dropped: no complete message within 2 s"));
  EXPECT_EQ(16, log.events().filter("clientError 5 Connection from 127.0.0.1 dropped").size());
  auto next = connectPeer();
  EXPECT_TRUE(log.waitForCount("connected", 17));
  EXPECT_TRUE(waitUntil([this]() { return server->numClientsConnected() == 1; }));
  EXPECT_EQ(1, capture.countContaining("refused"));
}

namespace {

const int TimeoutMs = 1000;

// What a client sends: each piece after a pause.
struct Piece {
  int pauseMs;
  QByteArray bytes;
};

struct OwedMessageCase {
  const char* name;
  std::vector<Piece> sends;
  // The end of the log line when the server drops it; null when it stays.
  const char* dropped;
  // How long after its last piece the client may still be connected.
  int closedWithinMs = 3 * TimeoutMs;
};

void PrintTo(const OwedMessageCase& c, std::ostream* os) { *os << c.name; }

QByteArray registration() { return messages::RegisterChannel::encode(QStringLiteral("x")); }
QByteArray value() { return messages::Data::encode(QStringLiteral("x"), U32, Variant::fromUInt(7)); }

class OwedMessageTest : public ServerFixture, public ::testing::WithParamInterface<OwedMessageCase> {
protected:
  void fillTable() override { server->configuration()->addItem("x", U32); }
};

TEST_P(OwedMessageTest, IsDroppedOnlyWhenOverdue) {
  const OwedMessageCase& c = GetParam();
  MessageCapture capture;
  server->accessPolicy()->setMessageTimeout(TimeoutMs);
  auto peer = connectPeer();
  for (const Piece& piece : c.sends) {
    std::this_thread::sleep_for(std::chrono::milliseconds(piece.pauseMs));
    peer->write(piece.bytes);
  }
  if (c.dropped) {
    EXPECT_TRUE(peer->waitClosed(c.closedWithinMs));
    ASSERT_TRUE(log.waitForCount("disconnected", 1));
    EXPECT_EQ(1, capture.countContaining(QString("Connection from 127.0.0.1 dropped: ") + c.dropped));
    EXPECT_EQ(0, server->numClientsConnected());
  } else {
    EXPECT_FALSE(peer->waitClosed(2 * TimeoutMs));
    EXPECT_EQ(0, capture.countContaining("dropped"));
    // Still served: a value of the channel reaches it (after the answer to its registration).
    server->sendDataDirect("x", Variant::fromUInt(9));
    QString got = readValue(*peer);
    if (got == "x U32 0") {
      got = readValue(*peer);
    }
    EXPECT_EQ("x U32 9", got);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Clients, OwedMessageTest,
    ::testing::Values(
        OwedMessageCase{"SilentFromTheStart", {}, "no complete message within 1 s"},
        OwedMessageCase{"HalfAHeader", {{0, value().left(2)}}, "no complete message within 1 s"},
        OwedMessageCase{"HeaderWithoutItsPayload", {{0, value().left(5)}}, "no complete message within 1 s"},
        // Bytes that drip in do not extend the time of their message: dropped while they drip.
        OwedMessageCase{"DrippingPastTheTime",
                        {{0, value().left(1)},
                         {300, value().mid(1, 1)},
                         {300, value().mid(2, 1)},
                         {300, value().mid(3, 1)},
                         {300, value().mid(4, 1)},
                         {300, value().mid(5, 1)},
                         {300, value().mid(6, 1)},
                         {300, value().mid(7, 1)}},
                        "no complete message within 1 s",
                        200},
        OwedMessageCase{"RegisteredThenHalfAMessage",
                        {{0, registration()}, {200, value().left(3)}},
                        "a message left incomplete for 1 s"},
        OwedMessageCase{
            "SlowButComplete",
            {{0, registration().left(2)}, {150, registration().mid(2, 3)}, {150, registration().mid(5)}},
            nullptr},
        OwedMessageCase{"RegisteredThenOnlyListening", {{0, registration()}}, nullptr},
        OwedMessageCase{"MessagesNowAndThen",
                        {{0, registration()}, {600, value()}, {600, value().left(4)}, {300, value().mid(4)}},
                        nullptr}),
    [](const ::testing::TestParamInfo<OwedMessageCase>& info) { return std::string(info.param.name); });

TEST_F(ServerFixture, AMessageTimeoutOfZeroKeepsSilentConnections) {
  MessageCapture capture;
  server->accessPolicy()->setMessageTimeout(0);
  auto peer = connectPeer();
  EXPECT_FALSE(peer->waitClosed(2 * TimeoutMs));
  EXPECT_EQ(0, capture.countContaining("dropped"));
}

} // namespace
