#include "GatewayRequest.h"

#include <QNetworkReply>
#include <QTimer>

namespace httpgateway {

namespace {
const char* const TooLargeProperty = "httpgatewayTooLarge";
const char* const LateProperty = "httpgatewayLate";
} // namespace

QNetworkRequest makeRequest(const QUrl& url) {
  QNetworkRequest request(url);
  request.setTransferTimeout(TransferTimeoutMs);
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
  return request;
}

void guardReply(QNetworkReply* reply) {
  // The network layer's own time-out waits only for silence: a peer that sends a byte now and
  // then would hold the request, and the connection it uses, for ever.
  QTimer::singleShot(TotalTimeoutMs, reply, [reply] {
    if (reply->isRunning()) {
      reply->setProperty(LateProperty, true);
      reply->abort();
    }
  });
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

tyk::core::Message replyErrorText(QNetworkReply* reply) {
  if (reply->property(TooLargeProperty).toBool()) {
    return TYK_MESSAGE("httpgateway::GatewayRequest", "reply body larger than 1 MiB, transfer aborted");
  }
  if (replyLate(reply)) {
    return TYK_MESSAGE("httpgateway::GatewayRequest", "no complete reply within %1 ms, request aborted")
        .arg(TotalTimeoutMs);
  }
  return tyk::core::Message::verbatim(reply->errorString().toStdString());
}

tyk::core::Message replyFailure(QNetworkReply* reply) {
  return TYK_MESSAGE("httpgateway::GatewayRequest", "%1 : %2")
      .arg(reply->url().toString().toStdString())
      .arg(replyErrorText(reply));
}

bool replyLate(QNetworkReply* reply) {
  // The network layer's own time-out (a peer that sent nothing for the transfer time-out) ends a
  // request as cancelled; so does the over-large body's abort, which is no lateness.
  return reply->property(LateProperty).toBool() || reply->error() == QNetworkReply::TimeoutError ||
         (reply->error() == QNetworkReply::OperationCanceledError &&
          !reply->property(TooLargeProperty).toBool());
}

bool DeadlineMisses::lostWith(QNetworkReply* reply, bool failed, tyk::core::Message* line) {
  if (!replyLate(reply)) {
    if (!failed) {
      _count = 0;
    }
    return false;
  }
  if (_count.fetch_add(1) + 1 != LostAfterMisses) {
    return false;
  }
  *line = TYK_MESSAGE("httpgateway::GatewayRequest",
                      "%1 missed the deadline of %2 requests in a row: the gateway is lost")
              .arg(reply->url().authority().toStdString())
              .arg(LostAfterMisses);
  return true;
}

bool replyFailed(QNetworkReply* reply) {
  return reply->error() != QNetworkReply::NoError || reply->property(TooLargeProperty).toBool();
}

} // namespace httpgateway
