/*
 * Runs a real server for each test, turns its signals into text lines in the log and hands out raw
 * TCP peers. SetUp connects the log before it fills the table and listens, so the log also holds
 * what listening itself emits. A test usually goes from connectPeer through registerChannel to
 * readValue, and each step takes its own messages off the stream so that the next one starts
 * clean. The two bounded runners need no fixture: they turn a hang into an exit with status 1.
 */
#include "ServerFixture.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <thread>

#include "tyk/dataexchange/messages/Data.h"
#include "tyk/dataexchange/messages/RegisterChannel.h"

using namespace tyk::dataexchange;
using tyk::core::variant::Variant;

void runBounded(const std::function<void()>& call, const char* what, int timeoutMs) {
  // Shared with the detached thread, which may still be inside set_value when the wait below ends
  // and this function returns.
  auto done = std::make_shared<std::promise<void>>();
  std::future<void> finished = done->get_future();
  std::thread([call, done]() {
    call();
    done->set_value();
  }).detach();
  if (finished.wait_for(std::chrono::milliseconds(timeoutMs)) != std::future_status::ready) {
    std::fprintf(stderr, "%s did not return within %d ms\n", what, timeoutMs);
    // A stuck thread cannot be stopped from outside, and a normal exit would run destructors and
    // handlers that might block on the same hang.
    std::_Exit(1);
  }
}

void runBoundedHere(const std::function<void()>& call, const char* what, int timeoutMs) {
  std::promise<void> done;
  std::future<void> finished = done.get_future();
  // Borrowing the future by reference works because the join below keeps this frame alive until
  // the watchdog has ended.
  std::thread watchdog([&finished, what, timeoutMs]() {
    if (finished.wait_for(std::chrono::milliseconds(timeoutMs)) != std::future_status::ready) {
      std::fprintf(stderr, "%s did not return within %d ms\n", what, timeoutMs);
      std::_Exit(1);
    }
  });
  call();
  done.set_value();
  watchdog.join();
}

void ServerFixture::SetUp() {
  server.reset(new server::Server());
  typedef void (server::Server::*AddressSignal)(const QHostAddress&, quint16);
  typedef void (server::Server::*Ipv4Signal)(quint32);
  // clientConnected is overloaded, so the cast picks the signal. With no receiver object the
  // lambdas run in whichever thread emits, which is why tests wait for log entries.
  QObject::connect(server.get(), static_cast<AddressSignal>(&server::Server::clientConnected),
                   [this](const QHostAddress&, quint16) { log.add("connected"); });
  QObject::connect(server.get(), static_cast<AddressSignal>(&server::Server::clientDisconnected),
                   [this](const QHostAddress&, quint16) { log.add("disconnected"); });
  QObject::connect(server.get(), static_cast<Ipv4Signal>(&server::Server::clientConnected),
                   [this](quint32 a) { log.add(QString("connected4 %1").arg(a, 0, 16)); });
  QObject::connect(server.get(), &server::Server::serverError,
                   [this](QAbstractSocket::SocketError, const QString&) { log.add("serverError"); });
  QObject::connect(server.get(), &server::Server::clientError,
                   [this](QAbstractSocket::SocketError code, const QString& text) {
                     log.add(QString("clientError %1 %2").arg(int(code)).arg(text));
                   });
  QObject::connect(server.get(), &server::Server::dataReceived,
                   [this](const QString& name, DataType type, const Variant& value) {
                     log.add(QString("data %1 %2 %3")
                                 .arg(name)
                                 .arg(dataTypeName(type))
                                 .arg(QString::fromStdString(value.toString())));
                   });
  QObject::connect(server.get(), &server::Server::closed, [this]() { log.add("closed"); });
  QObject::connect(server.get(), &server::Server::listening, [this]() { log.add("listening"); });
  fillTable();
  // Port 0 is resolved only while listening, so the number is read afterwards. A failed assertion
  // here keeps the test body from running.
  ASSERT_TRUE(server->listen(0, true));
  port = server->serverPort();
  ASSERT_NE(0, port);
}

// Not left to the members' destruction: log is declared after server and would be gone first,
// while a closing server may still emit signals that write to it.
void ServerFixture::TearDown() { server.reset(); }

std::unique_ptr<RawPeer> ServerFixture::connectPeer() {
  std::unique_ptr<RawPeer> peer(new RawPeer());
  EXPECT_TRUE(peer->connectTo(port));
  EXPECT_EQ(0, peer->read().type) << "the configuration comes first";
  return peer;
}

void ServerFixture::registerChannel(RawPeer& peer, const QString& name) {
  peer.write(messages::RegisterChannel::encode(name));
  // Only a channel in the table is answered. For any other name this returns right after the
  // write, perhaps before the server has seen it.
  if (server->configuration()->type(name) != NOTYPE) {
    EXPECT_NE(QString(), readValue(peer)) << "the server answers a registration with the value";
  }
}

// Gives name, type and value, such as "x U32 7". The time limit applies to each read, so every
// skipped configuration starts it anew.
QString ServerFixture::readValue(RawPeer& peer, int timeoutMs) {
  RawMessage message = peer.read(timeoutMs);
  // A table change made just before the connection may still be on its way.
  while (message.type == 0) {
    message = peer.read(timeoutMs);
  }
  if (message.type != 1) {
    return QString();
  }
  QString name;
  DataType type = NOTYPE;
  Variant value;
  // A text of its own, so that a broken data message is not mistaken for silence.
  if (!messages::Data::decode(message.payload, &name, &type, &value)) {
    return QString("undecodable");
  }
  return QString("%1 %2 %3").arg(name).arg(dataTypeName(type)).arg(QString::fromStdString(value.toString()));
}
