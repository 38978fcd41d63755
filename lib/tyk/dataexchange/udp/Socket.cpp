/*
 * Carries out posted listen, close and send requests on a QUdpSocket and turns arriving datagrams
 * into signals. Requests come in through customEvent(), so they run on the thread this object
 * lives on and need its event loop. An arriving datagram passes the sender policy, then the
 * message check, and its first byte then picks the signal. Skipped listeners and refused senders
 * are remembered by text, which limits repeated warnings.
 */
#include "tyk/dataexchange/udp/Socket.h"

#include <QDebug>
#include <QNetworkDatagram>
#include <QUdpSocket>

#include "tyk/dataexchange/AccessPolicy.h"
#include "tyk/dataexchange/udp/Checksum.h"
#include "tyk/dataexchange/udp/Events.h"

namespace tyk {
namespace dataexchange {
namespace udp {

Socket::Socket(const AccessPolicy* policy)
    : QObject(nullptr), _udpSocket(new QUdpSocket(this)), _policy(policy), _errorReported(false) {
  setObjectName(QStringLiteral("tyk::dataexchange::udp::Socket"));
  connect(_udpSocket, &QUdpSocket::readyRead, this, &Socket::on_udpSocket_readyRead);
  connect(_udpSocket, &QAbstractSocket::errorOccurred, this, &Socket::on_udpSocket_error);
}

bool Socket::isBound() const { return _udpSocket->state() == QAbstractSocket::BoundState; }

quint16 Socket::localPort() const { return _udpSocket->localPort(); }

void Socket::customEvent(QEvent* event) {
  switch (static_cast<int>(event->type())) {
  case ListenEvent::Type: {
    // A listen request while bound is dropped without a signal, so changing the port takes a close
    // first.
    if (isBound()) {
      break;
    }
    const int port = static_cast<ListenEvent*>(event)->port;
    // -1 selects 9180, while 0 lets the system pick a free port, which localPort() then reports.
    const quint16 bindPort = port == -1 ? defaultPort : static_cast<quint16>(port);
    const QHostAddress address = _policy ? _policy->bindAddress() : QHostAddress(QHostAddress::Any);
    // Cleared before bind() because a failing bind can emit errorOccurred at once, which runs
    // on_udpSocket_error() and sets the flag. The branch below reports only if that did not
    // happen, so one failure gives one error signal.
    _errorReported = false;
    if (_udpSocket->bind(address, bindPort)) {
      emit listening();
    } else if (!_errorReported) {
      on_udpSocket_error(_udpSocket->error());
    }
    break;
  }
  case CloseEvent::Type:
    _udpSocket->close();
    emit closed();
    break;
  case SendDataEvent::Type: {
    if (!isBound()) {
      break;
    }
    SendDataEvent* e = static_cast<SendDataEvent*>(event);
    for (const Listener& listener : e->listeners) {
      if (!sendable(listener)) {
        continue;
      }
      _udpSocket->writeDatagram(e->datagram, listener.first, static_cast<quint16>(listener.second));
    }
    break;
  }
  default:
    break;
  }
}

void Socket::on_udpSocket_error(QAbstractSocket::SocketError code) {
  _errorReported = true;
  emit error(static_cast<int>(code), _udpSocket->errorString());
}

bool Socket::sendable(const Listener& listener) {
  // A listener text that named no numeric address, or port 0, cannot be sent to; writing there
  // would raise a socket error and end the endpoint for every other listener.
  if (!listener.first.isNull() && listener.second != 0) {
    return true;
  }
  const QString text = QStringLiteral("%1:%2").arg(listener.first.toString()).arg(listener.second);
  // The limit of 1024 texts bounds the memory; past it, new listeners are still skipped but no
  // longer logged.
  if (_unsendableLogged.size() < 1024 && !_unsendableLogged.contains(text)) {
    _unsendableLogged.insert(text);
    qWarning("tyk::dataexchange::udp::Socket: listener %s has no address to send to, skipped",
             qPrintable(text));
  }
  return false;
}

bool Socket::senderAllowed(const QHostAddress& sender) {
  // Without a policy every sender is accepted.
  if (!_policy || _policy->acceptsSender(sender)) {
    return true;
  }
  const QString text = sender.toString();
  if (_refusedLogged.size() < 1024 && !_refusedLogged.contains(text)) {
    _refusedLogged.insert(text);
    qWarning("tyk::dataexchange::udp::Socket: datagrams from %s refused", qPrintable(text));
  }
  return false;
}

void Socket::on_udpSocket_readyRead() {
  // One readyRead may stand for several datagrams, so the queue is emptied here. Refused datagrams
  // must be received too, since that is what removes them from the queue.
  while (_udpSocket->hasPendingDatagrams()) {
    const QNetworkDatagram datagram = _udpSocket->receiveDatagram();
    if (!senderAllowed(datagram.senderAddress())) {
      continue;
    }
    const QByteArray data = datagram.data();
    if (!isMessageCorrect(reinterpret_cast<const unsigned char*>(data.constData()),
                          static_cast<unsigned int>(data.size()))) {
      continue;
    }
    // The cast keeps ids above 127 as they are: byte 0x80 becomes 128, not a sign-extended huge
    // number.
    const unsigned int id = static_cast<unsigned char>(data[0]);
    switch (id) {
    case 0:
      emit message0Received(data);
      break;
    case 1:
      emit message1Received(data);
      break;
    case 10:
      emit byteArrayReceived(data);
      break;
    default:
      qDebug("tyk::dataexchange::udp::Socket::on_udpSocket_readyRead: Unhandeled message %u", id);
      break;
    }
  }
}

} // namespace udp
} // namespace dataexchange
} // namespace tyk
