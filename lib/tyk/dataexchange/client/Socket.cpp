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

namespace {
// Asks the socket's thread to write what waits in the queue.
class DrainEvent : public QEvent {
public:
  static constexpr int Type = 1005;
  DrainEvent() : QEvent(static_cast<QEvent::Type>(Type)) {}
};
} // namespace

Socket::Socket()
    : QTcpSocket(nullptr), _readState(0), _expectedLength(messages::headerSize), _messageType(0),
      _acceptsConfiguration(true), _messagesRead(0), _queuedBytes(0), _drainPosted(false),
      _dropsLogged(false), _droppedValues(0), _dropCounter(nullptr) {
  connect(this, &QTcpSocket::readyRead, this, &Socket::on_readyRead);
  connect(this, &QTcpSocket::connected, this, [this]() {
    // A message cut off by the previous connection's end must not swallow
    // the first bytes of this one.
    resetReadState();
    {
      std::lock_guard<std::mutex> locker(_queueLock);
      _dropsLogged = false;
    }
    // Small messages answered at once: do not hold them back for coalescing.
    setSocketOption(QAbstractSocket::LowDelayOption, 1);
  });
  connect(this, &QTcpSocket::disconnected, this, [this]() {
    resetReadState();
    // What the ended connection did not take is lost, as any write to an
    // unconnected socket; none of it may go out on a later connection.
    std::lock_guard<std::mutex> locker(_queueLock);
    _queue.clear();
    _queuedBytes = 0;
  });
  // The peer took bytes: queued messages may follow. Posted, not drained
  // here: writing from inside the socket's own report of written bytes can
  // leave it waiting for a write notice that never comes.
  connect(this, &QTcpSocket::bytesWritten, this, &Socket::requestDrain);
}

Socket::~Socket() {
  // The base class aborts a live connection when it is destroyed and reports it disconnected;
  // the handlers above would then touch members that are already gone.
  QObject::disconnect(this, nullptr, this, nullptr);
}

void Socket::setAcceptsConfiguration(bool accepts) { _acceptsConfiguration = accepts; }

quint64 Socket::droppedValues() const { return _droppedValues.load(); }

void Socket::setDropCounter(std::atomic<quint64>* counter) { _dropCounter = counter; }

void Socket::resetReadState() {
  _readState = 0;
  _expectedLength = messages::headerSize;
  _messageType = 0;
}

bool Socket::enqueue(const QByteArray& message) {
  quint64 dropped = 0;
  bool logDrops = false;
  bool requestDrain = false;
  {
    std::lock_guard<std::mutex> locker(_queueLock);
    _queue.push_back(Outgoing{message, !message.isEmpty() && message[0] == char(messages::DATA_MESSAGE)});
    _queuedBytes += message.size();
    // Oldest data messages first; the newest message always stays.
    std::deque<Outgoing>::iterator oldest = _queue.begin();
    while (static_cast<int>(_queue.size()) > maxQueuedMessages || _queuedBytes > maxQueuedBytes) {
      const std::deque<Outgoing>::iterator newest = _queue.end() - 1;
      while (oldest != newest && !oldest->droppable) {
        ++oldest;
      }
      if (oldest == newest) {
        break;
      }
      _queuedBytes -= oldest->message.size();
      oldest = _queue.erase(oldest);
      ++dropped;
    }
    if (dropped != 0 && !_dropsLogged) {
      _dropsLogged = true;
      logDrops = true;
    }
    requestDrain = !_drainPosted;
    _drainPosted = true;
  }
  if (dropped != 0) {
    _droppedValues.fetch_add(dropped);
    if (std::atomic<quint64>* counter = _dropCounter.load()) {
      counter->fetch_add(dropped);
    }
  }
  if (logDrops) {
    // Once per connection: a peer that stays slow must not flood the log.
    qWarning("tyk::dataexchange::client::Socket: the peer does not take the data in time; the oldest "
             "values are dropped");
  }
  return requestDrain;
}

void Socket::drain(bool all) {
  bool wrote = false;
  for (;;) {
    Outgoing next;
    {
      std::lock_guard<std::mutex> locker(_queueLock);
      const bool connected = state() == QAbstractSocket::ConnectedState;
      if (_queue.empty() || (connected && !all && bytesToWrite() >= maxUnwrittenBytes)) {
        // Emptied, or resumed when the peer takes bytes (bytesWritten).
        _drainPosted = false;
        break;
      }
      next = std::move(_queue.front());
      _queue.pop_front();
      _queuedBytes -= next.message.size();
      if (!connected) {
        continue;
      }
    }
    write(next.message);
    wrote = true;
  }
  if (wrote) {
    flush();
  }
}

void Socket::requestDrain() {
  {
    std::lock_guard<std::mutex> locker(_queueLock);
    if (_drainPosted || _queue.empty()) {
      return;
    }
    _drainPosted = true;
  }
  QCoreApplication::postEvent(this, new DrainEvent());
}

void Socket::post(QEvent* event) {
  switch (static_cast<int>(event->type())) {
  case SendDataEvent::Type:
  case RegisterChannelEvent::Type:
  case UnregisterChannelEvent::Type: {
    const bool requestDrain = enqueue(static_cast<MessageEvent*>(event)->message);
    delete event;
    if (requestDrain) {
      QCoreApplication::postEvent(this, new DrainEvent());
    }
    break;
  }
  default:
    QCoreApplication::postEvent(this, event);
    break;
  }
}

void Socket::sendNow(const QByteArray& message) {
  bool queued;
  {
    std::lock_guard<std::mutex> locker(_queueLock);
    queued = !_queue.empty();
  }
  // Only this thread empties the queue, and it is here: without queued
  // messages the order allows writing at once. Written without the lock,
  // since flushing reports written bytes, which drain the queue.
  if (!queued) {
    if (state() != QAbstractSocket::ConnectedState) {
      return;
    }
    if (bytesToWrite() < maxUnwrittenBytes) {
      write(message);
      flush();
      return;
    }
  }
  if (enqueue(message)) {
    QCoreApplication::postEvent(this, new DrainEvent());
  }
}

void Socket::customEvent(QEvent* event) {
  switch (static_cast<int>(event->type())) {
  case DrainEvent::Type:
    drain(false);
    break;
  case SendDataEvent::Type:
  case RegisterChannelEvent::Type:
  case UnregisterChannelEvent::Type:
    // Posted without post(): written in turn with the queue.
    sendNow(static_cast<MessageEvent*>(event)->message);
    break;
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
    // What was posted before the request still goes out before the end.
    drain(true);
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
    ++_messagesRead;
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
