#ifndef TYK_DATAEXCHANGE_UDP_COM_H
#define TYK_DATAEXCHANGE_UDP_COM_H

namespace tyk {
namespace dataexchange {
namespace udp {

class ComImpl;

/// A UDP endpoint of the data exchange: binds one local port, takes message 0,
/// message 1 and byte-array datagrams from senders, and sends its own three
/// messages to its listeners on a period or on change. Callbacks run on the
/// worker thread. A derived class calls stop() first in its destructor, so
/// that no callback reaches it while it is being destroyed.
class Com {
public:
  enum MessageType { MESSAGE_0 = 0, MESSAGE_1 = 1, BYTE_ARRAY = 2 };

  Com();
  virtual ~Com();
  Com(const Com&) = delete;
  Com& operator=(const Com&) = delete;

  virtual void closed();
  virtual void listening();
  virtual void error(const char* text);
  virtual void message0DataReceived();
  virtual void message1DataReceived();
  virtual void byteArrayReceived(const char* data, unsigned int size);

  bool listen(int port = -1, bool wait = false);
  bool isListening() const;
  unsigned short serverPort() const;
  void close();
  void addListener(const char* listener);
  void removeListener(const char* listener);
  void setSendingInterval(int milliseconds);
  bool isSendingEnabled(MessageType type) const;
  void setSendingEnabled(MessageType type, bool enabled);
  int message0ReceivedData(int index) const;
  /// The eight values of the last message 0 received, all of one datagram.
  void message0ReceivedData(int* values) const;
  void sendMessage0Data(const int* values);
  void sendMessage0Data(int index, int value);
  int message1ReceivedData(int index) const;
  /// The eight values of the last message 1 received, all of one datagram.
  void message1ReceivedData(int* values) const;
  void sendMessage1Data(const int* values);
  void sendMessage1Data(int index, int value);
  /// Payloads over 65531 bytes do not fit a datagram and are refused.
  void sendByteArray(const char* data, unsigned int size);

  /// The local address to bind at the next listen ("0.0.0.0", "127.0.0.1",
  /// ...); any address by default.
  void setBindAddress(const char* address);
  /// Takes datagrams only from the senders added here; from every sender
  /// while none is added.
  void addAllowedSender(const char* address);
  void clearAllowedSenders();

  /// Closes the endpoint and ends its worker; the last callbacks (closed)
  /// come before it returns. Later calls change nothing.
  void stop();

private:
  ComImpl* _impl;
};

} // namespace udp
} // namespace dataexchange
} // namespace tyk

#endif
