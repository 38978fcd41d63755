#include "tyk/qt/log/View.h"

#include <QContextMenuEvent>
#include <QMenu>

#include <memory>

namespace tyk {
namespace qt {
namespace log {

View::View(QWidget* parent) : QTextEdit(parent), _helpAction(nullptr) {
  setReadOnly(true);
  connect(this, &QTextEdit::textChanged, this, &View::on_textChanged);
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
