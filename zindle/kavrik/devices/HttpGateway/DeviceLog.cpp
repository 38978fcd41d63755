#include "DeviceLog.h"

#include <QTime>

namespace httpgateway {

namespace {
const int QuotedBodyBytes = 4096;
}

QString DeviceLog::add(const QString& text) {
  const QString line =
      QTime::currentTime().toString(QStringLiteral("hh:mm:ss.zzz")) + QStringLiteral(" | ") + text;
  std::lock_guard<std::mutex> lock(_mutex);
  _lines.append(line);
  while (_lines.size() > MaxLines) {
    _lines.removeFirst();
  }
  return line;
}

QString DeviceLog::joined() const {
  std::lock_guard<std::mutex> lock(_mutex);
  return _lines.join(QLatin1Char('\n'));
}

int DeviceLog::size() const {
  std::lock_guard<std::mutex> lock(_mutex);
  return _lines.size();
}

QString quoteBody(const QByteArray& body) {
  if (body.size() <= QuotedBodyBytes) {
    return QString::fromUtf8(body);
  }
  return QString::fromUtf8(body.left(QuotedBodyBytes)) +
         QStringLiteral(" ... (%1 bytes in all)").arg(body.size());
}

} // namespace httpgateway
