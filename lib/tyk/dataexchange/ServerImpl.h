#ifndef TYK_DATAEXCHANGE_SERVERIMPL_H
#define TYK_DATAEXCHANGE_SERVERIMPL_H

#include <QObject>

namespace tyk {
namespace dataexchange {

class Server;
namespace server {
class Server;
}

/// Owns the Qt-side server and turns its signals, directly in the threads
/// that emit them, into calls on the facade.
class ServerImpl : public QObject {
  Q_OBJECT
public:
  explicit ServerImpl(Server* owner);
  ~ServerImpl() override;

  server::Server* server() const { return _server; }

private:
  server::Server* _server;
};

} // namespace dataexchange
} // namespace tyk

#endif
