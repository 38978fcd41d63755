#ifndef TYK_DATAEXCHANGE_UDP_EVENTS_H
#define TYK_DATAEXCHANGE_UDP_EVENTS_H

#include <QByteArray>
#include <QEvent>
#include <QHostAddress>
#include <QPair>
#include <QSet>

#include "tyk/dataexchange/SocketEvents.h"

namespace tyk {
namespace dataexchange {
namespace udp {

/// A receiver of sent datagrams: address and port.
typedef QPair<QHostAddress, int> Listener;
typedef QSet<Listener> ListenerSet;

// Requests posted to the UDP socket; handled on the worker thread.

using dataexchange::CloseEvent;
using dataexchange::ListenEvent;

class SendDataEvent : public QEvent {
public:
  static constexpr int Type = 1002;
  SendDataEvent(const QByteArray& datagram, const ListenerSet& listeners)
      : QEvent(static_cast<QEvent::Type>(Type)), datagram(datagram), listeners(listeners) {}
  QByteArray datagram;
  ListenerSet listeners;
};

} // namespace udp
} // namespace dataexchange
} // namespace tyk

#endif
