#include "tyk/dataexchange/Server.h"

#include <QString>

#include "tyk/dataexchange/ServerImpl.h"
#include "tyk/dataexchange/configuration/Configuration.h"
#include "tyk/dataexchange/server/Server.h"

namespace tyk {
namespace dataexchange {

using tyk::core::variant::Variant;

namespace {
QString q(const std::string& text) { return QString::fromStdString(text); }
} // namespace

Server::Server() : _impl(new ServerImpl(this)) {}

Server::~Server() { delete _impl; }

void Server::clientConnected(const std::string&, unsigned short) {}
void Server::clientConnected(const std::string&) {}
void Server::clientDisconnected(const std::string&, unsigned short) {}
void Server::clientDisconnected(const std::string&) {}
void Server::serverError(const std::string&) {}
void Server::clientError(const std::string&) {}
void Server::dataReceived(const std::string&, DataType, const Variant&) {}
void Server::closed() {}
void Server::listening() {}

bool Server::listen(int port, bool wait) { return _impl->server()->listen(port, wait); }
bool Server::isListening() const { return _impl->server()->isListening(); }
unsigned short Server::serverPort() const { return _impl->server()->serverPort(); }
void Server::close() { _impl->server()->close(); }
void Server::disconnectAllClients() { _impl->server()->disconnectAllClients(); }

void Server::sendData(const std::string& name, const Variant& value) {
  _impl->server()->sendData(q(name), value);
}

void Server::sendDataDirect(const std::string& name, const Variant& value) {
  _impl->server()->sendDataDirect(q(name), value);
}

int Server::numClientsConnected() const { return _impl->server()->numClientsConnected(); }

void Server::setQueuedSendingInterval(unsigned int milliseconds) {
  _impl->server()->setQueuedSendingInterval(milliseconds);
}

unsigned int Server::queuedSendingInterval() const { return _impl->server()->queuedSendingInterval(); }

void Server::addChannel(const std::string& name, DataType type) {
  _impl->server()->configuration()->addItem(q(name), type);
}

void Server::removeChannel(const std::string& name) { _impl->server()->configuration()->removeItem(q(name)); }

tyk::core::Vector<Server::Channel> Server::channels() const {
  return channelsOf(*_impl->server()->configuration());
}

Variant Server::data(const std::string& name) const {
  return _impl->server()->configuration()->data(q(name));
}

} // namespace dataexchange
} // namespace tyk
