/*
 * Tests the client against two kinds of server: the real one from ServerFixture, and bare TCP
 * sockets that send handmade bytes. LoggedClient turns the client's signals into texts, and the
 * tests wait for those texts instead of sleeping. In the fixture tests c->log holds what the
 * client saw, while the inherited log shows what arrived at the server. Counts in both logs run on
 * over reconnections, so a test waits for the second or third configuration, not for a new first
 * one. Several checks rest on order: once a later message has arrived, the earlier ones on that
 * connection have been handled.
 */
#include <memory>

#include <QTcpServer>
#include <QTcpSocket>

#include "../server/ServerFixture.h"
#include "tyk/dataexchange/client/Client.h"
#include "tyk/dataexchange/messages/Configuration.h"
#include "tyk/dataexchange/messages/Data.h"
#include "tyk/dataexchange/messages/Header.h"

using namespace tyk::dataexchange;
using tyk::core::variant::Variant;

namespace {

/// A client whose signals go to a log: "state <n>", "error", "data <name> <type> <value>",
/// "connected", "disconnected", "configuration".
struct LoggedClient {
  // The lambdas have no context object, so they run in whichever thread emits the signal;
  // EventLog's lock makes that work. They capture this, so the object must stay where it was
  // built.
  LoggedClient() {
    QObject::connect(&client, &client::Client::stateChanged,
                     [this](QAbstractSocket::SocketState s) { log.add(QString("state %1").arg(s)); });
    QObject::connect(&client, &client::Client::error,
                     [this](QAbstractSocket::SocketError, const QString&) { log.add("error"); });
    QObject::connect(&client, &client::Client::dataReceived,
                     [this](const QString& name, DataType type, const Variant& value) {
                       log.add(QString("data %1 %2 %3")
                                   .arg(name)
                                   .arg(dataTypeName(type))
                                   .arg(QString::fromStdString(value.toString())));
                     });
    QObject::connect(&client, &client::Client::connected, [this]() { log.add("connected"); });
    QObject::connect(&client, &client::Client::disconnected, [this]() { log.add("disconnected"); });
    QObject::connect(&client, &client::Client::configurationReceived, [this]() { log.add("configuration"); });
  }
  // Declared before the client and so destroyed after it: a signal sent while the client shuts
  // down still finds the log.
  EventLog log;
  client::Client client;
};

class ClientTest : public ServerFixture {
protected:
  // Filled after listening, the table's change notices could still be on
  // their way when the client connects: it would first get the table without
  // x and drop the value answering its registration of x.
  void fillTable() override {
    server->configuration()->addItem("x", U32);
    server->configuration()->addItem("y", STRING);
  }
  void SetUp() override {
    ServerFixture::SetUp();
    c.reset(new LoggedClient());
    c->client.setAddress(QString("127.0.0.1:%1").arg(port));
  }
  void TearDown() override {
    // The client goes before the fixture takes down its server, so it is not left to react to the
    // server's end.
    c.reset();
    ServerFixture::TearDown();
  }
  // The argument is the total since the client was made, not the number for this connection: a
  // first connection waits for 1, a reconnection for 2 or more. A failed ASSERT here leaves this
  // helper only, and the calling test runs on.
  void connectClient(int configurations = 1) {
    c->client.connectToServer();
    ASSERT_TRUE(c->log.waitForCount("configuration", configurations));
  }
  std::unique_ptr<LoggedClient> c;
};

TEST(ClientAddressTest, AddressTexts) {
  ensureTestApplication();
  client::Client client;
  const struct {
    const char* text;
    const char* address;
  } cases[] = {{"127.0.0.1", "127.0.0.1"},
               {"127.0.0.1:9081", "127.0.0.1:9081"},
               {"127.0.0.1:abc", "127.0.0.1:0"},
               {"localhost:9081", ":9081"},
               {"::1", ":0"}};
  // What reads back shows how each text was understood: a port that is no number becomes 0, a
  // missing port stays missing, and a host name leaves the address part empty. The IPv6 text ends
  // up with neither address nor port.
  for (const auto& c : cases) {
    client.setAddress(c.text);
    EXPECT_EQ(QString(c.address), client.address()) << c.text;
  }
}

TEST(ClientAddressTest, HostNameFailsToConnect) {
  ensureTestApplication();
  LoggedClient c;
  c.client.setAddress("localhost:1");
  c.client.connectToServer();
  // The host name was not taken as an address, so the attempt must end in the error signal rather
  // than in silence.
  EXPECT_TRUE(c.log.waitForCount("error", 1));
  EXPECT_FALSE(c.client.isConnected());
}

TEST_F(ClientTest, RegistrationsGoOutAfterEveryConfiguration) {
  // Set before the client connects, so that the answer to its registration has a value to carry.
  server->sendData("x", Variant::fromUInt(42));
  // Registered while there is no connection: the client has to remember the name and send it once
  // the table arrives.
  c->client.registerChannel("x");
  EXPECT_TRUE(c->client.isChannelRegistered("x"));
  connectClient();
  EXPECT_TRUE(c->log.waitForCount("data x U32 42", 1)) << "the server answered the registration";
  EXPECT_TRUE(c->client.isConnected());
  EXPECT_EQ(U32, c->client.configuration()->type("x"));

  // A change of the server's table makes it send the table again, which is the second
  // configuration.
  server->configuration()->addItem("z", I32);
  ASSERT_TRUE(c->log.waitForCount("configuration", 2));
  EXPECT_EQ(I32, c->client.configuration()->type("z"));
  c->client.disconnectFromServer();
  ASSERT_TRUE(c->log.waitForCount("disconnected", 1));
  // The third configuration: the first connection brought two, and the log was not cleared.
  connectClient(3);
  EXPECT_TRUE(c->log.waitForCount("data x U32 42", 2)) << "registered again, answered again";

  c->client.unregisterChannel("x");
  EXPECT_FALSE(c->client.isChannelRegistered("x"));
  // Removing z brings a fourth table and with it another round of registrations, which must no
  // longer include x.
  server->configuration()->removeItem("z");
  ASSERT_TRUE(c->log.waitForCount("configuration", 4));
  // The server reads a client's messages in order: once it has answered the registration of "y",
  // it has read the unregistration of "x" too. Values sent to one client arrive in order, so "x"
  // sent before the second "y" value would have arrived before it.
  server->sendDataDirect("y", Variant::fromStdString("seen"));
  c->client.registerChannel("y");
  ASSERT_TRUE(c->log.waitForCount("data y STRING seen", 1));
  server->sendDataDirect("x", Variant::fromUInt(43));
  server->sendDataDirect("y", Variant::fromStdString("after"));
  EXPECT_TRUE(c->log.waitForCount("data y STRING after", 1));
  // The second y value has arrived and was sent after 43, so a count of 0 here is final and not
  // just early.
  EXPECT_EQ(0, c->log.count("data x U32 43"));
}

TEST_F(ClientTest, QueuedAndDirectSending) {
  c->client.sendData("x", Variant::fromUInt(1));
  // Before the first table the client knows no channel x, so the value is not even stored locally.
  EXPECT_TRUE(c->client.configuration()->data("x").isEmpty()) << "nothing before the table";
  // A long interval gives the quick calls below time to fall into one sending period.
  c->client.setQueuedSendingInterval(1000);
  connectClient();

  const Variant same = Variant::fromUInt(7);
  c->client.sendData("x", same);
  c->client.sendData("x", same);
  c->client.sendData("zz", Variant::fromUInt(1));
  // This log is the server's side. The equal value sent twice must show up once, which is checked
  // further down.
  ASSERT_TRUE(log.waitForCount("data x U32 7", 1));

  for (unsigned int v : {8u, 9u, 10u}) {
    c->client.sendData("x", Variant::fromUInt(v));
  }
  // Only the newest queued value is sure to arrive; 8 and 9 may be replaced by 10 before they are
  // sent.
  ASSERT_TRUE(log.waitForCount("data x U32 10", 1));
  for (unsigned int v : {11u, 12u, 13u}) {
    c->client.sendDataDirect("x", Variant::fromUInt(v));
  }
  ASSERT_TRUE(log.waitForCount("data x U32 13", 1));
  const QStringList data = log.events().filter("data ");
  EXPECT_EQ(1, data.count("data x U32 7"));
  // Sent one by one, the values would make 1 + 3 + 3 = 7 lines: 7, then 8 to 10, then 11 to 13. At
  // most 6 means that at least one queued value was replaced by a newer one.
  EXPECT_LE(data.size(), 6) << data.join(", ");
  // Direct values are not merged: all three arrive, in the order of the calls.
  EXPECT_EQ(QStringList({"data x U32 11", "data x U32 12", "data x U32 13"}), data.mid(data.size() - 3));
}

TEST_F(ClientTest, AnswersFromTheClientThreadGoOutInOrder) {
  // Connected directly, the handler runs in the client's own thread: an answer
  // goes out at once when nothing is queued, else behind the queued requests.
  QObject::connect(
      &c->client, &client::Client::dataReceived, &c->client,
      [this](const QString& name, DataType, const Variant& value) {
        const unsigned int v = value.toUInt32();
        if (name != "x" || v > 3) {
          return; // not the channel, or the answer to the registration
        }
        // For 2 a request is made just before the answers, so they take the path behind queued
        // requests; for 1 and 3 the handler makes no such request first.
        if (v == 2) {
          c->client.unregisterChannel("y");
        }
        c->client.sendDataDirect("y", Variant::fromStdString(QString("answer %1a").arg(v).toStdString()));
        c->client.sendDataDirect("y", Variant::fromStdString(QString("answer %1b").arg(v).toStdString()));
      },
      Qt::DirectConnection);
  // 100 is above the handler's limit of 3, so it draws no answer. Its arrival proves that the
  // registration was handled, and 1, 2 and 3 cannot be sent too early.
  server->sendDataDirect("x", Variant::fromUInt(100));
  c->client.registerChannel("x");
  connectClient();
  ASSERT_TRUE(c->log.waitForCount("data x U32 100", 1)) << "the registration was answered";
  for (unsigned int v : {1u, 2u, 3u}) {
    server->sendDataDirect("x", Variant::fromUInt(v));
    // Waiting for the b answer before sending the next value keeps the rounds apart, so the list
    // below tests the order within each round.
    ASSERT_TRUE(log.waitForCount(QString("data y STRING answer %1b").arg(v), 1)) << log.events().join(", ");
  }
  EXPECT_EQ(QStringList({"data y STRING answer 1a", "data y STRING answer 1b", "data y STRING answer 2a",
                         "data y STRING answer 2b", "data y STRING answer 3a", "data y STRING answer 3b"}),
            log.events().filter("data "));
}

TEST_F(ClientTest, ValuesSetWhileDisconnectedGoOutAfterReconnecting) {
  c->client.setQueuedSendingInterval(50);
  connectClient();
  c->client.disconnectFromServer();
  ASSERT_TRUE(c->log.waitForCount("disconnected", 1));
  // Both ends must have seen the end of the connection, or the values below could still travel
  // over the old one.
  ASSERT_TRUE(log.waitForCount("disconnected", 1));
  // A queued value is kept in the client's table and goes out after the reconnection; the direct
  // one in the next line is dropped.
  c->client.sendData("y", Variant::fromStdString("later"));
  c->client.sendDataDirect("x", Variant::fromUInt(5));
  EXPECT_EQ(0, log.events().filter("data ").size());
  EXPECT_EQ("later", c->client.configuration()->data("y").toString()) << "the table survives";
  connectClient(2);
  EXPECT_TRUE(log.waitForCount("data y STRING later", 1));
  EXPECT_EQ(0, log.count("data x U32 5")) << "direct messages are not kept";
}

TEST(ClientRawServerTest, BadConfigurationKeepsTheTableAndBadLengthCloses) {
  ensureTestApplication();
  QTcpServer raw;
  ASSERT_TRUE(raw.listen(QHostAddress::LocalHost, 0));
  LoggedClient c;
  c.client.setAddress(QString("127.0.0.1:%1").arg(raw.serverPort()));
  c.client.connectToServer();
  ASSERT_TRUE(raw.waitForNewConnection(testTimeoutMs));
  // nextPendingConnection returns a child of the QTcpServer. Declared after raw, the pointer
  // deletes the socket first, and the server does not delete it a second time.
  std::unique_ptr<QTcpSocket> link(raw.nextPendingConnection());

  MessageCapture capture;
  configuration::Configuration table;
  table.addItem("kept", I32);
  link->write(messages::Configuration::encode(table));
  // Cut off in the middle of a tag, so decoding fails. The framing is intact, and the client can
  // go on with the next message.
  link->write(messages::makeMessage(0, "<configuration><item"));
  link->write(messages::makeMessage(2, "ignored by a client"));
  link->write(messages::Data::encode("kept", I32, Variant::fromInt(-4)));
  link->waitForBytesWritten(testTimeoutMs);
  // The value was written last, so its arrival shows that the three messages before it were
  // handled and the exact counts below are final.
  ASSERT_TRUE(c.log.waitForCount("data kept I32 -4", 1));
  EXPECT_EQ(1, c.log.count("configuration"));
  EXPECT_EQ(1, capture.count("Client error decoding configuration"));
  EXPECT_EQ(I32, c.client.configuration()->type("kept"));

  // The length bytes read 0x7fffffff, about 2 GB. No payload follows, so the client has to refuse
  // on the header alone instead of waiting for the rest.
  link->write(bytes({1, 0xff, 0xff, 0xff, 0x7f}));
  link->waitForBytesWritten(testTimeoutMs);
  EXPECT_TRUE(c.log.waitForCount("disconnected", 1));
  EXPECT_EQ(1, capture.countContaining("out of range"));
}

/// A server of raw bytes for one client: accepts its connections in turn.
class RawServer {
public:
  RawServer() {
    ensureTestApplication();
    // EXPECT and not ASSERT: an ASSERT returns from its function without a value, which a
    // constructor does not allow.
    EXPECT_TRUE(_server.listen(QHostAddress::LocalHost, 0));
    client.client.setAddress(QString("127.0.0.1:%1").arg(_server.serverPort()));
  }
  /// Connects the client and returns the server's end of the new connection.
  std::unique_ptr<QTcpSocket> connect() {
    client.client.connectToServer();
    EXPECT_TRUE(_server.waitForNewConnection(testTimeoutMs));
    // The socket is also a child of _server, so the caller must let go of it before the RawServer
    // ends. The tests do so by declaring it later.
    return std::unique_ptr<QTcpSocket>(_server.nextPendingConnection());
  }
  static void send(QTcpSocket& link, const QByteArray& bytes) {
    link.write(bytes);
    link.waitForBytesWritten(testTimeoutMs);
  }
  static QByteArray configurationOf(const QString& name, DataType type) {
    configuration::Configuration table;
    table.addItem(name, type);
    return messages::Configuration::encode(table);
  }

