/*
 * Adds a help entry to the address field's context menu and selects the whole address on the click
 * that brings the focus, using a flag set on focus-in and consumed on release.
 */
#include "AddressInputEdit.h"

#include <memory>

#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QMenu>
#include <QMouseEvent>

#include "Rovalo.h"

namespace rovalogui {

AddressInputEdit::AddressInputEdit(Rovalo* owner, QWidget* parent) : QLineEdit(parent), _owner(owner) {}

void AddressInputEdit::contextMenuEvent(QContextMenuEvent* event) {
  // The caller owns the standard menu; exec() blocks until it closes, so it can be freed on
  // return.
  const std::unique_ptr<QMenu> menu(createStandardContextMenu());
  menu->addSeparator();
  if (QAction* const help = _owner->helpAction()) {
    menu->addAction(help);
  }
  menu->exec(event->globalPos());
}

void AddressInputEdit::focusInEvent(QFocusEvent* event) {
  QLineEdit::focusInEvent(event);
  // The press places the cursor after this: its release takes the whole address.
  _selectAllOnRelease = event->reason() == Qt::MouseFocusReason;
}

void AddressInputEdit::focusOutEvent(QFocusEvent* event) {
  _selectAllOnRelease = false;
  QLineEdit::focusOutEvent(event);
}

void AddressInputEdit::mouseReleaseEvent(QMouseEvent* event) {
  // The base class finishes its own cursor handling first, so the selection made next remains.
  QLineEdit::mouseReleaseEvent(event);
  if (_selectAllOnRelease && hasFocus() && event->button() == Qt::LeftButton) {
    selectAll();
  }
  _selectAllOnRelease = false;
}

} // namespace rovalogui
