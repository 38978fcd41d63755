#include "tyk/dataexchange/server/ServerThread.h"

#include <poll.h>

#include <QCoreApplication>
#include <QDebug>

#include "tyk/dataexchange/AccessPolicy.h"
#include "tyk/dataexchange/client/Events.h"
#include "tyk/dataexchange/client/Socket.h"

namespace tyk {
namespace dataexchange {
namespace server {

ServerThread::ServerThread(QObject* parent, qintptr socketDescriptor)
    : QThread(parent), _socketDescriptor(socketDescriptor), _socket(nullptr), _peerPort(0),
      _connectedReported(false), _registrationLimitLogged(false), _dropCounter(nullptr),
      _messageTimeoutMs(AccessPolicy::defaultMessageTimeoutMs), _messageTimer(nullptr), _messagesSeen(0) {
  setObjectName(QStringLiteral("ServerThread"));
}

ServerThread::~ServerThread() {
  quit();
  wait();
  qDebug("ServerThread destroyed");
}

bool ServerThread::start() {
  QThread::start();
  // A thread that could not be created is neither running nor finished, and
  // would never open the gate.
  if (!isRunning() && !isFinished()) {
    return false;
  }
  _startGate.waitOpen();
  return true;
}

void ServerThread::setDropCounter(std::atomic<quint64>* counter) { _dropCounter = counter; }

void ServerThread::setMessageTimeout(int milliseconds) { _messageTimeoutMs = milliseconds; }

void ServerThread::send(const QString& name, const QByteArray& message) {
  std::lock_guard<std::mutex> socketLocker(_socketLock);
  if (!_socket) {
    return;
  }
  std::lock_guard<std::mutex> registrationLocker(_registrationLock);
  if (name.isEmpty() || _registered.contains(name)) {
    _socket->post(new client::SendDataEvent(message));
  }
}

bool ServerThread::holdsPlace() {
  std::lock_guard<std::mutex> socketLocker(_socketLock);
  if (!_open.load() || !_socket) {
    return _open.load();
  }
  // The peer's close is in the socket before this thread reads it: a peer that connects and closes
  // in a loop must not keep the places of its closed connections until their threads catch up.
  pollfd peer = {static_cast<int>(_socketDescriptor), POLLRDHUP, 0};
  return !(::poll(&peer, 1, 0) > 0 && (peer.revents & (POLLRDHUP | POLLHUP | POLLERR | POLLNVAL)));
}

void ServerThread::run() {
  {
    std::lock_guard<std::mutex> locker(_socketLock);
    _socket = new client::Socket();
    // Only the server's table counts: a client's configuration is read and dropped.
    _socket->setAcceptsConfiguration(false);
    _socket->setDropCounter(_dropCounter);
    connect(_socket, &QAbstractSocket::disconnected, this, &ServerThread::on_disconnected,
            Qt::DirectConnection);
    connect(_socket, &QAbstractSocket::errorOccurred, this, &ServerThread::on_error, Qt::DirectConnection);
    connect(
        _socket, &client::Socket::dataReceived, this,
        [this](const QString& name, DataType type, const tyk::core::variant::Variant& value) {
          emit dataReceived(this, name, type, value);
        },
        Qt::DirectConnection);
    connect(_socket, &client::Socket::registerChannelReceived, this,
            &ServerThread::on_registerChannelReceived, Qt::DirectConnection);
    connect(_socket, &client::Socket::unregisterChannelReceived, this,
            &ServerThread::on_unregisterChannelReceived, Qt::DirectConnection);
  }
  _startGate.open();

  if (!_socket->setSocketDescriptor(_socketDescriptor, QAbstractSocket::ConnectedState,
                                    QIODevice::ReadWrite)) {
    emit error(static_cast<QAbstractSocket::SocketError>(-1),
               QStringLiteral("Error settings socket descriptor"));
  } else {
    _socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    _peerAddress = _socket->peerAddress();
    _peerPort = _socket->peerPort();
    _connectedReported = true;
    emit connected(_peerAddress, _peerPort);
    QTimer messageTimer;
    if (_messageTimeoutMs > 0) {
      // From the connection on, the client owes its first message.
      _messageTimer = &messageTimer;
      messageTimer.setSingleShot(true);
      connect(&messageTimer, &QTimer::timeout, this, &ServerThread::on_messageTimeout, Qt::DirectConnection);
      // After the socket's own handler, which has read every complete message by then.
      connect(_socket, &QIODevice::readyRead, this, &ServerThread::watchMessages, Qt::DirectConnection);
      messageTimer.start(_messageTimeoutMs);
    }
    exec();
    _messageTimer = nullptr;
    // Ended from outside while still connected: drop the connection; its end
    // is reported once, by the handler or below.
    _socket->abort();
    on_disconnected();
  }

  std::lock_guard<std::mutex> locker(_socketLock);
  _socket->disconnect(this);
  delete _socket;
  _socket = nullptr;
}

void ServerThread::on_disconnected() {
  _open = false;
  if (_connectedReported) {
    _connectedReported = false;
    emit disconnected(_peerAddress, _peerPort);
  }
  quit();
}

void ServerThread::on_error(QAbstractSocket::SocketError code) {
  _open = false;
  emit error(code, _socket->errorString());
  quit();
}

void ServerThread::watchMessages() {
  if (!_messageTimer) {
    return;
  }
  const quint64 read = _socket->messagesRead();
  const bool owed = _socket->midMessage();
  if (read != _messagesSeen) {
    // A message came: the time runs again only for one begun after it.
    _messagesSeen = read;
    if (owed) {
      _messageTimer->start(_messageTimeoutMs);
    } else {
      _messageTimer->stop();
    }
  } else if (owed && !_messageTimer->isActive()) {
    // Bytes that drip in do not extend the time of the message they belong to.
    _messageTimer->start(_messageTimeoutMs);
  }
}

void ServerThread::on_messageTimeout() {
  _open = false;
  // A dual-stack server sees IPv4 peers as ::ffff:a.b.c.d; they are told in their own form.
  bool isIPv4 = false;
  const quint32 ipv4 = _peerAddress.toIPv4Address(&isIPv4);
  const QString peer = isIPv4 ? QHostAddress(ipv4).toString() : _peerAddress.toString();
  const QString text =
      (_messagesSeen == 0 ? QStringLiteral("Connection from %1 dropped: no complete message within %2 s")
                          : QStringLiteral("Connection from %1 dropped: a message left incomplete for %2 s"))
          .arg(peer)
          .arg(_messageTimeoutMs / 1000.0);
  qWarning("tyk::dataexchange::server::ServerThread: %s", qPrintable(text));
  emit timedOut(peer, _messagesSeen != 0, _messageTimeoutMs / 1000.0);
  emit error(QAbstractSocket::SocketTimeoutError, text);
  quit();
}

void ServerThread::on_registerChannelReceived(const QString& name) {
  // Every UTF-16 unit comes from at least one byte: a name with more units is too long without
  // counting its bytes.
  if (name.size() > maxRegisteredNameLength || name.toUtf8().size() > maxRegisteredNameLength) {
    qWarning("tyk::dataexchange::server::ServerThread: registration from %s refused: the name is "
             "longer than %d bytes",
             qPrintable(_peerAddress.toString()), maxRegisteredNameLength);
    return;
  }
  bool added = false;
  bool refused = false;
  {
    std::lock_guard<std::mutex> locker(_registrationLock);
    if (!_registered.contains(name)) {
      if (_registered.size() < maxRegistrationsPerConnection) {
        _registered.insert(name);
        added = true;
      } else {
        refused = true;
      }
    }
  }
  if (refused && !_registrationLimitLogged) {
    // Logged once per connection: a peer that goes on must not flood the log.
    _registrationLimitLogged = true;
    qWarning("tyk::dataexchange::server::ServerThread: registrations from %s refused: more than %d "
             "channels on one connection",
             qPrintable(_peerAddress.toString()), maxRegistrationsPerConnection);
  }
  // Emitted with the lock released: the handler answers through send(), which
  // takes the same lock.
  if (added) {
    emit channelRegistered(this, name);
  }
}

void ServerThread::on_unregisterChannelReceived(const QString& name) {
  {
    std::lock_guard<std::mutex> locker(_registrationLock);
    _registered.remove(name);
  }
  emit channelUnregistered(this, name);
}

} // namespace server
} // namespace dataexchange
} // namespace tyk
