#ifndef KAVRIK_DEVICES_HTTPGATEWAY_GATEWAYADDRESS_H
#define KAVRIK_DEVICES_HTTPGATEWAY_GATEWAYADDRESS_H

#include <QString>
#include <QUrl>

#include "tyk/core/Message.h"

namespace httpgateway {

/// The address of an HTTP gateway as the device's "ipAddress" gives it: a host, or a host, ":" and
/// a port. Split at ":" with empty parts dropped; the first part is the host, the second the port
/// when there are exactly two parts, else the device's default port.
struct GatewayAddress {
  QString host;
  QString port;
  /// Empty for a usable address; otherwise why no request is made to it.
  tyk::core::Message problem;

  bool isValid() const { return problem.empty(); }
  /// "host:port".
  QString text() const { return host + QLatin1Char(':') + port; }
  /// The log line of an address that is not usable: "No requests to "host:port": " and the problem.
  tyk::core::Message noRequests() const;
};

/// Applies the address rule to `ipAddress` and checks the result: a host is needed, without "/",
/// "?", "#", "@", "[", "]" or blanks (no user part, path or IPv6 literal sneaks into the URL), and
/// the port must be a number from 1 to 65535.
GatewayAddress parseAddress(const QString& ipAddress, const QString& defaultPort);

/// "http://host:port/path", built with QUrl's setters from a valid address; an invalid URL for an
/// invalid address.
QUrl createQueryUrl(const GatewayAddress& address, const QString& path);

} // namespace httpgateway

#endif
