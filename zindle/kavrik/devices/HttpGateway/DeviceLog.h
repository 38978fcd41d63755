#ifndef KAVRIK_DEVICES_HTTPGATEWAY_DEVICELOG_H
#define KAVRIK_DEVICES_HTTPGATEWAY_DEVICELOG_H

#include <mutex>

#include <QString>
#include <QStringList>

namespace httpgateway {

/// The newest 100 log lines of a device, each "hh:mm:ss.zzz | " and the text. Safe from any thread
/// (the dialog may ask from another thread than the one that logs).
class DeviceLog {
public:
  static const int MaxLines = 100;

  /// Stamps the text with the local time, keeps it (dropping the oldest beyond 100) and returns
  /// the line.
  QString add(const QString& text);
  /// Every kept line, oldest first, joined with "\n"; empty when there are none.
  QString joined() const;
  int size() const;

private:
  mutable std::mutex _mutex;
  QStringList _lines;
};

/// A reply body for a log line: as text, cut to 4 KiB with a note of the full size.
QString quoteBody(const QByteArray& body);

} // namespace httpgateway

#endif
