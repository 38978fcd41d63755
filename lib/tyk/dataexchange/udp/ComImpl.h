#ifndef TYK_DATAEXCHANGE_UDP_COMIMPL_H
#define TYK_DATAEXCHANGE_UDP_COMIMPL_H

#include <atomic>

#include <QByteArray>
#include <QList>
#include <QMetaObject>
#include <mutex>
#include "tyk/dataexchange/Gate.h"
#include <QString>
#include <QThread>

#include "tyk/dataexchange/AccessPolicy.h"
#include "tyk/dataexchange/Handshake.h"
#include "tyk/dataexchange/udp/ByteArrayMessage.h"
#include "tyk/dataexchange/udp/Events.h"
#include "tyk/dataexchange/udp/Message0.h"
#include "tyk/dataexchange/udp/Message1.h"

class QTimer;

namespace tyk {
namespace dataexchange {
namespace udp {

class Com;
class Socket;

/// The worker of a UDP endpoint: its thread owns the socket and the send
/// timer; callers reach them through posted events and the locks below.
class ComImpl : public QThread {
  Q_OBJECT
public:
  static constexpr int idleInterval = 200;

  explicit ComImpl(Com* owner);
  /// Closes, ends the thread and waits for it.
  ~ComImpl() override;

  bool listen(int port, bool wait);
  bool isListening() const;
  quint16 serverPort() const;
  void close();

  /// Parses "host" or "host:port" (port 9180 by default) into a listener.
  static Listener parseListener(const QString& text);
  void addListener(const QString& text);
  void removeListener(const QString& text);
  ListenerSet listeners() const;

  void setSendingInterval(int milliseconds);
  int sendingInterval() const;
  bool isSendingEnabled(int messageType) const;
  void setSendingEnabled(int messageType, bool enabled);

  Message0& outgoingMessage0() { return _outgoing0; }
  Message1& outgoingMessage1() { return _outgoing1; }
  ByteArrayMessage& outgoingByteArray() { return _outgoingBytes; }
  const Message0& incomingMessage0() const { return _incoming0; }
  const Message1& incomingMessage1() const { return _incoming1; }

  AccessPolicy* accessPolicy() { return &_policy; }
  /// No more callbacks once this returns; waits for one under way.
  void detachOwner();

protected:
  void run() override;

private:
  template <class F> void callOwner(F call);
  void buildSocket();
  void postMessage(int messageType);
  void on_tick();
  void on_changed(int messageType);
  void on_listening();
  void on_error(int code, const QString& text);

  std::mutex _ownerLock;
  Com* _owner;
  std::atomic<bool> _running;
  Gate _startGate;
  Socket* _socket;
  QTimer* _timer;
  Message0 _outgoing0;
  Message0 _incoming0;
  Message1 _outgoing1;
  Message1 _incoming1;
  ByteArrayMessage _outgoingBytes;
  ByteArrayMessage _incomingBytes;
  mutable std::mutex _socketLock;
  Handshake _handshake;
  bool _bound;
  quint16 _port;
  mutable std::mutex _listenerLock;
  ListenerSet _listeners;
  QString _lastError;
  std::atomic<int> _sendingInterval;
  std::atomic<bool> _sendingEnabled[3];
  std::mutex _intervalLock;
  QList<QMetaObject::Connection> _onChange;
  AccessPolicy _policy;
};

} // namespace udp
} // namespace dataexchange
} // namespace tyk

#endif
