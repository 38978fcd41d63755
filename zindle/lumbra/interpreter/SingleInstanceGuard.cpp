#include "lumbra/interpreter/SingleInstanceGuard.h"

#include <unistd.h>

#include <QCryptographicHash>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>

namespace lumbra {
namespace interpreter {

SingleInstanceGuard::SingleInstanceGuard(const QString& appId)
    : _serverName(
          QString("%1-%2-%3")
              .arg(appId)
              .arg(static_cast<qulonglong>(::getuid()))
              .arg(QString(QCryptographicHash::hash(QDir::homePath().toUtf8(), QCryptographicHash::Sha1)
                               .toHex()
                               .left(16)))) {}

SingleInstanceGuard::~SingleInstanceGuard() = default;

bool SingleInstanceGuard::sendMessage(const QString& message, int timeoutMs) {
  QLocalSocket socket;
  socket.connectToServer(_serverName);
  if (!socket.waitForConnected(timeoutMs)) {
    return false;
  }
  const QByteArray bytes = message.toUtf8();
  socket.write(bytes);
  // A connection proves a live listener: a name left behind by a crashed instance refuses it. The
  // other instance may be busy loading and read the message only later, so no answer is awaited.
  socket.waitForBytesWritten(timeoutMs);
  socket.disconnectFromServer();
  return true;
}

bool SingleInstanceGuard::listen() {
  _server.reset(new QLocalServer());
  // Only this account may connect.
  _server->setSocketOptions(QLocalServer::UserAccessOption);
  if (_server->listen(_serverName)) {
    acceptAnswers();
    return true;
  }
  // A name left behind by an instance that ended without closing it.
  QLocalServer::removeServer(_serverName);
  if (_server->listen(_serverName)) {
    acceptAnswers();
    return true;
  }
  return false;
}

void SingleInstanceGuard::acceptAnswers() {
  QLocalServer* const server = _server.get();
  QObject::connect(server, &QLocalServer::newConnection, server, [server]() {
    while (QLocalSocket* const socket = server->nextPendingConnection()) {
      QObject::connect(socket, &QLocalSocket::readyRead, socket, [socket]() { socket->readAll(); });
      QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    }
  });
}

} // namespace interpreter
} // namespace lumbra
