#ifndef KAVRIK_DEVICES_DEVICEGUI_LOGPANE_H
#define KAVRIK_DEVICES_DEVICEGUI_LOGPANE_H

#include <QString>
#include <QStringList>

#include <cstddef>
#include <deque>
#include <functional>
#include <string>

#include "tyk/core/Message.h"

class QAction;
class QWidget;

namespace tyk {
namespace qt {
namespace log {
class Log;
class View;
} // namespace log
} // namespace qt
} // namespace tyk

namespace kavrik {
namespace devices {

/// A device dialog's log: a document of the last 100 lines, owned here (it has no parent), and
/// the view that shows it, a child of the dialog. Lines are plain text, whatever they hold. An entry
/// longer than MaxEntryLength characters keeps its beginning and ends with "…": laying out one
/// long unbroken line costs time that grows with the square of its length (a peer's 1 MiB reply
/// would hold the editor for many minutes).
class LogPane {
public:
  /// The view becomes a child of `parent`; the action `help` answers (may be null) ends its
  /// context menu. It is asked each time the menu opens: the editor's help action is shared, and
  /// its topic is that of the place that looked its topic up last.
  LogPane(QWidget* parent, std::function<QAction*()> help);
  ~LogPane();
  LogPane(const LogPane&) = delete;
  LogPane& operator=(const LogPane&) = delete;

  static const int MaxEntryLength = 4096;

  /// Queues the line as it is; it is shown once the current event handler returns, in order.
  void post(const QString& line);
  /// Queues a message made where it arose, after `stamp` (a time of day, or nothing): its template
  /// translated, then its arguments filled in; a text that is no template as it is.
  void post(const tyk::core::Message& message, const QString& stamp = QString());

  /// Keeps a message the device posted whole (LOG_MESSAGE) beside the English it writes to a
  /// state history, until the history brings that English; the newest MadeKept are kept, a text
  /// that is no template not at all.
  void keepPosted(const tyk::core::Message& message);
  /// Queues a line of the device's state history: the kept message whose English it is, in the
  /// language chosen now (the kept ones before it, whose lines never reached the history, go),
  /// else the line as it is.
  void postFromHistory(const std::string& line);
  static const std::size_t MadeKept = 20;

  tyk::qt::log::Log* document() const { return _document; }
  tyk::qt::log::View* view() const { return _view; }

private:
  /// Queues the line as it is, cut to MaxEntryLength.
  void postShown(const QString& line);

  tyk::qt::log::Log* _document;
  tyk::qt::log::View* _view;
  /// The messages posted whole that the history has not brought yet, oldest first.
  std::deque<tyk::core::Message> _posted;
};

} // namespace devices
} // namespace kavrik

#endif
