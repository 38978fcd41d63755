/*
 * Turns address text into host, port and problem, and a usable address into request URLs.
 * parseAddress returns at the first failed check with the reason in problem; createQueryUrl tests
 * that through isValid, and noRequests puts it into a log line.
 */
#include "GatewayAddress.h"

#include <QStringList>

namespace httpgateway {

GatewayAddress parseAddress(const QString& ipAddress, const QString& defaultPort) {
  GatewayAddress address;
  const QStringList parts = ipAddress.split(QLatin1Char(':'), Qt::SkipEmptyParts, Qt::CaseSensitive);
  if (parts.isEmpty()) {
    address.problem = TYK_MESSAGE("httpgateway::GatewayAddress", "no host given");
    return address;
  }
  address.host = parts[0];
  // "gate:8080" gives port 8080, while "gate" and "gate:80:90" both get the default port.
  address.port = parts.size() == 2 ? parts[1] : defaultPort;
  for (const QChar c : address.host) {
    if (c == QLatin1Char('/') || c == QLatin1Char('?') || c == QLatin1Char('#') || c == QLatin1Char('@') ||
        c == QLatin1Char('[') || c == QLatin1Char(']') || c.isSpace() ||
        c.category() == QChar::Other_Control) {
      address.problem = TYK_MESSAGE("httpgateway::GatewayAddress", "the host may not hold \"%1\"")
                            .arg(QString(c).toStdString());
      return address;
    }
  }
  bool ok = false;
  const uint port = address.port.toUInt(&ok, 10);
  // toUInt accepts a leading plus sign, so "+80" needs its own test; "0" and "65536" fail the
  // range.
  if (!ok || port < 1 || port > 65535 || address.port.startsWith(QLatin1Char('+'))) {
    address.problem = TYK_MESSAGE("httpgateway::GatewayAddress", "the port must be a number from 1 to 65535");
    return address;
  }
  QUrl url;
  url.setScheme(QStringLiteral("http"));
  // In strict mode a malformed host leaves the URL invalid or without a host, which the next test
  // detects.
  url.setHost(address.host, QUrl::StrictMode);
  if (!url.isValid() || url.host().isEmpty()) {
    address.problem = TYK_MESSAGE("httpgateway::GatewayAddress", "the host is no valid host name");
  }
  return address;
}

tyk::core::Message GatewayAddress::noRequests() const {
  return TYK_MESSAGE("httpgateway::GatewayAddress", "No requests to \"%1\": %2")
      .arg(text().toStdString())
      .arg(problem);
}

QUrl createQueryUrl(const GatewayAddress& address, const QString& path) {
  QUrl url;
  if (!address.isValid()) {
    return url;
  }
  url.setScheme(QStringLiteral("http"));
  url.setHost(address.host, QUrl::StrictMode);
  url.setPort(static_cast<int>(address.port.toUInt()));
  // The slash is added here, so callers pass "v1/robotstate" without one.
  url.setPath(QLatin1Char('/') + path);
  return url;
}

} // namespace httpgateway
