/*
 * Prepares texts for the server: library strings become Qt strings, log lines are cut to a byte
 * limit, and the discovery setting becomes a host to announce. keptLine relies on logLine for the
 * cut, and announcedHost tries a network interface before it checks the host syntax.
 */
#include "ServerTexts.h"

#include <QHostAddress>
#include <QNetworkInterface>
#include <QRegularExpression>

namespace opcuadevice {

QString toQString(const tyk::opcua::String& text) {
  if (text.null) {
    return QString();
  }
  return QString::fromUtf8(text.text.data(), static_cast<int>(text.text.size()));
}

QString logLine(const std::string& text) {
  std::size_t length = text.size();
  if (length > std::size_t(MaxLogLineBytes)) {
    // If a two-byte character fills bytes 254 and 255, byte 255 is a continuation byte, so the
    // length drops to 254 and the character goes whole.
    length = MaxLogLineBytes;
    // Back off to the start of the sequence that the cut would split.
    while (length > 0 && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80) {
      --length;
    }
  }
  QString line = QString::fromUtf8(text.data(), static_cast<int>(length));
  // Bytes that are no UTF-8 come back as U+FFFD, three bytes each: shorten until the line fits.
  while (line.toUtf8().size() > MaxLogLineBytes) {
    // A surrogate pair is removed together so that no half remains. For example, 100 invalid bytes
    // grow to 300 and are shortened to 85 characters.
    line.chop(line.size() >= 2 && line.at(line.size() - 1).isLowSurrogate() ? 2 : 1);
  }
  return line;
}

namespace {

// Checks the form only and looks nothing up. Addresses are tried first because the name pattern
// has no colon and would refuse IPv6.
bool isHostSyntax(const QString& text) {
  QHostAddress address;
  if (address.setAddress(text)) {
    return true;
  }
  static const QRegularExpression name(
      QStringLiteral("^[A-Za-z0-9_]([A-Za-z0-9_-]{0,62})(\\.[A-Za-z0-9_]([A-Za-z0-9_-]{0,62}))*\\.?$"));
  return text.size() <= 253 && name.match(text).hasMatch();
}

} // namespace

tyk::core::Message keptLine(const tyk::core::Message& line) {
  const std::string english = line.english();
  return english.size() <= std::size_t(MaxLogLineBytes)
             ? line
             : tyk::core::Message::verbatim(logLine(english).toStdString());
}

QString announcedHost(const QString& discoveryUrl, tyk::core::Message* warning) {
  if (warning) {
    *warning = tyk::core::Message();
  }
  QString host = discoveryUrl;
  if (host == QLatin1String("auto")) {
    host = QStringLiteral("eth0");
  }
  if (host.isEmpty()) {
    return host;
  }
  const QNetworkInterface network = QNetworkInterface::interfaceFromName(host);
  if (network.isValid()) {
    for (const QNetworkAddressEntry& entry : network.addressEntries()) {
      if (entry.ip().protocol() == QAbstractSocket::IPv4Protocol) {
        host = entry.ip().toString();
        break;
      }
    }
  }
  // Still the name, so no IPv4 address was found; it would pass the syntax check below and be
  // announced as a host.
  if (host == QLatin1String("eth0")) {
    return QString();
  }
  if (!isHostSyntax(host)) {
    if (warning) {
      *warning = TYK_MESSAGE("opcuadevice::ServerTexts", "Discovery URL \"%1\" is no host name, address or "
                                                         "network interface: the default host is announced")
                     .arg(discoveryUrl.toStdString());
    }
    return QString();
  }
  return host;
}

} // namespace opcuadevice
