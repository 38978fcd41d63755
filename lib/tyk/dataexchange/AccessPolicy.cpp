/*
 * Holds the access settings of an endpoint behind one mutex and answers from them whether a peer
 * may connect or send. Setters and getters copy under the lock, so a change applies from the next
 * question on. A connection is judged against peer list and limit under a single lock, so both
 * come from the same state.
 */
#include "tyk/dataexchange/AccessPolicy.h"

namespace tyk {
namespace dataexchange {

// The defaults turn nobody away: an empty peer list and a limit of 0 both mean no restriction.
AccessPolicy::AccessPolicy()
    : _bindAddress(QHostAddress::Any), _maxConnections(0), _messageTimeoutMs(defaultMessageTimeoutMs) {}

void AccessPolicy::setBindAddress(const QHostAddress& address) {
  std::lock_guard<std::mutex> locker(_lock);
  _bindAddress = address;
}

QHostAddress AccessPolicy::bindAddress() const {
  std::lock_guard<std::mutex> locker(_lock);
  return _bindAddress;
}

void AccessPolicy::setAllowedPeers(const QList<QHostAddress>& peers) {
  std::lock_guard<std::mutex> locker(_lock);
  _allowedPeers = peers;
}

QList<QHostAddress> AccessPolicy::allowedPeers() const {
  std::lock_guard<std::mutex> locker(_lock);
  return _allowedPeers;
}

void AccessPolicy::setMaxConnections(int count) {
  std::lock_guard<std::mutex> locker(_lock);
  // Negative counts become 0, which accepts reads as no limit.
  _maxConnections = count < 0 ? 0 : count;
}

int AccessPolicy::maxConnections() const {
  std::lock_guard<std::mutex> locker(_lock);
  return _maxConnections;
}

void AccessPolicy::setMessageTimeout(int milliseconds) {
  std::lock_guard<std::mutex> locker(_lock);
  _messageTimeoutMs = milliseconds < 0 ? 0 : milliseconds;
}

int AccessPolicy::messageTimeout() const {
  std::lock_guard<std::mutex> locker(_lock);
  return _messageTimeoutMs;
}

// The caller must already hold _lock: std::mutex is not recursive, so this function cannot take it
// again.
bool AccessPolicy::allowedLocked(const QHostAddress& peer) const {
  if (_allowedPeers.isEmpty()) {
    return true;
  }
  for (const QHostAddress& allowed : _allowedPeers) {
    // isEqual with the conversion flags matches 127.0.0.1 and ::ffff:127.0.0.1.
    if (allowed.isEqual(peer, QHostAddress::TolerantConversion)) {
      return true;
    }
  }
  return false;
}

bool AccessPolicy::accepts(const QHostAddress& peer, int connections, QString* reason) const {
  std::lock_guard<std::mutex> locker(_lock);
  if (!allowedLocked(peer)) {
    if (reason) {
      *reason = QStringLiteral("peer %1 is not allowed").arg(peer.toString());
    }
    return false;
  }
  // The count leaves out the new peer: with a limit of 2, a peer is accepted while 1 is open and
  // refused while 2 are.
  if (_maxConnections > 0 && connections >= _maxConnections) {
    if (reason) {
      *reason = QStringLiteral("peer %1 refused, %2 connections already open")
                    .arg(peer.toString())
                    .arg(connections);
    }
    return false;
  }
  return true;
}

// Only the peer list counts here; the connection limit plays no part for datagrams.
bool AccessPolicy::acceptsSender(const QHostAddress& sender) const {
  std::lock_guard<std::mutex> locker(_lock);
  return allowedLocked(sender);
}

} // namespace dataexchange
} // namespace tyk
