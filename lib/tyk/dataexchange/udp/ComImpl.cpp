/*
 * Runs the endpoint on a thread of its own, which creates the socket and the timer and handles
 * their events. Other threads reach the socket by posting events to it, and listen() and close()
 * can wait on a handshake that the worker answers. Each close or error ends the event loop; run()
 * then reports closed(), builds a new socket and answers, so the endpoint can listen again.
 * _socketLock guards the socket, the bound state and the handshake, while _ownerLock guards the
 * owner during callbacks.
 */
#include "tyk/dataexchange/udp/ComImpl.h"

#include <QCoreApplication>
#include <QStringList>
#include <QTimer>

#include "tyk/dataexchange/MetaTypes.h"
#include "tyk/dataexchange/udp/Com.h"
#include "tyk/dataexchange/udp/Socket.h"

namespace tyk {
namespace dataexchange {
namespace udp {

ComImpl::ComImpl(Com* owner)
    : QThread(nullptr), _owner(owner), _running(true), _socket(nullptr), _timer(nullptr), _bound(false),
      _port(0), _sendingInterval(100), _sendingEnabled{{false}, {false}, {false}} {
  ensureApplication();
  setObjectName(QStringLiteral("tyk::dataexchange::udp::ComImpl"));
  // Direct connections keep decoding and callbacks on the worker. This object belongs to the
  // thread that created it, so a queued call would run there instead.
  connect(
      &_incoming0, &Message0::dataChanged, this,
      [this]() { callOwner([](Com* o) { o->message0DataReceived(); }); }, Qt::DirectConnection);
  connect(
      &_incoming1, &Message0::dataChanged, this,
      [this]() { callOwner([](Com* o) { o->message1DataReceived(); }); }, Qt::DirectConnection);
  connect(
      &_incomingBytes, &ByteArrayMessage::dataChanged, this,
      [this]() {
        const QByteArray bytes = _incomingBytes.data();
        callOwner([&bytes](Com* o) {
          o->byteArrayReceived(bytes.constData(), static_cast<unsigned int>(bytes.size()));
        });
      },
      Qt::DirectConnection);
  start(QThread::currentThread()->priority());
  // Waits until run() has built the first socket, so that listen() and close() find one.
  _startGate.waitOpen();
}

ComImpl::~ComImpl() {
  // The order matters: close() waits for a full pass of the loop, then clearing _running makes the
  // next pass the last, exit() ends it and wait() joins the thread. That is why a stop brings two
  // closed() callbacks.
  close();
  _running = false;
  exit();
  wait();
}

template <class F> void ComImpl::callOwner(F call) {
  // Held during the callback, so detachOwner() cannot return while one is still running on the
  // owner.
  std::lock_guard<std::mutex> locker(_ownerLock);
  if (_owner) {
    call(_owner);
  }
}

void ComImpl::detachOwner() {
  std::lock_guard<std::mutex> locker(_ownerLock);
  _owner = nullptr;
}

void ComImpl::run() {
  buildSocket();
  _startGate.open();
  // Destruction ends one more loop, so the last closed() always comes.
  for (bool last = false; !last;) {
    exec();
    // Comes before the answer below, so closed() has been delivered when a waiting close()
    // returns.
    callOwner([](Com* o) { o->closed(); });
    last = !_running;
    buildSocket();
    std::lock_guard<std::mutex> locker(_socketLock);
    // Answered after the rebuild, so the woken caller finds a new unbound socket, or none on the
    // last pass.
    _handshake.answer();
  }
}

// Runs on the worker, because socket and timer belong to the thread that creates them and their
// events must arrive there.
void ComImpl::buildSocket() {
  std::lock_guard<std::mutex> locker(_socketLock);
  delete _timer;
  _timer = nullptr;
  delete _socket;
  _socket = nullptr;
  _bound = false;
  _port = 0;
  // On the last pass the socket stays null, which makes listen() return false and close() return
  // at once.
  if (!_running) {
    return;
  }
  _socket = new Socket(&_policy);
  _timer = new QTimer();
  const int interval = _sendingInterval;
  _timer->setInterval(interval >= 1 ? interval : idleInterval);
  _timer->start();
  connect(_socket, &Socket::listening, this, &ComImpl::on_listening, Qt::DirectConnection);
  // Leaves exec() in run(), which does the reporting and rebuilding.
  connect(
      _socket, &Socket::closed, this, [this]() { exit(); }, Qt::DirectConnection);
  connect(_socket, &Socket::error, this, &ComImpl::on_error, Qt::DirectConnection);
  connect(
      _socket, &Socket::message0Received, this, [this](const QByteArray& d) { _incoming0.decode(d); },
      Qt::DirectConnection);
  connect(
      _socket, &Socket::message1Received, this, [this](const QByteArray& d) { _incoming1.decode(d); },
      Qt::DirectConnection);
  connect(
      _socket, &Socket::byteArrayReceived, this, [this](const QByteArray& d) { _incomingBytes.decode(d); },
      Qt::DirectConnection);
  connect(_timer, &QTimer::timeout, this, &ComImpl::on_tick, Qt::DirectConnection);
}

bool ComImpl::listen(int port, bool wait) {
  std::unique_lock<std::mutex> locker(_socketLock);
  if (!_socket) {
    return false;
  }
  if (_bound) {
    return true;
  }
  // The socket belongs to the worker, so binding is requested by an event, which the event queue
  // then owns.
  QCoreApplication::postEvent(_socket, new ListenEvent(port));
  if (!wait) {
    // Without waiting, true means that the request was posted, not that the port is bound.
    return true;
  }
  _handshake.wait(locker);
  // The answer comes from on_listening() with _bound set, or from run() after an error with _bound
  // cleared.
  return _bound;
}

bool ComImpl::isListening() const {
  std::lock_guard<std::mutex> locker(_socketLock);
  return _bound;
}

quint16 ComImpl::serverPort() const {
  std::lock_guard<std::mutex> locker(_socketLock);
  return _socket ? _port : 0;
}

void ComImpl::close() {
  std::unique_lock<std::mutex> locker(_socketLock);
  if (!_socket) {
    return;
  }
  QCoreApplication::postEvent(_socket, new CloseEvent());
  _handshake.wait(locker);
}

Listener ComImpl::parseListener(const QString& text) {
  const QStringList parts = text.split(QLatin1Char(':'));
  QHostAddress address;
  // Host names are not resolved; they give a null address. IPv6 text does not get through either,
  // as it is split at its own colons.
  if (!address.setAddress(parts.value(0))) {
    address = QHostAddress();
  }
  int port = Socket::defaultPort;
  if (parts.size() > 1) {
    bool ok = false;
    const uint value = parts[1].toUInt(&ok);
    // Keeps the low 16 bits, so 70000 becomes 4464. Text that is not a number gives port 0.
    port = ok ? static_cast<int>(value & 0xffff) : 0;
  }
  return Listener(address, port);
}

void ComImpl::addListener(const QString& text) {
  const Listener listener = parseListener(text);
  std::lock_guard<std::mutex> locker(_listenerLock);
  _listeners.insert(listener);
}

void ComImpl::removeListener(const QString& text) {
  const Listener listener = parseListener(text);
  std::lock_guard<std::mutex> locker(_listenerLock);
  _listeners.remove(listener);
}

ListenerSet ComImpl::listeners() const {
  std::lock_guard<std::mutex> locker(_listenerLock);
  return _listeners;
}

void ComImpl::setSendingInterval(int milliseconds) {
  std::lock_guard<std::mutex> locker(_intervalLock);
  // Also keeps a repeated 0 from connecting the signals twice, which would send each change twice.
  if (milliseconds == _sendingInterval) {
    return;
  }
  // The timer is left alone here because it belongs to the worker; on_tick() adopts the new
  // interval.
  _sendingInterval = milliseconds;
  if (milliseconds == 0) {
    _onChange << connect(&_outgoing0, &Message0::dataChanged, this, [this]() { on_changed(0); })
              << connect(&_outgoing1, &Message0::dataChanged, this, [this]() { on_changed(1); })
              << connect(&_outgoingBytes, &ByteArrayMessage::dataChanged, this, [this]() { on_changed(2); });
  } else {
    for (const QMetaObject::Connection& c : _onChange) {
      disconnect(c);
    }
    _onChange.clear();
  }
}

int ComImpl::sendingInterval() const { return _sendingInterval; }

bool ComImpl::isSendingEnabled(int messageType) const {
  // The range test protects the array index, so an unknown type counts as disabled.
  return messageType >= 0 && messageType < 3 && _sendingEnabled[messageType];
}

void ComImpl::setSendingEnabled(int messageType, bool enabled) {
  if (messageType >= 0 && messageType < 3) {
    _sendingEnabled[messageType] = enabled;
  }
}

void ComImpl::postMessage(int messageType) {
  if (!isSendingEnabled(messageType)) {
    return;
  }
  const QByteArray datagram = messageType == 0   ? _outgoing0.encode()
                              : messageType == 1 ? _outgoing1.encode()
                                                 : _outgoingBytes.encode();
  // The caller must hold _socketLock and have found a socket. The event carries the encoded bytes
  // and a copy of the listeners, so later changes do not affect it.
  QCoreApplication::postEvent(_socket, new SendDataEvent(datagram, listeners()));
}

void ComImpl::on_tick() {
  std::lock_guard<std::mutex> locker(_socketLock);
  if (!_socket) {
    return;
  }
  const int interval = _sendingInterval;
  if (interval == 0) {
    // While changes do the sending, the timer only ticks to notice when a period is set again.
    if (_timer->interval() != idleInterval) {
      _timer->setInterval(idleInterval);
    }
    return;
  }
  // Adopts the new period and goes on to send in this same tick.
  if (_timer->interval() != interval) {
    _timer->setInterval(interval);
  }
  for (int type = 0; type < 3; ++type) {
    postMessage(type);
  }
}

void ComImpl::on_changed(int messageType) {
  std::lock_guard<std::mutex> locker(_socketLock);
  if (_socket) {
    postMessage(messageType);
  }
}

void ComImpl::on_listening() {
  {
    std::lock_guard<std::mutex> locker(_socketLock);
    _bound = true;
    _port = _socket->localPort();
    _handshake.answer();
  }
  // Called after _socketLock is released, so the callback may ask for serverPort() or
  // isListening(), which take that lock.
  callOwner([](Com* o) { o->listening(); });
}

void ComImpl::on_error(int, const QString& text) {
  _lastError = text;
  const QByteArray utf8 = text.toUtf8();
  callOwner([&utf8](Com* o) { o->error(utf8.constData()); });
  // Ending the loop makes run() report closed(), replace the socket and wake a waiting listen(),
  // which then returns false.
  exit();
}

} // namespace udp
} // namespace dataexchange
} // namespace tyk
