#ifndef VANTEL_LOGLIST_H
#define VANTEL_LOGLIST_H

#include <QListWidget>

#include "vantel/LogEntry.h"

class QIcon;
class QTimer;

namespace vantel {

/// The task steps of the upload view, newest on top, each with the icon of its kind. A running
/// step shows a turning cog until the next entry arrives and can be extended in place with
/// progress marks.
class LogList : public QListWidget {
  Q_OBJECT
public:
  explicit LogList(QWidget* parent = nullptr);

  void addLogEntry(const LogEntry& entry);
  /// Extends the newest line by `text`; a line past 99 characters loses its "...." runs instead,
  /// so a row of progress dots starts over. Nothing happens without a line.
  void append(const QString& text);
  /// The newest line, or an empty text.
  QString currentText() const;

  void startRunningTimer();
  void stopRunningTimer();
  bool isRunning() const;
  /// The cog picture the running line shows, 0 or 1.
  int frame() const { return _frame; }

  QSize sizeHint() const override;

  /// The program-wide pictures, made on first use and released when the application ends.
  static const QIcon& iconFine();
  static const QIcon& iconInfo();
  static const QIcon& iconWarning();
  static const QIcon& iconError();
  static const QIcon& iconRunning(int frame);
  static const QIcon& iconFor(LogEntry::Type type);

public slots:
  void on_runningTimer_timeout();

private:
  QTimer* _runningTimer;
  int _frame = 0;
  QListWidgetItem* _newest = nullptr;
};

} // namespace vantel

#endif
