/*
 * Drives the public Server and Client classes against each other over a loopback connection. The
 * subclasses turn each overridden notification into a line of an EventLog, and the tests wait for
 * these lines before they read state that another thread may still be changing. One test follows a
 * whole session from listening to disconnection, another checks what remains usable after stop(),
 * and a third checks the socket state texts alone.
 */
#include <gtest/gtest.h>

#include <QAbstractSocket>

#include "TestSupport.h"
#include "server/ServerFixture.h"
#include "tyk/dataexchange/Client.h"
#include "tyk/dataexchange/Server.h"

using namespace tyk::dataexchange;
using tyk::core::variant::Variant;

namespace {

// Writes the server's notifications as text. Both overloads of clientConnected and
// clientDisconnected are logged, with the word "port" telling them apart.
class LoggedServer : public Server {
public:
  // Stopping here, and not only in the base class, matters: once this destructor is done, the log
  // and the overrides are gone, and a late notification would have nowhere to go.
  ~LoggedServer() override { stop(); }
  // A dual-stack listener may see the IPv4 peer as ::ffff:127.0.0.1.
  static QString loopback(const std::string& a) {
    return QString::fromStdString(a).endsWith("127.0.0.1") ? "loopback" : QString::fromStdString(a);
  }
  void clientConnected(const std::string& a, unsigned short) override {
    log.add(QString("connected %1 port").arg(loopback(a)));
  }
  void clientConnected(const std::string& a) override { log.add(QString("connected %1").arg(loopback(a))); }
  void clientDisconnected(const std::string&, unsigned short) override { log.add("disconnected port"); }
  void clientDisconnected(const std::string&) override { log.add("disconnected"); }
  void dataReceived(const std::string& name, DataType type, const Variant& value) override {
    log.add(QString("data %1 %2 %3").arg(name.c_str()).arg(dataTypeName(type)).arg(value.toString().c_str()));
  }
  void listening() override { log.add("listening"); }
  EventLog log;
};

// Logs state texts beside the other notifications, so a test can count "A connection is
// established." like any event. It stops in its destructor for the same reason as LoggedServer.
class LoggedClient : public Client {
public:
  ~LoggedClient() override { stop(); }
  void stateChanged(const std::string& state) override { log.add(QString::fromStdString(state)); }
  void dataReceived(const std::string& name, DataType, const Variant& value) override {
    log.add(QString("data %1 %2").arg(name.c_str()).arg(value.toString().c_str()));
  }
  void connected() override { log.add("connected"); }
  void disconnected() override { log.add("disconnected"); }
  void configuration_changed() override { log.add("configuration"); }
  EventLog log;
};

} // namespace

// The cases cover the socket states 0 to 6; the numbers on either side, -1 and 7, must give an
// empty text.
TEST(FacadeTest, StateTexts) {
  const struct {
    int state;
    const char* text;
  } cases[] = {{QAbstractSocket::UnconnectedState, "The socket is not connected."},
               {QAbstractSocket::HostLookupState, "The socket is performing a host name lookup."},
               {QAbstractSocket::ConnectingState, "The socket has started establishing a connection."},
               {QAbstractSocket::ConnectedState, "A connection is established."},
               {QAbstractSocket::BoundState, "The socket is bound to an address and port."},
               {QAbstractSocket::ListeningState, "The socket is in listening state."},
               {QAbstractSocket::ClosingState,
                "The socket is about to close (data may still be waiting to be written)."},
               {7, ""},
               {-1, ""}};
  for (const auto& c : cases) {
    EXPECT_EQ(c.text, Client::stateText(c.state)) << c.state;
  }
}

