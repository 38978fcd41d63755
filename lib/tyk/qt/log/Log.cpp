#include "tyk/qt/log/Log.h"

#include <QCoreApplication>
#include <QTextBlock>
#include <QTextCursor>

#include <cassert>
#include <cstddef>

#include "tyk/core/Log.h"

namespace tyk {
namespace qt {
namespace log {

namespace {

const int defaultBlockLimit = 100;
// A repeat adds a dot while the block, separator included, is at most this long.
const int collapseLength = 49;
// From this block limit on the oldest blocks go in chunks of 5 % of the limit:
// removing the first block re-lays out every following one in a visible view,
// which per line would stall the editor under a burst of messages.
const int chunkedLimit = 1000;

} // namespace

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

void Log::postLog(const QString& text, int verbosity) {
  QCoreApplication::postEvent(this, new MessageReceivedEvent(verbosity, text));
}

void Log::postEmptyLine() { postLog(QString(), 255); }

void Log::insertEmptyLine() { log(QString()); }

void Log::log(const QString& text) {
  QTextCursor cursor(this);
  cursor.movePosition(QTextCursor::End);
  if (!_noCollapse && text == _lastText && cursor.block().length() <= collapseLength) {
    cursor.insertText(QStringLiteral("."));
    return;
  }
  _lastText = text;
  dropOldestBlocksInChunks();
  cursor.movePosition(QTextCursor::End);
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
  for (const QString& line : lines) {
    log(line);
  }
}

void Log::logMessageReceiver(const std::string& text) { postLog(QString::fromStdString(text), 255); }

void Log::customEvent(QEvent* event) {
  if (event->type() == MessageReceivedEvent::EventType) {
    log(static_cast<MessageReceivedEvent*>(event)->message());
  }
}

} // namespace log
} // namespace qt
} // namespace tyk
