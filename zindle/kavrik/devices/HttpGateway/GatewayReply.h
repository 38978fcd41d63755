#ifndef KAVRIK_DEVICES_HTTPGATEWAY_GATEWAYREPLY_H
#define KAVRIK_DEVICES_HTTPGATEWAY_GATEWAYREPLY_H

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QString>
#include <QUrl>

#include "tyk/core/Message.h"

namespace httpgateway {

/// The robot-arm gateway's check of a reply body: the parsed document when the body is JSON whose
/// member "result" is the text "OK"; otherwise a null document and, in `problem`, the log line
/// "%1 JSON error: %2 %3\n%4" (offset, error text, the body quoted) or "%1 Failed with reason: %2".
/// The log line of a body that is no JSON: "%1 JSON error: %2 %3\n%4" (URL, offset, error text,
/// the body quoted).
tyk::core::Message jsonError(const QUrl& url, const QByteArray& body, const QJsonParseError& error);

QJsonDocument checkResult(const QUrl& url, const QByteArray& body, tyk::core::Message* problem);

} // namespace httpgateway

#endif
