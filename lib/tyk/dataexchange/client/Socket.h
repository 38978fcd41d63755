#ifndef TYK_DATAEXCHANGE_CLIENT_SOCKET_H
#define TYK_DATAEXCHANGE_CLIENT_SOCKET_H

#include <atomic>
#include <cstdint>

#include <QTcpSocket>

#include "tyk/core/variant/Variant.h"
#include "tyk/dataexchange/DataType.h"
#include "tyk/dataexchange/configuration/Configuration.h"

namespace tyk {
namespace dataexchange {
namespace client {

/// A TCP connection of the data exchange link: cuts the incoming stream into
/// messages and announces them; writes what other threads post to it.
class Socket : public QTcpSocket {
  Q_OBJECT
public:
  /// The default TCP port of the link.
  static constexpr quint16 defaultPort = 9080;

  Socket();

  /// Queues a request from any thread (the socket takes ownership). Queued
  /// messages are written as they come and handed to the system once the
  /// last queued one is written, so a lone message leaves at once and a
  /// burst leaves in few system calls.
  void post(QEvent* event);
  /// From the socket's own thread: writes the message and hands it to the
  /// system at once when no message request is queued before it, else
  /// queues it behind them. The order of messages is kept either way.
  void sendNow(const QByteArray& message);
  /// Whether configuration messages are decoded (the default) or, as a
  /// server's connection does, read whole and ignored.
  void setAcceptsConfiguration(bool accepts);

signals:
  void configurationReceived(const tyk::dataexchange::configuration::Configuration& configuration);
  void dataReceived(const QString& name, tyk::dataexchange::DataType type,
                    const tyk::core::variant::Variant& value);
  void registerChannelReceived(const QString& name);
  void unregisterChannelReceived(const QString& name);

protected:
  void customEvent(QEvent* event) override;

private slots:
  void on_readyRead();

private:
  /// Dispatches one message; false when it closed the connection.
  bool readMessage(const QByteArray& payload);
  void resetReadState();
  bool writeIfConnected(const QByteArray& message);

  int _readState;
  qint64 _expectedLength;
  std::uint8_t _messageType;
  bool _acceptsConfiguration;
  // Message requests posted and not yet written.
  std::atomic<int> _queuedMessages;
};

} // namespace client
} // namespace dataexchange
} // namespace tyk

#endif
