#ifndef KAVRIK_DEVICES_HTTPGATEWAY_GATEWAYREPLY_H
#define KAVRIK_DEVICES_HTTPGATEWAY_GATEWAYREPLY_H

#include <QByteArray>
#include <QJsonDocument>
#include <QString>
#include <QUrl>

namespace httpgateway {

/// The robot-arm gateway's check of a reply body: the parsed document when the body is JSON whose
/// member "result" is the text "OK"; otherwise a null document and, in `problem`, the log line
/// "%1 JSON error: %2 %3\n%4" (offset, error text, the body quoted) or "%1 Failed with reason: %2".
QJsonDocument checkResult(const QUrl& url, const QByteArray& body, QString* problem);

} // namespace httpgateway

#endif
