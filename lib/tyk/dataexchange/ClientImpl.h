#ifndef TYK_DATAEXCHANGE_CLIENTIMPL_H
#define TYK_DATAEXCHANGE_CLIENTIMPL_H

#include <QObject>

namespace tyk {
namespace dataexchange {

class Client;
namespace client {
class Client;
}

/// Owns the Qt-side client and turns its signals into calls on the facade.
class ClientImpl : public QObject {
  Q_OBJECT
public:
  explicit ClientImpl(Client* owner);
  ~ClientImpl() override;

  client::Client* client() const { return _client; }

private:
  client::Client* _client;
};

} // namespace dataexchange
} // namespace tyk

#endif
