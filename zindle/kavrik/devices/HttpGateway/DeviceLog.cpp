/*
 * Stores log lines as pairs of stamp and message and renders text only on request, so a reader can
 * still choose the language. add appends and trims under the mutex that joined, entries and size
 * also take; quoteBody works without the log's state.
 */
#include "DeviceLog.h"

#include <QTime>

namespace httpgateway {

namespace {
const int QuotedBodyBytes = 4096;
}

QString DeviceLog::add(const QString& text) {
  return QString::fromStdString(add(tyk::core::Message::verbatim(text.toStdString())).english());
}

tyk::core::Message DeviceLog::add(const tyk::core::Message& message) {
  const std::string time = QTime::currentTime().toString(QStringLiteral("hh:mm:ss.zzz")).toStdString();
  {
    std::lock_guard<std::mutex> lock(_mutex);
    _entries.emplace_back(time + " | ", message);
    if (_entries.size() > std::size_t(MaxLines)) {
      // Drops from the front: with 101 entries, just the oldest one goes.
      _entries.erase(_entries.begin(), _entries.end() - MaxLines);
    }
  }
  return TYK_MESSAGE("httpgateway::DeviceLog", "%1 | %2").arg(time).arg(message);
}

QString DeviceLog::joined() const {
  std::lock_guard<std::mutex> lock(_mutex);
  QStringList lines;
  for (const auto& entry : _entries) {
    lines << QString::fromStdString(entry.first + entry.second.english());
  }
  return lines.join(QLatin1Char('\n'));
}

DeviceLog::Entries DeviceLog::entries() const {
  std::lock_guard<std::mutex> lock(_mutex);
  // Returned by value, so the copy is made while the lock is still held.
  return _entries;
}

int DeviceLog::size() const {
  std::lock_guard<std::mutex> lock(_mutex);
  return int(_entries.size());
}

QString quoteBody(const QByteArray& body) {
  if (body.size() <= QuotedBodyBytes) {
    return QString::fromUtf8(body);
  }
  // The note gives the uncut length: 5000 bytes become the first 4096 and "(5000 bytes in all)".
  return QString::fromUtf8(body.left(QuotedBodyBytes)) +
         QStringLiteral(" ... (%1 bytes in all)").arg(body.size());
}

} // namespace httpgateway
