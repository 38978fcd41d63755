/*
 * Connects the signals of the Qt-side server to lambdas that convert Qt arguments to standard
 * types and call the owner. The direct connections need no event loop in the thread that created
 * this object.
 */
#include "tyk/dataexchange/ServerImpl.h"

#include "tyk/dataexchange/Server.h"
#include "tyk/dataexchange/server/Server.h"

namespace tyk {
namespace dataexchange {

using tyk::core::variant::Variant;

ServerImpl::ServerImpl(Server* owner) : QObject(nullptr), _server(new server::Server()) {
  // Names the signature with address and port that the casts below select.
  typedef void (server::Server::*AddressSignal)(const QHostAddress&, quint16);
  connect(
      _server, static_cast<AddressSignal>(&server::Server::clientConnected), this,
      [owner](const QHostAddress& address, quint16 port) {
        const std::string text = address.toString().toStdString();
        // One connection causes two calls, first with the port and then without, so a class
        // overriding both hears of it twice.
        owner->clientConnected(text, port);
        owner->clientConnected(text);
      },
      Qt::DirectConnection);
  connect(
      _server, static_cast<AddressSignal>(&server::Server::clientDisconnected), this,
      [owner](const QHostAddress& address, quint16 port) {
        const std::string text = address.toString().toStdString();
        owner->clientDisconnected(text, port);
        owner->clientDisconnected(text);
      },
      Qt::DirectConnection);
  // The error code is dropped; the owner gets the text alone.
  connect(
      _server, &server::Server::serverError, this,
      [owner](QAbstractSocket::SocketError, const QString& text) { owner->serverError(text.toStdString()); },
      Qt::DirectConnection);
  connect(
      _server, &server::Server::clientError, this,
      [owner](QAbstractSocket::SocketError, const QString& text) { owner->clientError(text.toStdString()); },
      Qt::DirectConnection);
  connect(
      _server, &server::Server::dataReceived, this,
      [owner](const QString& name, DataType type, const Variant& value) {
        owner->dataReceived(name.toStdString(), type, value);
      },
      Qt::DirectConnection);
  connect(
      _server, &server::Server::closed, this, [owner]() { owner->closed(); }, Qt::DirectConnection);
  connect(
      _server, &server::Server::listening, this, [owner]() { owner->listening(); }, Qt::DirectConnection);
}

ServerImpl::~ServerImpl() {
  // The facade is being destroyed: no more calls on it.
  _server->disconnect(this);
  // Deleted after the disconnect, so signals emitted while the server shuts down no longer reach
  // the owner.
  delete _server;
}

} // namespace dataexchange
} // namespace tyk