  LoggedClient client;

private:
  QTcpServer _server;
};

TEST(ClientRawServerTest, DeeplyNestedConfigurationClosesTheConnection) {
  RawServer raw;
  std::unique_ptr<QTcpSocket> link = raw.connect();
  MessageCapture capture;
  RawServer::send(*link, RawServer::configurationOf("kept", I32));
  ASSERT_TRUE(raw.client.log.waitForCount("configuration", 1));
  // Decoded, this nesting overflows the parser's stack.
  RawServer::send(*link, messages::makeMessage(0, "<configuration>" + QByteArray("<a>").repeated(30000)));
  // Unlike a table that is merely malformed, a refused one ends the connection. The table received
  // before it stays in use.
  EXPECT_TRUE(raw.client.log.waitForCount("disconnected", 1));
  EXPECT_EQ(1, capture.countContaining("configuration refused (elements nested deeper than"));
  EXPECT_EQ(1, raw.client.log.count("configuration"));
  EXPECT_EQ(I32, raw.client.client.configuration()->type("kept"));
}

TEST(ClientRawServerTest, ReconnectingAfterACutMessageReadsTheNewStreamFromItsStart) {
  RawServer raw;
  std::unique_ptr<QTcpSocket> first = raw.connect();
  RawServer::send(*first, RawServer::configurationOf("old", U32));
  ASSERT_TRUE(raw.client.log.waitForCount("configuration", 1));
  // A data message's header announcing 50 bytes, then 10 of them, then the end.
  RawServer::send(*first, bytes({1, 50, 0, 0, 0}) + QByteArray(10, 'p'));
  first->disconnectFromHost();
  // Waiting here makes sure the client has taken in the cut message and the close before the new
  // connection starts.
  ASSERT_TRUE(raw.client.log.waitForCount("disconnected", 1));

  std::unique_ptr<QTcpSocket> second = raw.connect();
  // Both messages go out in one write. If the 10 old bytes were still counted, the client would
  // take the first 40 bytes of this stream as the rest of the 50 and lose the table.
  RawServer::send(*second, RawServer::configurationOf("fresh", U32) +
                               messages::Data::encode("fresh", U32, Variant::fromUInt(7)));
  EXPECT_TRUE(raw.client.log.waitForCount("data fresh U32 7", 1)) << raw.client.log.events().join(", ");
  EXPECT_EQ(2, raw.client.log.count("configuration"));
  EXPECT_EQ(U32, raw.client.client.configuration()->type("fresh"));
}

} // namespace
