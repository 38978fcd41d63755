#ifndef KAVRIK_DEVICES_HTTPGATEWAY_GATEWAYREQUEST_H
#define KAVRIK_DEVICES_HTTPGATEWAY_GATEWAYREQUEST_H

#include <atomic>

#include <QNetworkRequest>
#include <QString>
#include <QUrl>

#include "tyk/core/Message.h"

class QNetworkReply;

namespace httpgateway {

/// How long a request may go without any progress.
const int TransferTimeoutMs = 2000;
/// How long one request may take from sending to its last byte, however slowly the peer trickles.
const int TotalTimeoutMs = 2000;
/// Requests that missed their deadline one after the other, with none answered in between, after
/// which the gateway counts as lost.
const int LostAfterMisses = 3;
/// Reply bodies above this are aborted: the gateways answer with small JSON objects.
const qint64 MaxReplyBytes = 1024 * 1024;

/// A request to the URL with the transfer time-out and without following redirects.
QNetworkRequest makeRequest(const QUrl& url);

/// Aborts the reply as soon as its announced or received body exceeds MaxReplyBytes, or when it
/// has not finished TotalTimeoutMs after it was sent.
void guardReply(QNetworkReply* reply);

/// True when the reply was aborted at its deadline or by the network layer's silence time-out.
bool replyLate(QNetworkReply* reply);

/// Counts the requests of one gateway that missed their deadline one after the other; any thread.
class DeadlineMisses {
public:
  /// Counts a finished reply: one that missed its deadline adds to the count, one answered in
  /// time ends it. True once, for the reply that makes the gateway lost; `line` then receives the
  /// log line that says so.
  bool lostWith(QNetworkReply* reply, bool failed, tyk::core::Message* line);
  /// A new run begins.
  void reset() { _count = 0; }

private:
  std::atomic<int> _count{0};
};

/// Why a reply failed: the network layer's error text (as it is), or that the body was too large
/// or came too late.
tyk::core::Message replyErrorText(QNetworkReply* reply);
/// The log line of a failed reply: its URL, " : " and why it failed.
tyk::core::Message replyFailure(QNetworkReply* reply);

/// True when the reply finished with a network error (an aborted over-large body included).
bool replyFailed(QNetworkReply* reply);

} // namespace httpgateway

#endif
