#ifndef VANTEL_LOGENTRY_H
#define VANTEL_LOGENTRY_H

#include <QString>

namespace vantel {

/// One step of the task log: its kind and the line shown for it.
struct LogEntry {
  enum Type { Fine = 0, Info = 1, Warning = 2, Error = 3, Running = 4 };

  LogEntry() = default;
  LogEntry(Type entryType, const QString& entryText) : type(entryType), text(entryText) {}

  Type type = Info;
  QString text;
};

} // namespace vantel

#endif
