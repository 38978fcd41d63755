#ifndef TYK_DATAEXCHANGE_SERVER_EVENTS_H
#define TYK_DATAEXCHANGE_SERVER_EVENTS_H

#include <QByteArray>
#include <QEvent>
#include <QString>

namespace tyk {
namespace dataexchange {
namespace server {

// Requests posted to the listening object; handled in the server thread.

class ListenEvent : public QEvent {
public:
  static constexpr int Type = 1000;
  explicit ListenEvent(int port) : QEvent(static_cast<QEvent::Type>(Type)), port(port) {}
  int port;
};

class CloseEvent : public QEvent {
public:
  static constexpr int Type = 1001;
  CloseEvent() : QEvent(static_cast<QEvent::Type>(Type)) {}
};

class DisconnectAllClients : public QEvent {
public:
  static constexpr int Type = 1002;
  DisconnectAllClients() : QEvent(static_cast<QEvent::Type>(Type)) {}
};

class SendToAllClientsEvent : public QEvent {
public:
  static constexpr int Type = 1003;
  SendToAllClientsEvent(const QString& name, const QByteArray& message)
      : QEvent(static_cast<QEvent::Type>(Type)), name(name), message(message) {}
  QString name;
  QByteArray message;
};

} // namespace server
} // namespace dataexchange
} // namespace tyk

#endif
