#include "GatewayReply.h"

#include <QJsonObject>
#include <QJsonParseError>

#include "DeviceLog.h"

namespace httpgateway {

QJsonDocument checkResult(const QUrl& url, const QByteArray& body, QString* problem) {
  QJsonParseError error;
  const QJsonDocument document = QJsonDocument::fromJson(body, &error);
  if (error.error != QJsonParseError::NoError) {
    *problem = QStringLiteral("%1 JSON error: %2 %3\n%4")
                   .arg(url.toString(), QString::number(error.offset), error.errorString(), quoteBody(body));
    return QJsonDocument();
  }
  const QJsonObject object = document.object();
  const QJsonValue result = object.value(QStringLiteral("result"));
  if (!result.isString() || result.toString() != QLatin1String("OK")) {
    *problem = QStringLiteral("%1 Failed with reason: %2")
                   .arg(url.toString(), object.value(QStringLiteral("reason")).toString());
    return QJsonDocument();
  }
  problem->clear();
  return document;
}

} // namespace httpgateway
