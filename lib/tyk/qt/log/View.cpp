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
  moveCursor(QTextCursor::End);
  ensureCursorVisible();
}

void View::contextMenuEvent(QContextMenuEvent* event) {
  std::unique_ptr<QMenu> menu(createStandardContextMenu(event->pos()));
  if (_helpAction) {
    menu->addSeparator();
    menu->addAction(_helpAction);
  }
  menu->exec(event->globalPos());
}

} // namespace log
} // namespace qt
} // namespace tyk
