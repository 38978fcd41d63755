/*
 * Decides whether a gateway reply counts as a success. checkResult first parses the JSON, then
 * looks at "result", and on every path writes `problem`, which therefore must not be null: the
 * reason on failure, an empty message on success.
 */
#include "GatewayReply.h"

#include <QJsonObject>
#include <QJsonParseError>

#include "DeviceLog.h"

namespace httpgateway {

tyk::core::Message jsonError(const QUrl& url, const QByteArray& body, const QJsonParseError& error) {
  return TYK_MESSAGE("httpgateway::GatewayReply", "%1 JSON error: %2 %3\n%4")
      .arg(url.toString().toStdString())
      .arg(error.offset)
      .arg(error.errorString().toStdString())
      .arg(quoteBody(body).toStdString());
}

QJsonDocument checkResult(const QUrl& url, const QByteArray& body, tyk::core::Message* problem) {
  QJsonParseError error;
  const QJsonDocument document = QJsonDocument::fromJson(body, &error);
  if (error.error != QJsonParseError::NoError) {
    *problem = jsonError(url, body, error);
    return QJsonDocument();
  }
  // For a top-level array this is an empty object, so the body fails the next test with an empty
  // reason.
  const QJsonObject object = document.object();
  const QJsonValue result = object.value(QStringLiteral("result"));
  // The comparison is exact: "ok" or the boolean true count as failures.
  if (!result.isString() || result.toString() != QLatin1String("OK")) {
    *problem = TYK_MESSAGE("httpgateway::GatewayReply", "%1 Failed with reason: %2")
                   .arg(url.toString().toStdString())
                   .arg(object.value(QStringLiteral("reason")).toString().toStdString());
    return QJsonDocument();
  }
  *problem = tyk::core::Message();
  return document;
}

} // namespace httpgateway
