#ifndef TYK_DATAEXCHANGE_CLIENT_SOCKET_H
#define TYK_DATAEXCHANGE_CLIENT_SOCKET_H

#include <atomic>
#include <cstdint>
#include <deque>
#include <mutex>

#include <QTcpSocket>

#include "tyk/core/variant/Variant.h"
#include "tyk/dataexchange/DataType.h"
#include "tyk/dataexchange/configuration/Configuration.h"

namespace tyk {
namespace dataexchange {
namespace client {

/// A TCP connection of the data exchange link: cuts the incoming stream into
/// messages and announces them; writes what other threads post to it.
///
/// Outgoing messages wait in a queue of bounded size while the peer does not
/// take them: past the bounds the oldest data messages are dropped (and
/// counted); configuration and registration messages are never dropped.
class Socket : public QTcpSocket {
  Q_OBJECT
public:
  /// The default TCP port of the link.
  static constexpr quint16 defaultPort = 9080;
  /// Most messages waiting to be written.
  static constexpr int maxQueuedMessages = 65536;
  /// Most bytes of messages waiting to be written (a message alone may be larger).
  static constexpr qint64 maxQueuedBytes = 16 * 1024 * 1024;
  /// Bytes the connection's own write buffer may hold before messages wait in
  /// the queue instead.
  static constexpr qint64 maxUnwrittenBytes = 4 * 1024 * 1024;

  Socket();
  ~Socket() override;

  /// Queues a request from any thread (the socket takes ownership). Queued
  /// messages are written as they come and handed to the system once the
  /// last queued one is written, so a lone message leaves at once and a
  /// burst leaves in few system calls.
  void post(QEvent* event);
  /// From the socket's own thread: writes the message and hands it to the
  /// system at once when no message is queued before it, else queues it
  /// behind them. The order of messages is kept either way.
  void sendNow(const QByteArray& message);
  /// Whether configuration messages are decoded (the default) or, as a
  /// server's connection does, read whole and ignored.
  void setAcceptsConfiguration(bool accepts);
  /// Data messages dropped from the queue since the socket was made.
  quint64 droppedValues() const;
  /// A counter shared with others (e.g. all connections of a server) that
  /// every drop also counts up; it must outlive the socket.
  void setDropCounter(std::atomic<quint64>* counter);
  /// Complete messages read from the peer since the socket was made (own thread).
  quint64 messagesRead() const { return _messagesRead; }
  /// Whether part of a message from the peer has arrived and the rest not yet (own thread).
  bool midMessage() { return _readState != 0 || bytesAvailable() > 0; }

signals:
  void configurationReceived(const tyk::dataexchange::configuration::Configuration& configuration);
  void dataReceived(const QString& name, tyk::dataexchange::DataType type,
                    const tyk::core::variant::Variant& value);
  void registerChannelReceived(const QString& name);
  void unregisterChannelReceived(const QString& name);

protected:
  void customEvent(QEvent* event) override;

private slots:
  void on_readyRead();

private:
  struct Outgoing {
    QByteArray message;
    // A data message, which a newer one may replace in a full queue.
    bool droppable;
  };

  /// Dispatches one message; false when it closed the connection.
  bool readMessage(const QByteArray& payload);
  void resetReadState();
  /// Appends a message to the queue, dropping the oldest data messages past
  /// the bounds; true when a drain must be requested.
  bool enqueue(const QByteArray& message);
  /// Writes queued messages while the connection takes them, or all of them
  /// (own thread).
  void drain(bool all);
  /// Posts a drain request unless one is posted or nothing waits.
  void requestDrain();

  int _readState;
  qint64 _expectedLength;
  std::uint8_t _messageType;
  bool _acceptsConfiguration;
  quint64 _messagesRead;

  std::mutex _queueLock;
  std::deque<Outgoing> _queue;
  qint64 _queuedBytes;
  // A drain request is posted and not yet handled.
  bool _drainPosted;
  // Whether drops have been logged on this connection.
  bool _dropsLogged;
  std::atomic<quint64> _droppedValues;
  std::atomic<std::atomic<quint64>*> _dropCounter;
};

} // namespace client
} // namespace dataexchange
} // namespace tyk

#endif
