/*
 * Turns a right click into an action on the cell under the mouse. `mousePressEvent` records the
 * cell in `_pressed`, `_row` and `_axis` and runs the menu; the chosen entry's slot then works
 * from these members, as a menu action passes no cell along. Adding and removing are only
 * signalled, while a speed edit is written straight to the view's model.
 */
#include "PositionView.h"

#include <QMenu>
#include <QMouseEvent>
#include <QPointer>

#include "PositionModel.h"
#include "SpeedEditor.h"
#include "plugin/gui/DeviceWidget.h"

namespace rovalogui {

PositionView::PositionView(plugin::gui::DeviceWidget* tab) : QTableView(tab), _tab(tab), _row(0), _axis(0) {}

PositionView::~PositionView() = default;

QMenu* PositionView::contextMenu(int row, int axis) {
  auto* const menu = new QMenu;
  // Axis −1 stands for the name column as well as for a click beside the cells, so neither offers
  // a speed.
  if (axis >= 0) {
    menu->addAction(_tab->trans(QStringLiteral("Edit speed")), this, &PositionView::on_editSpeed);
  }
  if (_tab->readConfigVariable("num_pos").toInt() < _tab->readConfigVariable("num_pos_max").toInt()) {
    if (!menu->isEmpty()) {
      menu->addSeparator();
    }
    menu->addAction(_tab->trans(QStringLiteral("Add position")), this, &PositionView::on_addPos);
  }
  if (row >= 0) {
    if (!menu->isEmpty()) {
      menu->addSeparator();
    }
    menu->addAction(_tab->trans(QStringLiteral("Remove position")) + QStringLiteral(" %1").arg(row + 1), this,
                    &PositionView::on_removePos);
  }
  if (!menu->isEmpty()) {
    menu->addSeparator();
  }
  if (QAction* const help = _tab->helpAction(QStringLiteral("manipulator"))) {
    menu->addAction(help);
  }
  return menu;
}

void PositionView::mousePressEvent(QMouseEvent* event) {
  QTableView::mousePressEvent(event);
  _pressed = indexAt(event->pos());
  if (event->button() != Qt::RightButton) {
    return;
  }
  // Only a right click sets these two, whereas `_pressed` follows every button. A name cell gives
  // its row with axis −1, because column 0 less 1 is −1.
  _row = -1;
  _axis = -1;
  if (_pressed.isValid()) {
    _row = _pressed.row();
    _axis = _pressed.column() - 1;
  }
  QMenu* const menu = contextMenu(_row, _axis);
  // The call blocks, and the chosen slot runs before it returns, so the menu can be deleted right
  // after.
  menu->exec(event->globalPos());
  delete menu;
}

void PositionView::on_addPos() { emit addPos(); }

// The signal carries the row counted from 0, as `PositionModel::removePos` takes it; the menu text
// shows it plus 1.
void PositionView::on_removePos() { emit removePos(_row); }

SpeedEditor* PositionView::makeSpeedEditor() { return new SpeedEditor(this); }

QString PositionView::speedTitle(int row, int axis) const {
  return tr("Position %1, axis %2: speed").arg(row + 1).arg(axis + 1);
}

void PositionView::on_editSpeed() {
  const QModelIndex index = _pressed;
  if (!index.isValid() || !model()) {
    return;
  }
  // The dialog is a child of the view and dies with it; the `QPointer` then turns null, which the
  // check after `exec` relies on.
  const QPointer<SpeedEditor> editor = makeSpeedEditor();
  const auto* const positions = qobject_cast<const PositionModel*>(model());
  float position = 0.0f;
  float speed = 0.0f;
  if (positions) {
    // The cell text is rounded; the dialog starts from the floats themselves.
    positions->storedAxis(index, &position, &speed);
    editor->setStored(position, speed);
  } else {
    editor->setValue(model()->data(index, Qt::DisplayRole).toString());
  }
  editor->setWindowTitle(speedTitle(_row, _axis));
  // The dialog may outlive a model reset; the persistent index tells whether the cell is still there.
  const QPersistentModelIndex target(index);
  const bool accepted = editor->exec() == QDialog::Accepted;
  // The view, and the dialog with it, may be gone when the dialog's event loop ends.
  if (!editor) {
    return;
  }
  // The model is asked for again because it may have been replaced while the dialog was open. If
  // the row was removed meanwhile, `target` is invalid and the edit is dropped instead of landing
  // in another row.
  if (accepted && editor->changed() && target.isValid() && model()) {
    model()->setData(target, editor->value(), Qt::EditRole);
  }
  delete editor;
}

} // namespace rovalogui
