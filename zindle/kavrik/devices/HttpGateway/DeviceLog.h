#ifndef KAVRIK_DEVICES_HTTPGATEWAY_DEVICELOG_H
#define KAVRIK_DEVICES_HTTPGATEWAY_DEVICELOG_H

#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include <QString>
#include <QStringList>

#include "tyk/core/Message.h"

namespace httpgateway {

/// The newest 100 log lines of a device, each "hh:mm:ss.zzz | " and the text. Safe from any thread
/// (the dialog may ask from another thread than the one that logs).
class DeviceLog {
public:
  static const int MaxLines = 100;
  /// A kept line as its stamp ("hh:mm:ss.zzz | ") and its message, which the dialog shows in the
  /// chosen language.
  typedef std::vector<std::pair<std::string, tyk::core::Message>> Entries;

  /// Stamps the text with the local time, keeps it (dropping the oldest beyond 100) and returns
  /// the line.
  QString add(const QString& text);
  /// The same for a message made where it arose; returns the line as a message too (stamp, " | ",
  /// the message), which a dialog shows in the chosen language and which reads as the line in
  /// English.
  tyk::core::Message add(const tyk::core::Message& message);
  /// Every kept line, oldest first, joined with "\n"; empty when there are none.
  QString joined() const;
  /// Every kept line, oldest first, as its stamp and its message.
  Entries entries() const;
  int size() const;

private:
  mutable std::mutex _mutex;
  Entries _entries;
};

/// A reply body for a log line: as text, cut to 4 KiB with a note of the full size.
QString quoteBody(const QByteArray& body);

} // namespace httpgateway

#endif
