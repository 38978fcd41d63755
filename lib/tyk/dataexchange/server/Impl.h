#ifndef TYK_DATAEXCHANGE_SERVER_IMPL_H
#define TYK_DATAEXCHANGE_SERVER_IMPL_H

#include <atomic>

#include <QAbstractSocket>
#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <mutex>
#include <QTcpServer>

#include "tyk/core/variant/Variant.h"
#include "tyk/dataexchange/DataType.h"
#include "tyk/dataexchange/server/ServerSignals.h"

namespace tyk {
namespace dataexchange {
class AccessPolicy;
namespace configuration {
class Configuration;
}
namespace server {

class ServerThread;

/// The listening object of a server, living in the server thread: accepts
/// connections, forwards data between them and keeps the table's
/// configuration message for new clients.
class Impl : public QTcpServer {
  Q_OBJECT
public:
  /// Drops of values by the connections are counted in droppedValues when given.
  Impl(configuration::Configuration* table, const AccessPolicy* policy = nullptr,
       std::atomic<quint64>* droppedValues = nullptr);
  ~Impl() override;

  /// Hands the message to every connection but the one left out; each passes
  /// it on only when its client registered the channel (or the name is empty).
  void sendToAllClient(const QString& name, const QByteArray& message, ServerThread* exclude = nullptr);
  int numClientsConnected() const;
  /// Ends every connection.
  void disconnectAllClients();

signals:
  TYK_DATAEXCHANGE_SERVER_SIGNALS

protected:
  void incomingConnection(qintptr socketDescriptor) override;
  void customEvent(QEvent* event) override;

private:
  void on_configurationChanged();
  void on_dataReceived(ServerThread* worker, const QString& name, DataType type,
                       const tyk::core::variant::Variant& value);
  void on_connected(const QHostAddress& address, quint16 port);
  void on_disconnected(const QHostAddress& address, quint16 port);
  void on_channelRegistered(ServerThread* worker, const QString& name);
  void on_workerFinished(ServerThread* worker);

  configuration::Configuration* _table;
  const AccessPolicy* _policy;
  std::atomic<quint64>* _droppedValues;
  std::mutex _messageLock;
  QByteArray _configurationMessage;
  std::atomic<int> _connectedClients;
  // The live connections; guarded because direct sending walks them from the
  // caller's thread while this thread adds and removes them.
  mutable std::mutex _workersLock;
  QList<ServerThread*> _workers;
};

} // namespace server
} // namespace dataexchange
} // namespace tyk

#endif
