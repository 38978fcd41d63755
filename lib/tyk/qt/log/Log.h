#ifndef TYK_QT_LOG_LOG_H
#define TYK_QT_LOG_LOG_H

#include <QEvent>
#include <QMutex>
#include <QString>
#include <QStringList>
#include <QTextDocument>

#include <deque>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class QTextCursor;

#include "tyk/core/Log.h"

namespace tyk {
namespace qt {
namespace log {

/// A rich-text document of the most recent log lines. Lines may come from any
/// thread through postLog: they join a queue in the order of the calls, and one
/// event of type 1000 per non-empty queue makes the document's thread append all
/// of them in one edit (one layout, one scroll of a view), so a flood of lines
/// does not stall that thread. A line that repeats the previous one directly is
/// shown as a dot behind it, while that line holds at most 48 characters.
///
/// Each line keeps its verbosity: the document shows the lines of at least its minimum
/// verbosity (and every line without a level, 255) and keeps the others, so that lowering the
/// minimum later shows the lines that came meanwhile.
class Log : public QTextDocument {
  Q_OBJECT
public:
  /// The posted line; the event type is also read by other receivers of
  /// type 1000, which use the verbosity (255 where no level applies).
  class MessageReceivedEvent : public QEvent {
  public:
    static const QEvent::Type EventType = static_cast<QEvent::Type>(1000);
    MessageReceivedEvent(int verbosity, const QString& message)
        : QEvent(EventType), _verbosity(verbosity), _message(message) {}
    int verbosity() const { return _verbosity; }
    const QString& message() const { return _message; }

  private:
    int _verbosity;
    QString _message;
  };

  /// A document with collapsing on and 100 blocks, connected to no log.
  explicit Log(QObject* parent = nullptr);
  /// A document without parent; with registerAsReceiver it receives the lines
  /// of the core library's log.
  Log(bool registerAsReceiver, bool noCollapse);
  ~Log() override;

  /// Creates the process-wide document, registered with the core log.
  static void init(bool noCollapse);
  /// Detaches the process-wide document from the core log and deletes it.
  static void done();
  static Log* singleton();

  /// Thread-safe: queues the line for this document.
  void postLog(const QString& text, int verbosity);
  /// Thread-safe: queues the line (UTF-8) with the messages written whole into it, which the
  /// document shows in the chosen language.
  void postLog(const std::string& line, int verbosity, const core::Log::Pieces& pieces);
  void postEmptyLine();

  /// Document thread only: shows the kept lines of at least this verbosity (0 shows every line).
  void setMinimumVerbosity(int verbosity);
  int minimumVerbosity() const { return _minimumVerbosity; }

  /// Document thread only.
  void insertEmptyLine();
  void log(const QString& text);
  void log(const QStringList& lines);

  /// A line of the process-wide log (UTF-8) as the document shows it: its level and the messages
  /// written whole into it in the chosen language. Any thread.
  static QString translated(const std::string& line, const core::Log::Pieces& pieces);

  /// Receiver of the core log's lines (UTF-8), any thread.
  void logMessageReceiver(const std::string& text);

protected:
  void customEvent(QEvent* event) override;

private:
  class QueuedLinesEvent;

  /// A line with its verbosity (first) and English text (second); with the messages written whole
  /// into it when it came from the core log with any.
  struct Line {
    Line(int verbosity, const QString& text) : first(verbosity), second(text) {}
    int first;
    QString second;
    std::shared_ptr<const std::pair<std::string, core::Log::Pieces>> written;
  };
  static QString translated(const Line& line);

  void setUp();
  void queue(Line line);
  void dropOldestBlocksInChunks();
  void appendQueued();
  void keepAndShow(const std::vector<Line>& lines);
  bool shows(int verbosity) const;
  /// Appends lines[from] on in one edit; with `replace` the document's lines go in that edit too.
  void logInEditBlock(const QStringList& lines, int from, bool replace = false);
  int firstLineKept(const QStringList& lines) const;
  void logOne(QTextCursor& cursor, const QString& text);

  QMutex _queueMutex;
  std::vector<Line> _queue;
  // Every line with its verbosity, as many as the document shows at most.
  std::deque<Line> _kept;
  int _minimumVerbosity = 0;
  bool _queuedEventPosted = false;

  QString _lastText;
  bool _noCollapse;
  bool _registered;
  static Log* _impl;
};

} // namespace log
} // namespace qt
} // namespace tyk

#endif
