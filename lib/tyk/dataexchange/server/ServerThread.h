#ifndef TYK_DATAEXCHANGE_SERVER_SERVERTHREAD_H
#define TYK_DATAEXCHANGE_SERVER_SERVERTHREAD_H

#include <atomic>

#include <QAbstractSocket>
#include <QHostAddress>
#include <mutex>
#include "tyk/dataexchange/Gate.h"
#include <QSet>
#include <QThread>
#include <QTimer>

#include "tyk/core/variant/Variant.h"
#include "tyk/dataexchange/DataType.h"

namespace tyk {
namespace dataexchange {
namespace client {
class Socket;
}
namespace server {

/// One accepted connection: its thread owns the socket and passes on only the
/// data of channels its client registered.
class ServerThread : public QThread {
  Q_OBJECT
public:
  /// Longest channel name a client may register, in UTF-8 bytes: far beyond
  /// any real channel name, and small enough that the registrations of one
  /// connection stay within a few megabytes.
  static constexpr int maxRegisteredNameLength = 1024;
  /// Most channels one connection may have registered at once.
  static constexpr int maxRegistrationsPerConnection = 4096;

  ServerThread(QObject* parent, qintptr socketDescriptor);
  /// Ends the thread's loop and waits for it.
  ~ServerThread() override;

  /// Starts the thread and returns once its socket exists; false when the
  /// thread could not be started (the descriptor is then left to the caller).
  bool start();
  /// Counts the values this connection drops also in the counter (set before start).
  void setDropCounter(std::atomic<quint64>* counter);
  /// Drops the connection when its first message, or one it has begun, is not complete within
  /// this time (0: never; set before start).
  void setMessageTimeout(int milliseconds);
  /// Sends the message when the name is empty or registered by this client.
  void send(const QString& name, const QByteArray& message);
  /// Whether the connection still holds a place: false once the peer has closed it (seen on the
  /// socket itself, before this thread has handled the close) or it has ended here. Any thread.
  bool holdsPlace();

signals:
  void dataReceived(tyk::dataexchange::server::ServerThread* worker, const QString& name,
                    tyk::dataexchange::DataType type, const tyk::core::variant::Variant& value);
  void error(QAbstractSocket::SocketError code, const QString& text);
  /// The connection is dropped for a message that did not come whole in time; `error` follows.
  void timedOut(const QString& peer, bool afterMessages, double seconds);
  void connected(const QHostAddress& address, quint16 port);
  void disconnected(const QHostAddress& address, quint16 port);
  void channelRegistered(tyk::dataexchange::server::ServerThread* worker, const QString& name);
  void channelUnregistered(tyk::dataexchange::server::ServerThread* worker, const QString& name);

protected:
  void run() override;

private:
  void on_disconnected();
  void on_error(QAbstractSocket::SocketError code);
  void on_registerChannelReceived(const QString& name);
  void on_unregisterChannelReceived(const QString& name);
  void watchMessages();
  void on_messageTimeout();

  const qintptr _socketDescriptor;
  std::mutex _socketLock;
  client::Socket* _socket;
  Gate _startGate;
  QHostAddress _peerAddress;
  quint16 _peerPort;
  std::mutex _registrationLock;
  QSet<QString> _registered;
  // Connection reported and not yet its end; both only touched by this thread.
  bool _connectedReported;
  // False from the connection's end on, as this thread saw it.
  std::atomic<bool> _open{true};
  // Whether the refusal for too many registrations has been logged.
  bool _registrationLimitLogged;
  std::atomic<quint64>* _dropCounter;
  int _messageTimeoutMs;
  // Runs while the client owes a message (this thread only); the messages read when last looked.
  QTimer* _messageTimer;
  quint64 _messagesSeen;
};

} // namespace server
} // namespace dataexchange
} // namespace tyk

#endif
