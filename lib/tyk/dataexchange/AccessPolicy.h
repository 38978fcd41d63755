#ifndef TYK_DATAEXCHANGE_ACCESSPOLICY_H
#define TYK_DATAEXCHANGE_ACCESSPOLICY_H

#include <QHostAddress>
#include <QList>
#include <mutex>
#include <QString>

namespace tyk {
namespace dataexchange {

/// Who may talk to an endpoint: the local address it binds, the peers it
/// accepts (every peer while the list is empty) and, for a server, how many
/// connections it keeps at once (0: no limit) and how long a connection may
/// take to complete a message. Safe to use from any thread.
class AccessPolicy {
public:
  AccessPolicy();

  void setBindAddress(const QHostAddress& address);
  QHostAddress bindAddress() const;
  void setAllowedPeers(const QList<QHostAddress>& peers);
  QList<QHostAddress> allowedPeers() const;
  void setMaxConnections(int count);
  int maxConnections() const;
  /// A server drops a connection whose first message, or a message it has
  /// begun, is not complete this long after the connection or the message
  /// began (0: never). A client that has sent its messages may then stay
  /// silent: a client that only listens sends nothing after its
  /// registrations.
  void setMessageTimeout(int milliseconds);
  int messageTimeout() const;
  static constexpr int defaultMessageTimeoutMs = 10000;

  /// Whether a peer may connect while `connections` others are connected;
  /// otherwise the reason, for the log.
  bool accepts(const QHostAddress& peer, int connections, QString* reason) const;
  /// Whether datagrams from this sender are taken.
  bool acceptsSender(const QHostAddress& sender) const;

private:
  bool allowedLocked(const QHostAddress& peer) const;

  mutable std::mutex _lock;
  QHostAddress _bindAddress;
  QList<QHostAddress> _allowedPeers;
  int _maxConnections;
  int _messageTimeoutMs;
};

} // namespace dataexchange
} // namespace tyk

#endif
