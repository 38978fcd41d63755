#include "tyk/qt/log/Log.h"

#include <QCoreApplication>
#include <QMutexLocker>
#include <QTextBlock>
#include <QTextCursor>

#include <cassert>
#include <cstddef>

#include "tyk/core/Log.h"
#include "tyk/qt/translation/MessageText.h"

namespace tyk {
namespace qt {
namespace log {

namespace {

// The framework's level prefixes, shown in the current language with the message after them; its
// own output elsewhere (the interpreter's console) stays as it is.
const char* const Context = "tyk::qt::log::Log";
const char* const Prefixes[] = {
    QT_TRANSLATE_NOOP("tyk::qt::log::Log", "Debug: "), QT_TRANSLATE_NOOP("tyk::qt::log::Log", "Note: "),
    QT_TRANSLATE_NOOP("tyk::qt::log::Log", "Warning: "), QT_TRANSLATE_NOOP("tyk::qt::log::Log", "Error: "),
    QT_TRANSLATE_NOOP("tyk::qt::log::Log", "Severe: ")};

/// The line's level prefix in the language, then the rest: the messages written whole into it
/// translated; a line without any as it is.
QString translatedText(const QString& line, const QString& written) {
  for (const char* prefix : Prefixes) {
    const QLatin1String start(prefix);
    if (line.startsWith(start)) {
      return QCoreApplication::translate(Context, prefix) +
             (written.isNull() ? line.mid(start.size()) : written.mid(start.size()));
    }
  }
  return written.isNull() ? line : written;
}

const int defaultBlockLimit = 100;
// A repeat adds a dot while the block, separator included, is at most this long.
const int collapseLength = 49;
// From this block limit on the oldest blocks go in chunks of 5 % of the limit:
// removing the first block re-lays out every following one in a visible view,
// which per line would stall the editor under a burst of messages.
const int chunkedLimit = 1000;
// Lines kept for a later change of the minimum verbosity by a document without a block limit.
const int keptWithoutLimit = 50000;
// The verbosity of a line without a level: shown at every minimum.
const int NoLevel = 255;

} // namespace

/// Tells the document's thread that lines are queued; carries no line itself.
class Log::QueuedLinesEvent : public MessageReceivedEvent {
public:
  QueuedLinesEvent() : MessageReceivedEvent(NoLevel, QString()) {}
};

Log* Log::_impl = nullptr;

Log::Log(QObject* parent) : QTextDocument(parent), _noCollapse(false), _registered(false) { setUp(); }

Log::Log(bool registerAsReceiver, bool noCollapse)
    : QTextDocument(nullptr), _noCollapse(noCollapse), _registered(registerAsReceiver) {
  setUp();
  if (_registered) {
    core::Log::singleton().setReceiver([this](const std::string& text) { logMessageReceiver(text); });
  }
}

Log::~Log() {
  if (_registered) {
    core::Log::singleton().setReceiver(core::Log::Receiver());
  }
}

void Log::setUp() {
  setMaximumBlockCount(defaultBlockLimit);
  // Nobody undoes a log; an undo history would grow with every line.
  setUndoRedoEnabled(false);
}

void Log::init(bool noCollapse) {
  // A second call is a programming error; without assertions the first document stays.
  assert(NULL == _impl);
  if (_impl) {
    return;
  }
  _impl = new Log(true, noCollapse);
}

void Log::done() {
  if (!_impl) {
    return;
  }
  // The core log must not hand a line to the document while it is deleted.
  core::Log::singleton().setReceiver(core::Log::Receiver());
  Log* impl = _impl;
  _impl = nullptr;
  delete impl;
}

Log* Log::singleton() { return _impl; }

QString Log::translated(const Line& line) {
  const QString written =
      line.written ? translation::MessageText::shown(line.written->first, line.written->second) : QString();
  return translatedText(line.second, written);
}

QString Log::translated(const std::string& line, const core::Log::Pieces& pieces) {
  return translatedText(QString::fromUtf8(line.data(), static_cast<int>(line.size())),
                        translation::MessageText::shown(line, pieces));
}

void Log::postLog(const std::string& line, int verbosity, const core::Log::Pieces& pieces) {
  Line queued(verbosity, QString::fromUtf8(line.data(), static_cast<int>(line.size())));
  if (!pieces.empty()) {
    queued.written = std::make_shared<const std::pair<std::string, core::Log::Pieces>>(line, pieces);
  }
  queue(std::move(queued));
}

void Log::postLog(const QString& text, int verbosity) { queue(Line(verbosity, text)); }

void Log::queue(Line line) {
  // Only the first line of a batch posts an event; the others wait in the queue until the
  // document's thread takes them all.
  bool postEvent = false;
  {
    QMutexLocker lock(&_queueMutex);
    _queue.push_back(std::move(line));
    if (!_queuedEventPosted) {
      _queuedEventPosted = true;
      postEvent = true;
    }
  }
  if (postEvent) {
    QCoreApplication::postEvent(this, new QueuedLinesEvent);
  }
}

void Log::appendQueued() {
  std::vector<Line> lines;
  {
    QMutexLocker lock(&_queueMutex);
    lines.swap(_queue);
    // A line queued from now on posts a new event; a stale one finds an empty queue.
    _queuedEventPosted = false;
  }
  if (!lines.empty()) {
    keepAndShow(lines);
  }
}

bool Log::shows(int verbosity) const { return verbosity >= _minimumVerbosity || verbosity < 0; }

void Log::keepAndShow(const std::vector<Line>& lines) {
  const int limit = maximumBlockCount() > 0 ? maximumBlockCount() : keptWithoutLimit;
  QStringList shown;
  for (const Line& line : lines) {
    _kept.push_back(line);
    if (shows(line.first)) {
      shown << translated(line);
    }
  }
  while (_kept.size() > static_cast<std::size_t>(limit)) {
    _kept.pop_front();
  }
  if (!shown.isEmpty()) {
    logInEditBlock(shown, firstLineKept(shown));
  }
}

void Log::setMinimumVerbosity(int verbosity) {
  if (verbosity == _minimumVerbosity) {
    return;
  }
  _minimumVerbosity = verbosity;
  QStringList shown;
  for (const Line& line : _kept) {
    if (shows(line.first)) {
      shown << translated(line);
    }
  }
  // The old lines go in the same edit as the new ones come. QTextDocument::clear() would tell a
  // view of the change while it rebuilds the document, and a view that moves its cursor then (the
  // log view follows the end) leaves the document holding a freed cursor.
  _lastText.clear();
  logInEditBlock(shown, firstLineKept(shown), true);
}

void Log::postEmptyLine() { postLog(QString(), NoLevel); }

void Log::insertEmptyLine() { log(QString()); }

void Log::log(const QString& text) { keepAndShow({Line(NoLevel, text)}); }

void Log::logOne(QTextCursor& cursor, const QString& text) {
  // The cursor goes to the end by position: a move by operation lays out the block it lands in
  // (text shaping), once per line, where the view lays out what it shows anyway.
  cursor.setPosition(characterCount() - 1);
  if (!_noCollapse && text == _lastText && cursor.block().length() <= collapseLength) {
    cursor.insertText(QStringLiteral("."));
    return;
  }
  _lastText = text;
  dropOldestBlocksInChunks();
  cursor.setPosition(characterCount() - 1);
  cursor.insertBlock();
  cursor.insertText(text);
}

void Log::dropOldestBlocksInChunks() {
  const int limit = maximumBlockCount();
  if (limit < chunkedLimit || blockCount() < limit) {
    return;
  }
  // Keeps the count below the limit, so the document never trims by itself.
  const int chunk = limit / 20;
  const int remove = blockCount() - limit + chunk;
  QTextCursor cursor(this);
  cursor.movePosition(QTextCursor::Start);
  cursor.movePosition(QTextCursor::NextBlock, QTextCursor::KeepAnchor, remove);
  cursor.removeSelectedText();
}

void Log::log(const QStringList& lines) {
  std::vector<Line> kept;
  kept.reserve(static_cast<std::size_t>(lines.size()));
  for (const QString& line : lines) {
    kept.emplace_back(NoLevel, line);
  }
  keepAndShow(kept);
}

void Log::logInEditBlock(const QStringList& lines, int from, bool replace) {
  // One edit: the document lays itself out, trims to its limit and tells a
  // view about the change once for all lines, not once per line.
  QTextCursor cursor(this);
  cursor.beginEditBlock();
  if (replace) {
    cursor.select(QTextCursor::Document);
    cursor.removeSelectedText();
  }
  for (int i = from; i < lines.size(); ++i) {
    logOne(cursor, lines[i]);
  }
  cursor.endEditBlock();
}

int Log::firstLineKept(const QStringList& lines) const {
  // Under the plain limit the document keeps its newest blocks only. A line
  // that differs from the one before it always starts a new block, whatever
  // came earlier; once such lines behind a line make up the whole limit, that
  // line and all before it would be trimmed away, so they need no layout.
  const int limit = maximumBlockCount();
  if (limit <= 0 || limit >= chunkedLimit) {
    return 0;
  }
  int newBlocks = 0;
  for (int i = lines.size() - 1; i > 0; --i) {
    if (_noCollapse || lines[i] != lines[i - 1]) {
      if (++newBlocks == limit) {
        return i;
      }
    }
  }
  return 0;
}

void Log::logMessageReceiver(const std::string& text) { postLog(QString::fromStdString(text), NoLevel); }

void Log::customEvent(QEvent* event) {
  if (event->type() != MessageReceivedEvent::EventType) {
    return;
  }
  // Queued lines come first, so that lines keep the order in which they came.
  appendQueued();
  if (!dynamic_cast<QueuedLinesEvent*>(event)) {
    const auto* const message = static_cast<MessageReceivedEvent*>(event);
    keepAndShow({Line(message->verbosity(), message->message())});
  }
}

} // namespace log
} // namespace qt
} // namespace tyk
