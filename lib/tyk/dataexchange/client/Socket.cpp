#include "tyk/dataexchange/client/Socket.h"

#include <QCoreApplication>
#include <QDebug>

#include "tyk/dataexchange/client/Events.h"
#include "tyk/dataexchange/messages/Configuration.h"
#include "tyk/dataexchange/messages/Data.h"
#include "tyk/dataexchange/messages/Header.h"
#include "tyk/dataexchange/messages/RegisterChannel.h"
#include "tyk/dataexchange/messages/UnregisterChannel.h"

namespace tyk {
namespace dataexchange {
namespace client {

using tyk::core::variant::Variant;

Socket::Socket()
    : QTcpSocket(nullptr), _readState(0), _expectedLength(messages::headerSize), _messageType(0),
      _acceptsConfiguration(true), _queuedMessages(0) {
  connect(this, &QTcpSocket::readyRead, this, &Socket::on_readyRead);
  connect(this, &QTcpSocket::connected, this, [this]() {
    // A message cut off by the previous connection's end must not swallow
    // the first bytes of this one.
    resetReadState();
    // Small messages answered at once: do not hold them back for coalescing.
    setSocketOption(QAbstractSocket::LowDelayOption, 1);
  });
  connect(this, &QTcpSocket::disconnected, this, &Socket::resetReadState);
}

void Socket::setAcceptsConfiguration(bool accepts) { _acceptsConfiguration = accepts; }

void Socket::resetReadState() {
  _readState = 0;
  _expectedLength = messages::headerSize;
  _messageType = 0;
}

bool Socket::writeIfConnected(const QByteArray& message) {
  if (state() != QAbstractSocket::ConnectedState) {
    return false;
  }
  write(message);
  return true;
}

void Socket::post(QEvent* event) {
  switch (static_cast<int>(event->type())) {
  case SendDataEvent::Type:
  case RegisterChannelEvent::Type:
  case UnregisterChannelEvent::Type:
    static_cast<MessageEvent*>(event)->counted = true;
    _queuedMessages.fetch_add(1, std::memory_order_relaxed);
    break;
  default:
    break;
  }
  QCoreApplication::postEvent(this, event);
}

void Socket::sendNow(const QByteArray& message) {
  if (_queuedMessages.load(std::memory_order_relaxed) != 0) {
    post(new SendDataEvent(message));
  } else if (writeIfConnected(message)) {
    flush();
  }
}

void Socket::customEvent(QEvent* event) {
  switch (static_cast<int>(event->type())) {
  case SendDataEvent::Type:
  case RegisterChannelEvent::Type:
  case UnregisterChannelEvent::Type: {
    MessageEvent* e = static_cast<MessageEvent*>(event);
    const bool written = writeIfConnected(e->message);
    // Without the flush the data would wait for the next turn of the event
    // loop; it is held back only while more messages are queued behind it.
    if (e->counted && _queuedMessages.fetch_sub(1, std::memory_order_relaxed) == 1 && written) {
      flush();
    }
    break;
  }
  case ConnectToHostEvent::Type: {
    if (state() != QAbstractSocket::UnconnectedState) {
      break;
    }
    ConnectToHostEvent* e = static_cast<ConnectToHostEvent*>(event);
    const quint16 port = e->port == -1 ? defaultPort : static_cast<quint16>(e->port);
    connectToHost(e->address, port, QIODevice::ReadWrite);
    break;
  }
  case CloseEvent::Type:
    close();
    break;
  default:
    break;
  }
}

void Socket::on_readyRead() {
  for (;;) {
    if (_readState == 0) {
      if (bytesAvailable() < messages::headerSize) {
        return;
      }
      const QByteArray header = read(messages::headerSize);
      _messageType = static_cast<std::uint8_t>(header[0]);
      const qint32 length = static_cast<qint32>(messages::readUInt32(header.constData() + 1));
      if (length < 0 || length > messages::maxPayloadLength) {
        // A length no peer of ours writes: the stream cannot be trusted any more.
        qWarning("tyk::dataexchange::client::Socket: message length %u out of range, "
                 "closing the connection",
                 static_cast<unsigned int>(length));
        resetReadState();
        abort();
        return;
      }
      _expectedLength = length;
      _readState = 1;
    }
    if (bytesAvailable() < _expectedLength) {
      return;
    }
    const QByteArray payload = read(_expectedLength);
    _readState = 0;
    _expectedLength = messages::headerSize;
    if (!readMessage(payload)) {
      return;
    }
  }
}

bool Socket::readMessage(const QByteArray& payload) {
  switch (_messageType) {
  case messages::CONFIGURATION_MESSAGE: {
    if (!_acceptsConfiguration) {
      break;
    }
    const QString refusal = configuration::Configuration::refusalBeforeParsing(payload);
    if (!refusal.isEmpty()) {
      // Only a hostile peer sends such a table; nothing it sends later is trusted.
      qWarning("tyk::dataexchange::client::Socket: configuration refused (%s), closing the connection",
               qPrintable(refusal));
      abort();
      return false;
    }
    configuration::Configuration table;
    if (messages::Configuration::decode(payload, &table)) {
      emit configurationReceived(table);
    } else {
      qDebug("Client error decoding configuration");
    }
    break;
  }
  case messages::DATA_MESSAGE: {
    QString name;
    DataType type = NOTYPE;
    Variant value;
    if (messages::Data::decode(payload, &name, &type, &value)) {
      emit dataReceived(name, type, value);
    }
    break;
  }
  case messages::REGISTER_CHANNEL_MESSAGE:
    emit registerChannelReceived(messages::RegisterChannel::decode(payload));
    break;
  case messages::UNREGISTER_CHANNEL_MESSAGE:
    emit unregisterChannelReceived(messages::UnregisterChannel::decode(payload));
    break;
  default:
    break;
  }
  return true;
}

} // namespace client
} // namespace dataexchange
} // namespace tyk
