#ifndef TYK_DATAEXCHANGE_CLIENT_H
#define TYK_DATAEXCHANGE_CLIENT_H

#include <string>

#include "tyk/core/Vector.h"
#include "tyk/core/variant/Variant.h"
#include "tyk/dataexchange/Channel.h"
#include "tyk/dataexchange/DataType.h"

namespace tyk {
namespace dataexchange {

class ClientImpl;

/// The TCP client behind an interface without Qt types. Notifications arrive
/// as calls of the virtual functions, in the constructing thread's event loop.
class Client {
public:
  typedef tyk::dataexchange::Channel Channel;

  Client();
  virtual ~Client();
  Client(const Client&) = delete;
  Client& operator=(const Client&) = delete;

  virtual void stateChanged(const std::string& state);
  virtual void error(const std::string& text);
  virtual void dataReceived(const std::string& name, DataType type, const tyk::core::variant::Variant& value);
  virtual void connected();
  virtual void disconnected();
  virtual void configuration_changed();

  void sendData(const std::string& name, const tyk::core::variant::Variant& value);
  void sendDataDirect(const std::string& name, const tyk::core::variant::Variant& value);
  void connectToServer();
  void disconnectFromServer();
  void setAddress(const std::string& address);
  std::string address() const;
  bool isConnected() const;
  void registerChannel(const std::string& name);
  void unregisterChannel(const std::string& name);
  bool isChannelRegistered(const std::string& name) const;
  void setQueuedSendingInterval(unsigned int milliseconds);
  unsigned int queuedSendingInterval() const;
  tyk::core::Vector<Channel> channels() const;
  /// Ends the connection work and its threads; no notification comes after it
  /// returns. A derived class calls it first in its destructor, so that none
  /// reaches it while it is being destroyed. Later calls change nothing; the
  /// other operations then do nothing and queries give empty answers.
  void stop();

  /// The text of a socket state (QAbstractSocket::SocketState); empty for
  /// any other value.
  static std::string stateText(int state);

private:
  ClientImpl* _impl;
};

} // namespace dataexchange
} // namespace tyk

#endif
