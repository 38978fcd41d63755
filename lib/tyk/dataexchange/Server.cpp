/*
 * Forwards calls made with standard types to the Qt-side server held by ServerImpl, turning names
 * into QString on the way. Notifications travel the other way: ServerImpl calls the virtual
 * functions, whose default bodies do nothing. A null _impl marks the stopped state, so it is
 * tested before use.
 */
#include "tyk/dataexchange/Server.h"

#include <QString>

#include "tyk/dataexchange/ServerImpl.h"
#include "tyk/dataexchange/configuration/Configuration.h"
#include "tyk/dataexchange/server/Server.h"

namespace tyk {
namespace dataexchange {

using tyk::core::variant::Variant;

namespace {
QString toQString(const std::string& text) { return QString::fromStdString(text); }
} // namespace

Server::Server() : _impl(new ServerImpl(this)) {}

// The derived part is already gone here, so a notification arriving now would run the empty
// defaults instead of the overrides.
Server::~Server() { stop(); }

// Deleting the ServerImpl also deletes the Qt-side server. Clearing the pointer makes a second
// call delete null, which has no effect, so the destructor may follow an explicit stop().
void Server::stop() {
  delete _impl;
  _impl = nullptr;
}

// Empty rather than pure virtual, so a derived class overrides just the notifications it needs.
void Server::clientConnected(const std::string&, unsigned short) {}
void Server::clientConnected(const std::string&) {}
void Server::clientDisconnected(const std::string&, unsigned short) {}
void Server::clientDisconnected(const std::string&) {}
void Server::serverError(const std::string&) {}
void Server::clientError(const std::string&) {}
void Server::dataReceived(const std::string&, DataType, const Variant&) {}
void Server::closed() {}
void Server::listening() {}

bool Server::listen(int port, bool wait) { return _impl && _impl->server()->listen(port, wait); }
bool Server::isListening() const { return _impl && _impl->server()->isListening(); }
unsigned short Server::serverPort() const { return _impl ? _impl->server()->serverPort() : 0; }

void Server::close() {
  if (_impl) {
    _impl->server()->close();
  }
}

void Server::disconnectAllClients() {
  if (_impl) {
    _impl->server()->disconnectAllClients();
  }
}

void Server::sendData(const std::string& name, const Variant& value) {
  if (_impl) {
    _impl->server()->sendData(toQString(name), value);
  }
}

void Server::sendDataDirect(const std::string& name, const Variant& value) {
  if (_impl) {
    _impl->server()->sendDataDirect(toQString(name), value);
  }
}

int Server::numClientsConnected() const { return _impl ? _impl->server()->numClientsConnected() : 0; }

void Server::setQueuedSendingInterval(unsigned int milliseconds) {
  if (_impl) {
    _impl->server()->setQueuedSendingInterval(milliseconds);
  }
}

unsigned int Server::queuedSendingInterval() const {
  return _impl ? _impl->server()->queuedSendingInterval() : 0;
}

// Channels are kept in the server's configuration, which channels() and data() read back.
void Server::addChannel(const std::string& name, DataType type) {
  if (_impl) {
    _impl->server()->configuration()->addItem(toQString(name), type);
  }
}

void Server::removeChannel(const std::string& name) {
  if (_impl) {
    _impl->server()->configuration()->removeItem(toQString(name));
  }
}

tyk::core::Vector<Server::Channel> Server::channels() const {
  return _impl ? channelsOf(*_impl->server()->configuration()) : tyk::core::Vector<Channel>();
}

Variant Server::data(const std::string& name) const {
  return _impl ? _impl->server()->configuration()->data(toQString(name)) : Variant();
}

} // namespace dataexchange
} // namespace tyk
