#ifndef TYK_DATAEXCHANGE_SOCKETEVENTS_H
#define TYK_DATAEXCHANGE_SOCKETEVENTS_H

#include <QEvent>

namespace tyk {
namespace dataexchange {

// Requests posted to the object that owns a listening socket (the TCP server's listener, the UDP
// socket); handled on that object's thread. Further requests of each side start at type 1002.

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

} // namespace dataexchange
} // namespace tyk

#endif