TEST(FacadeTest, ClientAndServerExchangeValues) {
  ensureTestApplication();
  LoggedServer server;
  server.addChannel("b", FLOAT32);
  server.addChannel("a", U32);
  // The second "a" is ignored: the table keeps two channels, and the client later sees "a" still
  // as U32. The channels come back ordered by name, so "a" is at index 0 although "b" was added
  // first.
  server.addChannel("a", I32);
  ASSERT_EQ(2, server.channels().size());
  EXPECT_EQ("a", server.channels()[0].name);
  EXPECT_EQ(FLOAT32, server.channels()[1].type);
  server.setQueuedSendingInterval(30);
  EXPECT_EQ(30u, server.queuedSendingInterval());
  // Port 0 lets the system pick a free port, which serverPort() then tells, so test runs do not
  // collide on a fixed number.
  ASSERT_TRUE(server.listen(0, true));
  EXPECT_TRUE(server.isListening());
  EXPECT_TRUE(server.log.waitForCount("listening", 1)) << "told after the waiting caller is released";

  {
    LoggedClient client;
    client.setAddress("127.0.0.1:" + std::to_string(server.serverPort()));
    EXPECT_EQ("127.0.0.1:" + std::to_string(server.serverPort()), client.address());
    client.registerChannel("a");
    EXPECT_TRUE(client.isChannelRegistered("a"));
    client.connectToServer();
    // The channel table comes from the server after the connection is made, so the client's
    // channels are read only once this notification is in.
    ASSERT_TRUE(client.log.waitForCount("configuration", 1));
    EXPECT_TRUE(client.isConnected());
    EXPECT_EQ(1, client.log.count("A connection is established."));
    ASSERT_EQ(2, client.channels().size());
    EXPECT_EQ(U32, client.channels()[0].type);
    ASSERT_TRUE(server.log.waitForCount("connected loopback", 1));
    // Counted without waiting: the overload with the port must have been told by the time the one
    // without it is logged.
    EXPECT_EQ(1, server.log.count("connected loopback port"));
    EXPECT_EQ(1, server.numClientsConnected());

    // The client registered only "a", yet may send "b": registration decides what a client
    // receives, not what it sends.
    client.sendDataDirect("b", Variant::fromFloat(2.5f));
    EXPECT_TRUE(server.log.waitForCount("data b FLOAT32 2.5", 1));
    EXPECT_EQ(2.5f, server.data("b").toFloat());
    server.sendData("a", Variant::fromUInt(3));
    EXPECT_TRUE(client.log.waitForCount("data a 3", 1));
    // Removing a channel while a client is connected sends it the table again; the second
    // configuration holds just "a".
    server.removeChannel("b");
    EXPECT_TRUE(client.log.waitForCount("configuration", 2));
    EXPECT_EQ(1, client.channels().size());
    client.disconnectFromServer();
    EXPECT_TRUE(client.log.waitForCount("disconnected", 1));
  }
  // The server notices the end of the connection on its own side, possibly after the client has
  // logged it, hence the waits.
  EXPECT_TRUE(server.log.waitForCount("disconnected", 1));
  EXPECT_TRUE(server.log.waitForCount("disconnected port", 1));
  server.close();
  EXPECT_FALSE(server.isListening());
}

// After stop() each call must still return, with a neutral result: false, zero or empty. The
// server is stopped first while the client lives on, so the client can show that its connection
// really ended.
TEST(FacadeTest, StopEndsNotificationsAndLeavesAnInertFacade) {
  ensureTestApplication();
  LoggedServer server;
  server.addChannel("a", U32);
  ASSERT_TRUE(server.listen(0, true));
  LoggedClient client;
  client.setAddress("127.0.0.1:" + std::to_string(server.serverPort()));
  client.registerChannel("a");
  client.connectToServer();
  ASSERT_TRUE(client.log.waitForCount("configuration", 1));
  client.sendDataDirect("a", Variant::fromUInt(1));
  // A value has to arrive before the stop; otherwise the silence checked afterwards would prove
  // nothing.
  ASSERT_TRUE(server.log.waitForCount("data a U32 1", 1));

  runBoundedHere([&server]() { server.stop(); }, "the server's stop");
  // Taken right after stop() returns and compared again after the client has tried to send 2: one
  // late notification would make the lists differ.
  const QStringList told = server.log.events();
  EXPECT_TRUE(client.log.waitForCount("disconnected", 1)) << "the connection ended with the stop";
  client.sendDataDirect("a", Variant::fromUInt(2));
  EXPECT_EQ(told, server.log.events()) << "nothing told after the stop";
  EXPECT_FALSE(server.listen(0, true));
  EXPECT_FALSE(server.isListening());
  EXPECT_EQ(0, server.serverPort());
  EXPECT_EQ(0, server.numClientsConnected());
  EXPECT_EQ(0, server.channels().size());
  // The value 1 received earlier is no longer available, just as the channel table is empty.
  EXPECT_TRUE(server.data("a").isEmpty());
  server.sendDataDirect("a", Variant::fromUInt(3));
  // Stopping twice must do no harm; the destructor calls stop() once more.
  server.stop();

  runBoundedHere([&client]() { client.stop(); }, "the client's stop");
  EXPECT_FALSE(client.isConnected());
  EXPECT_FALSE(client.isChannelRegistered("a"));
  EXPECT_EQ(std::string(), client.address());
  // Connecting after the stop must be harmless too, as must the second stop that follows.
  client.connectToServer();
  client.stop();
}
