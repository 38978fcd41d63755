#ifndef TYK_DATAEXCHANGE_CLIENT_CLIENT_H
#define TYK_DATAEXCHANGE_CLIENT_CLIENT_H

#include <atomic>

#include <QAbstractSocket>
#include <QHostAddress>
#include <mutex>
#include "tyk/dataexchange/Gate.h"
#include <QSet>
#include <QThread>

#include "tyk/core/variant/Variant.h"
#include "tyk/dataexchange/DataType.h"
#include "tyk/dataexchange/PendingChannels.h"
#include "tyk/dataexchange/configuration/Configuration.h"

class QTimer;

namespace tyk {
namespace dataexchange {
namespace client {

class Socket;

/// Connects a program to a data exchange server. Its thread owns the socket
/// and the send timer; every operation may be called from any thread, except
/// that the address is set and used from one thread.
class Client : public QThread {
  Q_OBJECT
public:
  explicit Client(QObject* parent = nullptr);
  ~Client() override;

  /// "address" or "address:port"; only numeric addresses, no name look-up.
  void setAddress(const QString& text);
  QString address() const;
  void connectToServer();
  void disconnectFromServer();
  bool isConnected() const;

  void registerChannel(const QString& name);
  void unregisterChannel(const QString& name);
  bool isChannelRegistered(const QString& name) const;

  void setQueuedSendingInterval(unsigned int milliseconds);
  unsigned int queuedSendingInterval() const;
  /// Stores the value; a changed channel is sent with the next tick.
  void sendData(const QString& name, const tyk::core::variant::Variant& value);
  /// Stores the value and sends it at once.
  void sendDataDirect(const QString& name, const tyk::core::variant::Variant& value);
  configuration::Configuration* configuration();
  /// Data messages dropped because the server did not take them in time.
  quint64 droppedValues() const;

signals:
  void stateChanged(QAbstractSocket::SocketState state);
  void error(QAbstractSocket::SocketError code, const QString& text);
  void dataReceived(const QString& name, tyk::dataexchange::DataType type,
                    const tyk::core::variant::Variant& value);
  void connected();
  void disconnected();
  void configurationReceived();

protected:
  void run() override;

private:
  void post(QEvent* event);
  void on_stateChanged(QAbstractSocket::SocketState state);
  void on_connected();
  void on_disconnected();
  void on_error(QAbstractSocket::SocketError code);
  void on_configurationReceived(const configuration::Configuration& configuration);
  void on_dataReceived(const QString& name, DataType type, const tyk::core::variant::Variant& value);
  void on_tick();

  configuration::Configuration _table;
  QHostAddress _address;
  int _port;
  std::mutex _socketLock;
  QTimer* _timer;
  Socket* _socket;
  Gate _startGate;
  mutable std::mutex _registrationLock;
  QSet<QString> _registered;
  PendingChannels _pending;
  std::atomic<unsigned int> _queuedSendingInterval;
  std::atomic<int> _state;
  std::atomic<quint64> _droppedValues;
};

} // namespace client
} // namespace dataexchange
} // namespace tyk

#endif
