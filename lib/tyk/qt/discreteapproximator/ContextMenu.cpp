/*
 * Builds a popup whose entries act on the point model for the row given at construction. The
 * caller may add its own entries, then calls init() and shows the menu. The slots pass the stored
 * row on to the model, which checks it again.
 */
#include "tyk/qt/discreteapproximator/ContextMenu.h"

#include <QApplication>
#include <QClipboard>

#include "tyk/qt/discreteapproximator/Model.h"

namespace tyk {
namespace qt {
namespace discreteapproximator {

ContextMenu::ContextMenu(int row, Model* model, QWidget* parent) : QMenu(parent), _row(row), _model(model) {}

void ContextMenu::init() {
  if (_row >= 0) {
    addAction(tr("Insert point before"), this, &ContextMenu::on_insertPointBefore);
    addAction(tr("Insert point after"), this, &ContextMenu::on_insertPointAfter);
    QAction* remove = addAction(tr("Remove point"), this, &ContextMenu::on_removePoint);
    // Matches Model::removePoint, which refuses to remove the last remaining point.
    remove->setEnabled(_model->rowCount() != 1);
    addSeparator();
  }
  QAction* import = addAction(tr("Import from clipboard"), this, &ContextMenu::on_importFromClipboard);
  import->setEnabled(!QApplication::clipboard()->text().isEmpty());
  addAction(tr("Export to clipboard"), this, &ContextMenu::on_exportToClipboard);
  if (QAction* help = _model->helpAction()) {
    addSeparator();
    addAction(help);
  }
}

void ContextMenu::on_insertPointBefore() { _model->insertPointBefore(_row); }

void ContextMenu::on_insertPointAfter() { _model->insertPointAfter(_row); }

void ContextMenu::on_removePoint() { _model->removePoint(_row); }

// The clipboard is read again at this moment, so its content may differ from what init() saw. Text
// without any lines leaves the points unchanged.
void ContextMenu::on_importFromClipboard() { _model->fromString(QApplication::clipboard()->text()); }

void ContextMenu::on_exportToClipboard() { QApplication::clipboard()->setText(_model->toString()); }

} // namespace discreteapproximator
} // namespace qt
} // namespace tyk
