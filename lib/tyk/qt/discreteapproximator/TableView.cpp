/*
 * Shows the point model as an editable table and keeps its current cell in step with the model's
 * selection. A click goes to the model, whose selectedPointChanged signal comes back and sets the
 * current cell, so selections made elsewhere arrive by the same route.
 */
#include "tyk/qt/discreteapproximator/TableView.h"

#include <QMouseEvent>

#include "tyk/qt/discreteapproximator/ContextMenu.h"
#include "tyk/qt/discreteapproximator/Delegate.h"
#include "tyk/qt/discreteapproximator/Model.h"

namespace tyk {
namespace qt {
namespace discreteapproximator {

TableView::TableView(Model* model, QWidget* parent) : QTableView(parent), _model(model) {
  // A view does not take ownership of its delegate, hence the parent.
  setItemDelegate(new Delegate(model, this));
  setModel(model);
  connect(this, &QTableView::clicked, this, &TableView::on_clicked);
  connect(model, &Model::selectedPointChanged, this, &TableView::on_selectedPointChanged);
}

void TableView::mousePressEvent(QMouseEvent* event) {
  QTableView::mousePressEvent(event);
  if (event->button() == Qt::RightButton) {
    // rowAt gives -1 below the last row, which leaves out the menu's point entries. Positions in
    // this event are relative to the viewport, not the whole widget.
    ContextMenu menu(rowAt(event->pos().y()), _model, this);
    menu.init();
    menu.exec(viewport()->mapToGlobal(event->pos()));
  }
}

void TableView::on_clicked(const QModelIndex& index) {
  _model->setSelectedPoint(index.row(), index.column());
}

void TableView::on_selectedPointChanged(const QModelIndex& index) { setCurrentIndex(index); }

} // namespace discreteapproximator
} // namespace qt
} // namespace tyk
