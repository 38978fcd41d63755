#include "GatewayRequest.h"

#include <QNetworkReply>

namespace httpgateway {

namespace {
const char* const TooLargeProperty = "httpgatewayTooLarge";
}

QNetworkRequest makeRequest(const QUrl& url) {
  QNetworkRequest request(url);
  request.setTransferTimeout(TransferTimeoutMs);
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
  return request;
}

void guardReplySize(QNetworkReply* reply) {
  QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [reply] {
    bool ok = false;
    const qint64 length = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong(&ok);
    if (ok && length > MaxReplyBytes && !reply->property(TooLargeProperty).toBool()) {
      reply->setProperty(TooLargeProperty, true);
      reply->abort();
    }
  });
  QObject::connect(reply, &QNetworkReply::downloadProgress, reply, [reply](qint64 received, qint64) {
    if (received > MaxReplyBytes && !reply->property(TooLargeProperty).toBool()) {
      reply->setProperty(TooLargeProperty, true);
      reply->abort();
    }
  });
}

QString replyErrorText(QNetworkReply* reply) {
  if (reply->property(TooLargeProperty).toBool()) {
    return QStringLiteral("reply body larger than 1 MiB, transfer aborted");
  }
  return reply->errorString();
}

bool replyFailed(QNetworkReply* reply) {
  return reply->error() != QNetworkReply::NoError || reply->property(TooLargeProperty).toBool();
}

} // namespace httpgateway
