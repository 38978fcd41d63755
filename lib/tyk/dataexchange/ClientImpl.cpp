/*
 * Creates the Qt client and routes its signals to the owner's virtual functions, turning Qt
 * strings and socket states into standard strings on the way.
 */
#include "tyk/dataexchange/ClientImpl.h"

#include "tyk/dataexchange/Client.h"
#include "tyk/dataexchange/client/Client.h"

namespace tyk {
namespace dataexchange {

using tyk::core::variant::Variant;

ClientImpl::ClientImpl(Client* owner) : QObject(nullptr), _client(new client::Client()) {
  // With this as context, a signal emitted in another thread is queued and handled in this
  // object's thread, and the connection ends with this object.
  connect(_client, &client::Client::stateChanged, this,
          [owner](QAbstractSocket::SocketState state) { owner->stateChanged(Client::stateText(state)); });
  connect(_client, &client::Client::error, this,
          [owner](QAbstractSocket::SocketError, const QString& text) { owner->error(text.toStdString()); });
  connect(_client, &client::Client::dataReceived, this,
          [owner](const QString& name, DataType type, const Variant& value) {
            owner->dataReceived(name.toStdString(), type, value);
          });
  connect(_client, &client::Client::connected, this, [owner]() { owner->connected(); });
  connect(_client, &client::Client::disconnected, this, [owner]() { owner->disconnected(); });
  connect(_client, &client::Client::configurationReceived, this,
          [owner]() { owner->configuration_changed(); });
}

ClientImpl::~ClientImpl() {
  // Disconnecting first keeps signals emitted while the client is being deleted from reaching the
  // owner.
  _client->disconnect(this);
  delete _client;
}

} // namespace dataexchange
} // namespace tyk
