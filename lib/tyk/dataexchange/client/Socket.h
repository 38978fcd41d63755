#ifndef TYK_DATAEXCHANGE_CLIENT_SOCKET_H
#define TYK_DATAEXCHANGE_CLIENT_SOCKET_H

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
  void readMessage(const QByteArray& payload);
  void writeIfConnected(const QByteArray& message);

  int _readState;
  qint64 _expectedLength;
  std::uint8_t _messageType;
};

} // namespace client
} // namespace dataexchange
} // namespace tyk

#endif
