#include "AddressInputEdit.h"

#include <memory>

#include <QContextMenuEvent>
#include <QMenu>

#include "Rovalo.h"

namespace rovalogui {

AddressInputEdit::AddressInputEdit(Rovalo* owner, QWidget* parent) : QLineEdit(parent), _owner(owner) {}

void AddressInputEdit::contextMenuEvent(QContextMenuEvent* event) {
  const std::unique_ptr<QMenu> menu(createStandardContextMenu());
  menu->addSeparator();
  if (QAction* const help = _owner->helpAction()) {
    menu->addAction(help);
  }
  menu->exec(event->globalPos());
}

} // namespace rovalogui
