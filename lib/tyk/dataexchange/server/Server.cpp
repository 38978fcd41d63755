/*
 * Runs the listening object and a send timer in its own thread and offers calls to other threads.
 * Requests such as listen and close are posted to the Impl as events; callers that wait are
 * answered through the handshake. Closing or a listen error ends the event loop, after which run
 * builds a fresh Impl and timer and loops again. Values go out either at once or, by name, with
 * the next tick. _serverLock guards the Impl pointer, the listening state and the answers.
 */
#include "tyk/dataexchange/server/Server.h"

#include <QCoreApplication>
#include <QTimer>

#include "tyk/dataexchange/configuration/ConfigurationLocker.h"
#include "tyk/dataexchange/messages/Data.h"
#include "tyk/dataexchange/MetaTypes.h"
#include "tyk/dataexchange/server/Events.h"
#include "tyk/dataexchange/server/Impl.h"

namespace tyk {
namespace dataexchange {
namespace server {

using configuration::ConfigurationLocker;
using tyk::core::variant::Variant;

Server::Server(QObject* parent)
    : QThread(parent), _running(true), _impl(nullptr), _timer(nullptr), _listening(false), _port(0),
      _queuedSendingInterval(200), _droppedValues(0) {
  ensureApplication();
  setObjectName(QStringLiteral("tyk::dataexchange::server::Server"));
  registerMetaTypes();
  start(QThread::currentThread()->priority() == QThread::InheritPriority
            ? QThread::InheritPriority
            : QThread::currentThread()->priority());
  // Waits until run has built the first Impl; without this, a listen right after construction
  // could find no object and return false.
  _startGate.waitOpen();
}

Server::~Server() {
  // Cleared before quit, so that run sees it once the loop ends and makes that pass the last. The
  // wait keeps the members alive until the thread is done.
  _running = false;
  quit();
  wait();
}

// Must run in the server thread, because the Impl and the timer belong to the thread that creates
// them. After shutdown both pointers stay null, which the public calls test for.
void Server::createListeningObject() {
  std::lock_guard<std::mutex> locker(_serverLock);
  delete _timer;
  _timer = nullptr;
  delete _impl;
  _impl = nullptr;
  _listening = false;
  _port = 0;
  if (!_running) {
    return;
  }
  // Table, policy and drop counter belong to the Server, so they carry over from one Impl to the
  // next.
  _impl = new Impl(&_table, &_policy, &_droppedValues);
  _timer = new QTimer();
  _timer->setInterval(static_cast<int>(_queuedSendingInterval.load()));
  // This Server object lives in its creator's thread, so an automatic connection would queue these
  // calls there. Direct ones keep the handlers in the thread that emits.
  connect(_impl, &Impl::listening, this, &Server::on_listening, Qt::DirectConnection);
  connect(
      _impl, &Impl::closed, this, [this]() { exit(); }, Qt::DirectConnection);
  connect(_impl, &Impl::serverError, this, &Server::on_serverError, Qt::DirectConnection);
  connect(_impl, &Impl::clientConnected, this, &Server::on_clientConnected, Qt::DirectConnection);
  connect(_impl, &Impl::clientDisconnected, this, &Server::on_clientDisconnected, Qt::DirectConnection);
  connect(_impl, &Impl::clientError, this, &Server::clientError, Qt::DirectConnection);
  connect(_impl, &Impl::clientRefused, this, &Server::clientRefused, Qt::DirectConnection);
  connect(_impl, &Impl::clientTimedOut, this, &Server::clientTimedOut, Qt::DirectConnection);
  connect(_impl, &Impl::dataReceived, this, &Server::dataReceived, Qt::DirectConnection);
  connect(_timer, &QTimer::timeout, this, &Server::on_tick, Qt::DirectConnection);
}

void Server::run() {
  createListeningObject();
  _startGate.open();
  // Destruction ends one more loop, so the last closed() always comes.
  for (bool last = false; !last;) {
    exec();
    emit closed();
    last = !_running;
    createListeningObject();
    // Locked only after the rebuild, which takes the same non-recursive mutex. Answering last
    // means that a waiting close returns with a new Impl in place, and a failed listen finds
    // _listening false.
    std::lock_guard<std::mutex> locker(_serverLock);
    _handshake.answer();
  }
}

bool Server::listen(int port, bool wait) {
  std::unique_lock<std::mutex> locker(_serverLock);
  if (!_impl) {
    return false;
  }
  if (_listening) {
    return true;
  }
  QCoreApplication::postEvent(_impl, new ListenEvent(port));
  // Without wait, true means that the request was posted, not that the port is open.
  if (!wait) {
    return true;
  }
  // Takes the lock along because on_listening and run both need _serverLock to give the answer.
  _handshake.wait(locker);
  return _listening;
}

bool Server::isListening() const {
  std::lock_guard<std::mutex> locker(_serverLock);
  return _impl && _listening;
}

quint16 Server::serverPort() const {
  std::lock_guard<std::mutex> locker(_serverLock);
  return _listening ? _port : 0;
}

void Server::close() {
  std::unique_lock<std::mutex> locker(_serverLock);
  if (!_impl) {
    return;
  }
  // Posted even when not listening; the loop restarts in that case too, so the wait still gets its
  // answer.
  QCoreApplication::postEvent(_impl, new CloseEvent());
  _handshake.wait(locker);
}

void Server::disconnectAllClients() {
  std::lock_guard<std::mutex> locker(_serverLock);
  if (_impl) {
    QCoreApplication::postEvent(_impl, new DisconnectAllClients());
  }
}

// Takes effect at the next tick, since the timer is left to its own thread: going from 5000 to 100
// can take up to 5000 ms to show.
void Server::setQueuedSendingInterval(unsigned int milliseconds) { _queuedSendingInterval = milliseconds; }

unsigned int Server::queuedSendingInterval() const { return _queuedSendingInterval; }

void Server::sendData(const QString& name, const Variant& value) {
  {
    ConfigurationLocker locker(_table);
    if (!_table.contains(name)) {
      return;
    }
    const Variant stored = _table.data(name);
    if (stored.id() == value.id() || isEqual(stored, value, _table.type(name))) {
      return;
    }
    _table.setData(name, value);
  }
  // Queues the name without the value. If a channel is set to 1 and then 2 before the tick, the
  // tick reads 2 from the table.
  _pending.insert(name);
}

void Server::sendDataDirect(const QString& name, const Variant& value) {
  const QByteArray message = PendingChannels::storeAndEncode(_table, name, value);
  if (message.isEmpty()) {
    return;
  }
  // Sending happens in the caller's thread, so the lock has to keep createListeningObject from
  // deleting the Impl meanwhile.
  std::lock_guard<std::mutex> locker(_serverLock);
  if (_impl) {
    _impl->sendToAllClient(name, message);
  }
}

int Server::numClientsConnected() const {
  std::lock_guard<std::mutex> locker(_serverLock);
  return _impl ? _impl->numClientsConnected() : 0;
}

configuration::Configuration* Server::configuration() { return &_table; }

AccessPolicy* Server::accessPolicy() { return &_policy; }

quint64 Server::droppedValues() const { return _droppedValues.load(); }

void Server::on_tick() {
  const int interval = static_cast<int>(_queuedSendingInterval.load());
  if (_timer->interval() != interval) {
    _timer->setInterval(interval);
  }
  // _impl is used without the lock here because it is replaced in this same thread.
  for (const QString& name : _pending.take()) {
    const QByteArray message = PendingChannels::currentMessage(_table, name);
    if (!message.isEmpty()) {
      _impl->sendToAllClient(name, message);
    }
  }
}

void Server::on_listening() {
  {
    // State and answer are set under the lock; the signal comes after its release, so a directly
    // connected slot can call isListening without blocking on the mutex.
    std::lock_guard<std::mutex> locker(_serverLock);
    _listening = true;
    _port = _impl->serverPort();
    _handshake.answer();
  }
  emit listening();
}

void Server::on_serverError(QAbstractSocket::SocketError code, const QString& text) {
  emit serverError(code, text);
  // Ending the loop makes run replace the Impl and answer, so a waiting listen returns false.
  exit();
}

void Server::on_clientConnected(const QHostAddress& address, quint16 port) {
  // The count already includes this client. A second one finds 2 and leaves the timer and the
  // queued names alone.
  if (_impl->numClientsConnected() == 1 && !_timer->isActive()) {
    // A new client gets current values by registering.
    _pending.clear();
    _timer->start();
  }
  emit clientConnected(address, port);
  // An address with no IPv4 form gives 0 here.
  emit clientConnected(address.toIPv4Address());
}

void Server::on_clientDisconnected(const QHostAddress& address, quint16 port) {
  // With nobody connected there is no need to tick; names queued from now on are cleared when the
  // next first client connects.
  if (_impl->numClientsConnected() == 0) {
    _timer->stop();
  }
  emit clientDisconnected(address, port);
  emit clientDisconnected(address.toIPv4Address());
}

} // namespace server
} // namespace dataexchange
} // namespace tyk
