#ifndef TYK_DATAEXCHANGE_UDP_SOCKET_H
#define TYK_DATAEXCHANGE_UDP_SOCKET_H

#include <QAbstractSocket>
#include <QByteArray>
#include <QHostAddress>
#include <QObject>
#include <QSet>

#include "tyk/dataexchange/udp/Events.h"

class QUdpSocket;

namespace tyk {
namespace dataexchange {
class AccessPolicy;
namespace udp {

/// The UDP socket of an exchange endpoint, living on its worker thread: binds
/// and closes on request, writes datagrams to listeners and announces the
/// correct datagrams it receives by kind.
class Socket : public QObject {
  Q_OBJECT
public:
  /// The default UDP port of the exchange.
  static constexpr quint16 defaultPort = 9180;

  explicit Socket(const AccessPolicy* policy = nullptr);

  bool isBound() const;
  quint16 localPort() const;

signals:
  void listening();
  void closed();
  void error(int code, const QString& text);
  void message0Received(const QByteArray& datagram);
  void message1Received(const QByteArray& datagram);
  void byteArrayReceived(const QByteArray& datagram);

protected:
  void customEvent(QEvent* event) override;

private:
  void on_udpSocket_readyRead();
  void on_udpSocket_error(QAbstractSocket::SocketError code);
  bool senderAllowed(const QHostAddress& sender);
  bool sendable(const Listener& listener);

  QUdpSocket* _udpSocket;
  const AccessPolicy* _policy;
  bool _errorReported;
  // Refused senders already logged, so that a flood writes one line per sender.
  QSet<QString> _refusedLogged;
  // Listeners without an address already logged, likewise.
  QSet<QString> _unsendableLogged;
};

} // namespace udp
} // namespace dataexchange
} // namespace tyk

#endif
