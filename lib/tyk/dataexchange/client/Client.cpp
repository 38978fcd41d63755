/*
 * Runs a socket and a sending timer in a thread of its own; calls from other threads reach the
 * socket as posted events. Outgoing values pass through _table and leave either at once, by
 * sendDataDirect(), or with the next tick, by sendData(). Signals of the socket are handled and
 * passed on in the client's thread, so receivers with direct connections run there too.
 */
#include "tyk/dataexchange/client/Client.h"

#include <QCoreApplication>
#include <QStringList>
#include <QTimer>

#include "tyk/dataexchange/MetaTypes.h"
#include "tyk/dataexchange/client/Events.h"
#include "tyk/dataexchange/client/Socket.h"
#include "tyk/dataexchange/configuration/ConfigurationLocker.h"
#include "tyk/dataexchange/messages/Data.h"
#include "tyk/dataexchange/messages/RegisterChannel.h"
#include "tyk/dataexchange/messages/UnregisterChannel.h"

namespace tyk {
namespace dataexchange {
namespace client {

using configuration::ConfigurationLocker;
using tyk::core::variant::Variant;

Client::Client(QObject* parent)
    : QThread(parent), _port(-1), _timer(nullptr), _socket(nullptr), _queuedSendingInterval(200),
      _state(QAbstractSocket::UnconnectedState), _droppedValues(0) {
  ensureApplication();
  registerMetaTypes();
  setObjectName(QStringLiteral("Client"));
  start(QThread::currentThread()->priority());
  // Waits until run() has created the socket; before that, post() would delete the events given to
  // it.
  _startGate.waitOpen();
}

Client::~Client() {
  // Ends exec(), after which run() deletes the socket and the timer in the thread they belong to.
  // The wait keeps the members alive until then.
  quit();
  wait();
}

void Client::run() {
  {
    std::lock_guard<std::mutex> locker(_socketLock);
    // Created here and not in the constructor, since a QObject belongs to the thread that creates
    // it.
    _socket = new Socket();
    _socket->setDropCounter(&_droppedValues);
    _timer = new QTimer();
    _timer->setInterval(static_cast<int>(_queuedSendingInterval.load()));
    // The Client object belongs to the thread that constructed it, so an automatic connection
    // would queue these slots there instead of running them here.
    connect(_socket, &QAbstractSocket::stateChanged, this, &Client::on_stateChanged, Qt::DirectConnection);
    connect(_socket, &QAbstractSocket::connected, this, &Client::on_connected, Qt::DirectConnection);
    connect(_socket, &QAbstractSocket::disconnected, this, &Client::on_disconnected, Qt::DirectConnection);
    connect(_socket, &QAbstractSocket::errorOccurred, this, &Client::on_error, Qt::DirectConnection);
    connect(_socket, &Socket::configurationReceived, this, &Client::on_configurationReceived,
            Qt::DirectConnection);
    connect(_socket, &Socket::dataReceived, this, &Client::on_dataReceived, Qt::DirectConnection);
    connect(_timer, &QTimer::timeout, this, &Client::on_tick, Qt::DirectConnection);
  }
  _startGate.open();
  exec();
  std::lock_guard<std::mutex> locker(_socketLock);
  // Disconnected first, so that closing the socket by deletion calls no slot. The lock keeps
  // post() from using it meanwhile.
  _socket->disconnect(this);
  delete _socket;
  _socket = nullptr;
  delete _timer;
  _timer = nullptr;
}

// Takes ownership of the event: it goes to the socket, or is deleted if the thread has ended.
void Client::post(QEvent* event) {
  std::lock_guard<std::mutex> locker(_socketLock);
  if (_socket) {
    _socket->post(event);
  } else {
    delete event;
  }
}

void Client::setAddress(const QString& text) {
  const QStringList parts = text.split(QLatin1Char(':'));
  _address = QHostAddress(parts.value(0));
  if (parts.size() > 1) {
    bool ok = false;
    const int port = parts[1].toInt(&ok);
    _port = ok ? port : 0;
  } else {
    _port = -1;
  }
}

QString Client::address() const {
  if (_port < 0) {
    return _address.toString();
  }
  return QStringLiteral("%1:%2").arg(_address.toString()).arg(_port);
}

void Client::connectToServer() { post(new ConnectToHostEvent(_address, _port)); }

void Client::disconnectFromServer() { post(new CloseEvent()); }

bool Client::isConnected() const { return _state == QAbstractSocket::ConnectedState; }

void Client::registerChannel(const QString& name) {
  {
    std::lock_guard<std::mutex> locker(_registrationLock);
    // Remembered besides being posted, so that it is sent again after each new configuration.
    _registered.insert(name);
  }
  post(new RegisterChannelEvent(messages::RegisterChannel::encode(name)));
}

void Client::unregisterChannel(const QString& name) {
  {
    std::lock_guard<std::mutex> locker(_registrationLock);
    _registered.remove(name);
  }
  post(new UnregisterChannelEvent(messages::UnregisterChannel::encode(name)));
}

bool Client::isChannelRegistered(const QString& name) const {
  std::lock_guard<std::mutex> locker(_registrationLock);
  return _registered.contains(name);
}

void Client::setQueuedSendingInterval(unsigned int milliseconds) { _queuedSendingInterval = milliseconds; }

unsigned int Client::queuedSendingInterval() const { return _queuedSendingInterval; }

void Client::sendData(const QString& name, const Variant& value) {
  {
    ConfigurationLocker locker(_table);
    if (!_table.contains(name) || _table.data(name).id() == value.id()) {
      return;
    }
    _table.setData(name, value);
  }
  // Only the name is queued. The tick encodes what the table holds by then, so 1, 2 and 3 set
  // within one interval go out as 3.
  _pending.insert(name);
}

void Client::sendDataDirect(const QString& name, const Variant& value) {
  const QByteArray message = PendingChannels::storeAndEncode(_table, name, value);
  if (message.isEmpty()) {
    return;
  }
  // No lock is needed to read _socket here, as the running thread is the one that assigns it.
  if (QThread::currentThread() == this && _socket) {
    // Called from this thread (a handler of a received value answering):
    // the socket lives here, so write without a turn through the event loop.
    _socket->sendNow(message);
  } else {
    post(new SendDataEvent(message));
  }
}

configuration::Configuration* Client::configuration() { return &_table; }

quint64 Client::droppedValues() const { return _droppedValues.load(); }

void Client::on_stateChanged(QAbstractSocket::SocketState state) {
  _state = state;
  emit stateChanged(state);
}

void Client::on_connected() {
  // Ticks run only while connected, so names queued before that wait in _pending.
  _timer->start();
  emit connected();
}

void Client::on_disconnected() {
  _timer->stop();
  emit disconnected();
}

void Client::on_error(QAbstractSocket::SocketError code) { emit error(code, _socket->errorString()); }

void Client::on_configurationReceived(const configuration::Configuration& configuration) {
  {
    // The message carries no values: a channel that keeps its name and type
    // keeps its value, so that values set while disconnected still go out.
    configuration::Configuration merged(configuration);
    // Held from reading the old values to replacing the table, so a value stored by another thread
    // in between is not lost.
    ConfigurationLocker locker(_table);
    const configuration::Configuration::ItemContainer old = _table.itemContainer();
    for (const configuration::Item& item : old) {
      if (merged.type(item.name) == item.type) {
        merged.setData(item.name, item.value);
      }
    }
    _table = merged;
  }
  {
    // The server forgets registrations with the connection: send them again.
    std::lock_guard<std::mutex> locker(_registrationLock);
    for (const QString& name : _registered) {
      // Posted straight to the socket, which only this thread deletes; going through post() would
      // take _socketLock while holding _registrationLock.
      _socket->post(new RegisterChannelEvent(messages::RegisterChannel::encode(name)));
    }
  }
  // Emitted with both locks released, so a handler may call registerChannel() or sendData()
  // without a deadlock.
  emit configurationReceived();
}

void Client::on_dataReceived(const QString& name, DataType type, const Variant& value) {
  if (_table.setData(name, value)) {
    emit dataReceived(name, type, value);
  }
}

void Client::on_tick() {
  // A QTimer may be changed only in its own thread, so a new interval set elsewhere is picked up
  // here, after the running one has ended.
  const int interval = static_cast<int>(_queuedSendingInterval.load());
  if (_timer->interval() != interval) {
    _timer->setInterval(interval);
  }
  for (const QString& name : _pending.take()) {
    const QByteArray message = PendingChannels::currentMessage(_table, name);
    if (!message.isEmpty() && _socket->state() == QAbstractSocket::ConnectedState) {
      _socket->sendNow(message);
    }
  }
}

} // namespace client
} // namespace dataexchange
} // namespace tyk
