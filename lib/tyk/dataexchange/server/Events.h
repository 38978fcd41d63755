#ifndef TYK_DATAEXCHANGE_SERVER_EVENTS_H
#define TYK_DATAEXCHANGE_SERVER_EVENTS_H

#include <QByteArray>
#include <QEvent>
#include <QString>

#include "tyk/dataexchange/SocketEvents.h"

namespace tyk {
namespace dataexchange {
namespace server {

// Requests posted to the listening object; handled in the server thread.

using dataexchange::CloseEvent;
using dataexchange::ListenEvent;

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
