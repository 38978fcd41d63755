#ifndef TYK_DATAEXCHANGE_SERVER_SERVER_H
#define TYK_DATAEXCHANGE_SERVER_SERVER_H

#include <atomic>

#include <QAbstractSocket>
#include <QHostAddress>
#include <mutex>
#include "tyk/dataexchange/Gate.h"
#include <QSet>
#include <QThread>

#include "tyk/core/variant/Variant.h"
#include "tyk/dataexchange/AccessPolicy.h"
#include "tyk/dataexchange/DataType.h"
#include "tyk/dataexchange/Handshake.h"
#include "tyk/dataexchange/PendingChannels.h"
#include "tyk/dataexchange/configuration/Configuration.h"
#include "tyk/dataexchange/server/ServerSignals.h"

class QTimer;

namespace tyk {
namespace dataexchange {
namespace server {

class Impl;

/// The TCP side that owns the channel table. Its thread runs the listening
/// object and the send timer; every operation may be called from any thread.
class Server : public QThread {
  Q_OBJECT
public:
  explicit Server(QObject* parent = nullptr);
  ~Server() override;

  /// Port -1 listens on 9080, 0 on a port the system chooses. With wait,
  /// returns whether listening once the request has been handled.
  bool listen(int port = -1, bool wait = false);
  bool isListening() const;
  quint16 serverPort() const;
  /// Stops listening, ends every connection and waits for the restart.
  void close();
  void disconnectAllClients();

  void setQueuedSendingInterval(unsigned int milliseconds);
  unsigned int queuedSendingInterval() const;
  /// Stores the value; a changed channel is sent with the next tick.
  void sendData(const QString& name, const tyk::core::variant::Variant& value);
  /// Stores the value and sends it at once.
  void sendDataDirect(const QString& name, const tyk::core::variant::Variant& value);
  int numClientsConnected() const;
  configuration::Configuration* configuration();
  /// Bind address, allowed peers and connection limit; read at every listen
  /// and every accepted connection.
  AccessPolicy* accessPolicy();
  /// Data messages dropped because clients did not take them in time, over
  /// every connection so far.
  quint64 droppedValues() const;

signals:
  /// The IPv4 address alone, for callers of the older form.
  void clientConnected(quint32 address);
  void clientDisconnected(quint32 address);
  TYK_DATAEXCHANGE_SERVER_SIGNALS

protected:
  void run() override;

private:
  void createListeningObject();
  void on_tick();
  void on_listening();
  void on_serverError(QAbstractSocket::SocketError code, const QString& text);
  void on_clientConnected(const QHostAddress& address, quint16 port);
  void on_clientDisconnected(const QHostAddress& address, quint16 port);

  std::atomic<bool> _running;
  Impl* _impl;
  QTimer* _timer;
  Gate _startGate;
  mutable std::mutex _serverLock;
  Handshake _handshake;
  bool _listening;
  quint16 _port;
  configuration::Configuration _table;
  PendingChannels _pending;
  std::atomic<unsigned int> _queuedSendingInterval;
  AccessPolicy _policy;
  std::atomic<quint64> _droppedValues;
};

} // namespace server
} // namespace dataexchange
} // namespace tyk

#endif
