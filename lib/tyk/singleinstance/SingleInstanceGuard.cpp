#include "tyk/singleinstance/SingleInstanceGuard.h"

#include <sys/socket.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTimer>

#include "tyk/singleinstance/MessageReader.h"

namespace tyk {
namespace singleinstance {

SingleInstanceGuard::SingleInstanceGuard(const QString& appId, QObject* parent)
    : QObject(parent),
      _serverName(
          QString("%1-%2-%3")
              .arg(appId)
              .arg(static_cast<qulonglong>(::getuid()))
              .arg(QString(QCryptographicHash::hash(QDir::homePath().toUtf8(), QCryptographicHash::Sha1)
                               .toHex()
                               .left(16)))) {}

SingleInstanceGuard::~SingleInstanceGuard() = default;

bool SingleInstanceGuard::sendMessage(const QString& message, int timeoutMs, qint64* otherProcess) {
  QLocalSocket socket;
  socket.connectToServer(_serverName);
  if (!socket.waitForConnected(timeoutMs)) {
    return false;
  }
  if (otherProcess) {
    *otherProcess = 0;
#ifdef SO_PEERCRED
    // The listening process as the kernel recorded it when it called listen().
    struct ucred peer = {};
    socklen_t length = sizeof(peer);
    if (::getsockopt(static_cast<int>(socket.socketDescriptor()), SOL_SOCKET, SO_PEERCRED, &peer, &length) == 0 &&
        peer.pid > 0) {
      *otherProcess = peer.pid;
    }
#endif
  }
  const QByteArray bytes = message.toUtf8();
  socket.write(bytes);
  // A connection proves a live listener: a name left behind by a crashed instance refuses it. The
  // other instance may be busy loading and read the message only later, so no answer is awaited.
  socket.waitForBytesWritten(timeoutMs);
  socket.disconnectFromServer();
  if (socket.state() != QLocalSocket::UnconnectedState) {
    socket.waitForDisconnected(timeoutMs);
  }
  return true;
}

bool SingleInstanceGuard::listen() {
  _server.reset(new QLocalServer());
  // Only this account may connect.
  _server->setSocketOptions(QLocalServer::UserAccessOption);
  if (_server->listen(_serverName)) {
    acceptConnections();
    return true;
  }
  // A name left behind by an instance that ended without closing it.
  QLocalServer::removeServer(_serverName);
  if (_server->listen(_serverName)) {
    acceptConnections();
    return true;
  }
  return false;
}

void SingleInstanceGuard::acceptConnections() {
  QLocalServer* const server = _server.get();
  QObject::connect(server, &QLocalServer::newConnection, this, [this, server]() {
    while (QLocalSocket* const socket = server->nextPendingConnection()) {
      auto reader = std::make_shared<MessageReader>();
      // A peer that neither finishes nor goes away is dropped.
      auto* const timer = new QTimer(socket);
      timer->setSingleShot(true);
      QObject::connect(timer, &QTimer::timeout, socket, [socket]() { socket->abort(); });
      timer->start(messageTimeoutMs);
      QObject::connect(socket, &QLocalSocket::readyRead, socket, [socket, reader]() {
        const QByteArray piece = socket->readAll();
        if (reader->feed(piece.constData(), static_cast<std::size_t>(piece.size())) ==
            MessageReader::State::Refused) {
          socket->abort();
        }
      });
      QObject::connect(socket, &QLocalSocket::disconnected, this, [this, socket, reader, timer]() {
        timer->stop();
        const QByteArray rest = socket->readAll();
        reader->feed(rest.constData(), static_cast<std::size_t>(rest.size()));
        if (reader->finish() == MessageReader::State::Complete) {
          emit messageReceived(reader->message());
        }
        socket->deleteLater();
      });
    }
  });
}

} // namespace singleinstance
} // namespace tyk
