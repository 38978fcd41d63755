#ifndef TYK_DATAEXCHANGE_CLIENT_EVENTS_H
#define TYK_DATAEXCHANGE_CLIENT_EVENTS_H

#include <QByteArray>
#include <QEvent>
#include <QHostAddress>

namespace tyk {
namespace dataexchange {
namespace client {

// Requests posted to a Socket from other threads; the socket's thread carries
// them out in the order they were posted.

/// Base of the requests that write a whole message.
class MessageEvent : public QEvent {
public:
  MessageEvent(int type, const QByteArray& message)
      : QEvent(static_cast<QEvent::Type>(type)), message(message) {}
  QByteArray message;
};

class SendDataEvent : public MessageEvent {
public:
  static constexpr int Type = 1000;
  explicit SendDataEvent(const QByteArray& message) : MessageEvent(Type, message) {}
};

class ConnectToHostEvent : public QEvent {
public:
  static constexpr int Type = 1001;
  ConnectToHostEvent(const QHostAddress& address, int port)
      : QEvent(static_cast<QEvent::Type>(Type)), address(address), port(port) {}
  QHostAddress address;
  int port;
};

class CloseEvent : public QEvent {
public:
  static constexpr int Type = 1002;
  CloseEvent() : QEvent(static_cast<QEvent::Type>(Type)) {}
};

class RegisterChannelEvent : public MessageEvent {
public:
  static constexpr int Type = 1003;
  explicit RegisterChannelEvent(const QByteArray& message) : MessageEvent(Type, message) {}
};

class UnregisterChannelEvent : public MessageEvent {
public:
  static constexpr int Type = 1004;
  explicit UnregisterChannelEvent(const QByteArray& message) : MessageEvent(Type, message) {}
};

} // namespace client
} // namespace dataexchange
} // namespace tyk

#endif
