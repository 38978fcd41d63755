#ifndef TYK_DATAEXCHANGE_SERVER_H
#define TYK_DATAEXCHANGE_SERVER_H

#include <string>

#include "tyk/core/Vector.h"
#include "tyk/core/variant/Variant.h"
#include "tyk/dataexchange/Channel.h"
#include "tyk/dataexchange/DataType.h"

namespace tyk {
namespace dataexchange {

class ServerImpl;

/// The TCP server behind an interface without Qt types. Notifications are
/// calls of the virtual functions, made in the server's own threads: an
/// override must be thread-safe.
class Server {
public:
  typedef tyk::dataexchange::Channel Channel;

  Server();
  virtual ~Server();
  Server(const Server&) = delete;
  Server& operator=(const Server&) = delete;

  virtual void clientConnected(const std::string& address, unsigned short port);
  virtual void clientConnected(const std::string& address);
  virtual void clientDisconnected(const std::string& address, unsigned short port);
  virtual void clientDisconnected(const std::string& address);
  virtual void serverError(const std::string& text);
  virtual void clientError(const std::string& text);
  virtual void dataReceived(const std::string& name, DataType type, const tyk::core::variant::Variant& value);
  virtual void closed();
  virtual void listening();

  bool listen(int port = -1, bool wait = false);
  bool isListening() const;
  unsigned short serverPort() const;
  void close();
  void disconnectAllClients();
  void sendData(const std::string& name, const tyk::core::variant::Variant& value);
  void sendDataDirect(const std::string& name, const tyk::core::variant::Variant& value);
  int numClientsConnected() const;
  void setQueuedSendingInterval(unsigned int milliseconds);
  unsigned int queuedSendingInterval() const;
  void addChannel(const std::string& name, DataType type);
  void removeChannel(const std::string& name);
  tyk::core::Vector<Channel> channels() const;
  tyk::core::variant::Variant data(const std::string& name) const;
  /// Ends the connection work and its threads; no notification comes after it
  /// returns. A derived class calls it first in its destructor, so that none
  /// reaches it while it is being destroyed. Later calls change nothing; the
  /// other operations then do nothing and queries give empty answers.
  void stop();

private:
  ServerImpl* _impl;
};

} // namespace dataexchange
} // namespace tyk

#endif
