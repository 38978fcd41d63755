#ifndef KAVRIK_DEVICES_HTTPGATEWAY_GATEWAYREQUEST_H
#define KAVRIK_DEVICES_HTTPGATEWAY_GATEWAYREQUEST_H

#include <QNetworkRequest>
#include <QString>
#include <QUrl>

class QNetworkReply;

namespace httpgateway {

/// How long one request may take from sending to its last byte.
const int TransferTimeoutMs = 2000;
/// Reply bodies above this are aborted: the gateways answer with small JSON objects.
const qint64 MaxReplyBytes = 1024 * 1024;

/// A request to the URL with the transfer time-out and without following redirects.
QNetworkRequest makeRequest(const QUrl& url);

/// Aborts the reply as soon as its announced or received body exceeds MaxReplyBytes.
void guardReplySize(QNetworkReply* reply);

/// The text of a failed reply for the "%1 : %2" log line: the network layer's error text, or
/// that the body was too large.
QString replyErrorText(QNetworkReply* reply);

/// True when the reply finished with a network error (an aborted over-large body included).
bool replyFailed(QNetworkReply* reply);

} // namespace httpgateway

#endif
