#ifndef TYK_QT_LOG_LOG_H
#define TYK_QT_LOG_LOG_H

#include <QEvent>
#include <QString>
#include <QStringList>
#include <QTextDocument>

#include <string>

namespace tyk {
namespace qt {
namespace log {

/// A rich-text document of the most recent log lines. Lines may come from any
/// thread through postLog: they travel as events of type 1000 and are appended
/// in the document's thread. A line that repeats the previous one directly is
/// shown as a dot behind it, while that line holds at most 48 characters.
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

  /// Thread-safe: posts the line to this document.
  void postLog(const QString& text, int verbosity);
  void postEmptyLine();

  /// Document thread only.
  void insertEmptyLine();
  void log(const QString& text);
  void log(const QStringList& lines);

  /// Receiver of the core log's lines (UTF-8), any thread.
  void logMessageReceiver(const std::string& text);

protected:
  void customEvent(QEvent* event) override;

private:
  void setUp();
  void dropOldestBlocksInChunks();

  QString _lastText;
  bool _noCollapse;
  bool _registered;
  static Log* _impl;
};

} // namespace log
} // namespace qt
} // namespace tyk

#endif
