/*
 * Wraps the Qt client so that callers need no Qt types. Operations convert their arguments and
 * pass through _impl to the client it owns, while notifications come back the other way as calls
 * of the virtual functions. Stopping deletes _impl and clears the pointer, and that null is the
 * stopped state which the operations test before they forward.
 */
#include "tyk/dataexchange/Client.h"

#include <QAbstractSocket>
#include <QString>

#include "tyk/dataexchange/ClientImpl.h"
#include "tyk/dataexchange/client/Client.h"
#include "tyk/dataexchange/configuration/Configuration.h"

namespace tyk {
namespace dataexchange {

using tyk::core::variant::Variant;

namespace {
// fromStdString reads the bytes as UTF-8, so names outside ASCII must be passed in that encoding.
QString q(const std::string& text) { return QString::fromStdString(text); }
} // namespace

Client::Client() : _impl(new ClientImpl(this)) {}

// By now the derived part is gone, and notifications could reach only the empty functions below.
// This call ends the work for classes that did not stop it themselves.
Client::~Client() { stop(); }

void Client::stop() {
  // Deleting a null pointer has no effect, so stop can be called again, as the destructor does
  // after a derived class has called it.
  delete _impl;
  _impl = nullptr;
}

// The empty bodies let a derived class override just the notifications it needs.
void Client::stateChanged(const std::string&) {}
void Client::error(const std::string&) {}
void Client::dataReceived(const std::string&, DataType, const Variant&) {}
void Client::connected() {}
void Client::disconnected() {}
void Client::configuration_changed() {}

void Client::sendData(const std::string& name, const Variant& value) {
  if (_impl) {
    _impl->client()->sendData(q(name), value);
  }
}

void Client::sendDataDirect(const std::string& name, const Variant& value) {
  if (_impl) {
    _impl->client()->sendDataDirect(q(name), value);
  }
}

void Client::connectToServer() {
  if (_impl) {
    _impl->client()->connectToServer();
  }
}

void Client::disconnectFromServer() {
  if (_impl) {
    _impl->client()->disconnectFromServer();
  }
}

void Client::setAddress(const std::string& address) {
  if (_impl) {
    _impl->client()->setAddress(q(address));
  }
}

std::string Client::address() const {
  return _impl ? _impl->client()->address().toStdString() : std::string();
}
bool Client::isConnected() const { return _impl && _impl->client()->isConnected(); }

void Client::registerChannel(const std::string& name) {
  if (_impl) {
    _impl->client()->registerChannel(q(name));
  }
}

void Client::unregisterChannel(const std::string& name) {
  if (_impl) {
    _impl->client()->unregisterChannel(q(name));
  }
}

bool Client::isChannelRegistered(const std::string& name) const {
  return _impl && _impl->client()->isChannelRegistered(q(name));
}

void Client::setQueuedSendingInterval(unsigned int milliseconds) {
  if (_impl) {
    _impl->client()->setQueuedSendingInterval(milliseconds);
  }
}

unsigned int Client::queuedSendingInterval() const {
  return _impl ? _impl->client()->queuedSendingInterval() : 0;
}

tyk::core::Vector<Client::Channel> Client::channels() const {
  // The result is a snapshot; later changes to the table do not show in it.
  return _impl ? channelsOf(*_impl->client()->configuration()) : tyk::core::Vector<Channel>();
}

// The int parameter keeps QAbstractSocket out of the header; callers pass the enum's value, so
// ConnectedState gives "A connection is established."
std::string Client::stateText(int state) {
  switch (state) {
  case QAbstractSocket::UnconnectedState:
    return "The socket is not connected.";
  case QAbstractSocket::HostLookupState:
    return "The socket is performing a host name lookup.";
  case QAbstractSocket::ConnectingState:
    return "The socket has started establishing a connection.";
  case QAbstractSocket::ConnectedState:
    return "A connection is established.";
  case QAbstractSocket::BoundState:
    return "The socket is bound to an address and port.";
  case QAbstractSocket::ListeningState:
    return "The socket is in listening state.";
  case QAbstractSocket::ClosingState:
    return "The socket is about to close (data may still be waiting to be written).";
  default:
    return std::string();
  }
}

} // namespace dataexchange
} // namespace tyk
