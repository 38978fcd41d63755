#include "tyk/qt/log/View.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QTextDocument>

#include <memory>

namespace tyk {
namespace qt {
namespace log {

View::View(QWidget* parent) : QTextEdit(parent), _helpAction(nullptr) {
  setReadOnly(true);
  connect(this, &QTextEdit::textChanged, this, &View::on_textChanged);
}

void View::setDocument(QTextDocument* document) {
  if (QTextDocument* previous = QTextEdit::document()) {
    disconnect(previous, &QObject::destroyed, this, nullptr);
  }
  QTextEdit::setDocument(document);
  if (document && document->parent() != this) {
    connect(document, &QObject::destroyed, this, [this] { QTextEdit::setDocument(new QTextDocument(this)); });
  }
}

void View::on_textChanged() {
  // Following the end lays the document out up to its end. A hidden view (the main window's log
  // dock starts hidden while the start-up writes hundreds of lines) follows it once it is shown.
  if (!isVisible()) {
    _followPending = true;
    return;
  }
  _followPending = false;
  moveCursor(QTextCursor::End);
  ensureCursorVisible();
}

void View::showEvent(QShowEvent* event) {
  QTextEdit::showEvent(event);
  if (_followPending) {
    on_textChanged();
  }
}

void View::contextMenuEvent(QContextMenuEvent* event) {
  std::unique_ptr<QMenu> menu(createStandardContextMenu(event->pos()));
  if (QAction* const help = helpAction()) {
    menu->addSeparator();
    menu->addAction(help);
  }
  menu->exec(event->globalPos());
}

} // namespace log
} // namespace qt
} // namespace tyk
