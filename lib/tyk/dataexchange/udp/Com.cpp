/*
 * Forwards the public calls to a ComImpl, which runs the worker thread and calls back into the
 * virtual methods here. Values to send are stored in its outgoing messages, and a period or a
 * change then sends them; received values are read from its incoming messages. stop() deletes the
 * ComImpl and clears the pointer, so the methods test the pointer first and after a stop return
 * false or 0 or do nothing.
 */
#include "tyk/dataexchange/udp/Com.h"

#include <algorithm>

#include <QDebug>
#include <QVector>

#include "tyk/dataexchange/udp/ComImpl.h"

namespace tyk {
namespace dataexchange {
namespace udp {

namespace {
// Reads exactly eight ints, so the caller's array must be at least that long.
QVector<int> eightValues(const int* values) { return QVector<int>(values, values + 8); }
} // namespace

// Returns once the worker is running and has a socket, so listen() can be called right away.
Com::Com() : _impl(new ComImpl(this)) {}

Com::~Com() {
  if (_impl) {
    // Not stopped by a derived class: from here on the callbacks have nobody
    // to reach.
    _impl->detachOwner();
  }
  stop();
}

void Com::stop() {
  // The ComImpl destructor closes the socket and joins the worker, so the last callbacks are over
  // when this returns. A second stop() deletes a null pointer, which does nothing.
  delete _impl;
  _impl = nullptr;
}

// The default callbacks do nothing, so a derived class overrides just those it needs.
void Com::closed() {}
void Com::listening() {}
void Com::error(const char*) {}
void Com::message0DataReceived() {}
void Com::message1DataReceived() {}
void Com::byteArrayReceived(const char*, unsigned int) {}

bool Com::listen(int port, bool wait) { return _impl && _impl->listen(port, wait); }
bool Com::isListening() const { return _impl && _impl->isListening(); }
unsigned short Com::serverPort() const { return _impl ? _impl->serverPort() : 0; }

void Com::close() {
  if (_impl) {
    _impl->close();
  }
}

void Com::addListener(const char* listener) {
  if (_impl && listener) {
    _impl->addListener(QString::fromUtf8(listener));
  }
}

void Com::removeListener(const char* listener) {
  if (_impl && listener) {
    _impl->removeListener(QString::fromUtf8(listener));
  }
}

void Com::setSendingInterval(int milliseconds) {
  if (_impl) {
    _impl->setSendingInterval(milliseconds);
  }
}

bool Com::isSendingEnabled(MessageType type) const { return _impl && _impl->isSendingEnabled(type); }

void Com::setSendingEnabled(MessageType type, bool enabled) {
  if (_impl) {
    _impl->setSendingEnabled(type, enabled);
  }
}

int Com::message0ReceivedData(int index) const { return _impl ? _impl->incomingMessage0().data(index) : 0; }

void Com::message0ReceivedData(int* values) const {
  if (!values) {
    return;
  }
  if (_impl) {
    _impl->incomingMessage0().data(values);
  } else {
    // After a stop the caller still gets defined values, eight zeros.
    std::fill(values, values + 8, 0);
  }
}

void Com::sendMessage0Data(const int* values) {
  if (_impl && values) {
    // Setting the eight values in one call gives at most one change signal, so sending on change
    // produces one datagram. Setting them by index can produce one for each changed value.
    _impl->outgoingMessage0().setData(eightValues(values));
  }
}

void Com::sendMessage0Data(int index, int value) {
  if (_impl) {
    _impl->outgoingMessage0().setData(index, value);
  }
}

int Com::message1ReceivedData(int index) const { return _impl ? _impl->incomingMessage1().data(index) : 0; }

void Com::message1ReceivedData(int* values) const {
  if (!values) {
    return;
  }
  if (_impl) {
    _impl->incomingMessage1().data(values);
  } else {
    std::fill(values, values + 8, 0);
  }
}

void Com::sendMessage1Data(const int* values) {
  if (_impl && values) {
    _impl->outgoingMessage1().setData(eightValues(values));
  }
}

void Com::sendMessage1Data(int index, int value) {
  if (_impl) {
    _impl->outgoingMessage1().setData(index, value);
  }
}

void Com::sendByteArray(const char* data, unsigned int size) {
  if (!_impl) {
    return;
  }
  // Tested before the size is narrowed to int and before the outgoing message is touched, so a
  // refused payload leaves the previous one in place.
  if (size > static_cast<unsigned int>(ByteArrayMessage::maxPayloadSize)) {
    qWarning("tyk::dataexchange::udp::Com::sendByteArray: %u bytes do not fit a datagram "
             "(at most %d), not sent",
             size, ByteArrayMessage::maxPayloadSize);
    return;
  }
  _impl->outgoingByteArray().setData(data, size);
}

void Com::setBindAddress(const char* address) {
  if (_impl && address) {
    _impl->accessPolicy()->setBindAddress(QHostAddress(QString::fromUtf8(address)));
  }
}

void Com::addAllowedSender(const char* address) {
  if (_impl && address) {
    // The policy is given a whole list, so the present one is read, extended and put back.
    QList<QHostAddress> senders = _impl->accessPolicy()->allowedPeers();
    senders.append(QHostAddress(QString::fromUtf8(address)));
    _impl->accessPolicy()->setAllowedPeers(senders);
  }
}

void Com::clearAllowedSenders() {
  if (_impl) {
    // An empty list lets every sender in again.
    _impl->accessPolicy()->setAllowedPeers(QList<QHostAddress>());
  }
}

} // namespace udp
} // namespace dataexchange
} // namespace tyk
