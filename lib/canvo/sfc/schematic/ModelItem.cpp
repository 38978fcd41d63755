/*
 * Gives chart items their common behaviour: a grid position read from the chart model, a selection
 * flag set by the scene, a dotted selection outline and a context menu. Row, column and other
 * chart data are not stored here but asked of the model through the scene each time. On a layout
 * change dataChanged() moves the item and then calls updateLayout(), where subclasses recompute
 * their rectangle.
 */
#include "canvo/sfc/schematic/ModelItem.h"

#include <QAction>
#include <QGraphicsSceneContextMenuEvent>
#include <QMenu>
#include <QPainter>
#include <QTextDocument>

#include "canvo/Actions.h"
#include "canvo/sfc/model/actions/RemoveItem.h"
#include "canvo/sfc/schematic/Model.h"

namespace canvo {
namespace sfc {
namespace schematic {

const double ModelItem::cellWidth = 100.0;
const double ModelItem::cellHeight = 40.0;

ModelItem::ModelItem(Model* scene, const sfc::model::ModelIndex& index, const QRectF& rect)
    : QObject(nullptr), QGraphicsItem(nullptr), _scene(scene), _index(index), _rect(rect) {
  setFlag(QGraphicsItem::ItemIsSelectable);
}

QVariant ModelItem::chartData(int role) const { return _scene->data(_index, role); }

int ModelItem::row() const { return chartData(sfc::model::RowRole).toInt(); }
int ModelItem::col() const { return chartData(sfc::model::ColumnRole).toInt(); }
// Row 3, column 2 lies at x 200, y 120.
QPointF ModelItem::position() const { return QPointF(col() * cellWidth, row() * cellHeight); }

void ModelItem::setSelected(bool selected) {
  _selected = selected;
  // An item that is not in a scene yet just keeps the flag.
  if (scene()) {
    scene()->update();
  }
}

bool ModelItem::lessThan(ModelItem* a, ModelItem* b) {
  const sfc::model::ModelItemPtr first = a->_scene->model()->item(a->_index);
  const sfc::model::ModelItemPtr second = b->_scene->model()->item(b->_index);
  // If the model does not find one of the two items, the answer is false whichever way round they
  // are compared.
  return first && second && sfc::model::ModelItem::lessThan(first.get(), second.get());
}

QString ModelItem::plainToolTip(const QString& text) {
  // Only text that Qt would take for markup is converted; its tags are escaped and so appear as
  // typed.
  if (!Qt::mightBeRichText(text)) {
    return text;
  }
  return Qt::convertFromPlainText(text, Qt::WhiteSpaceNormal);
}

QRectF ModelItem::penBoundingRect() const {
  // With a pen width of 1, a 100 by 40 rectangle grows to 101 by 41, starting at -0.5, -0.5.
  const double half = _penWidth / 2;
  return _rect.adjusted(-half, -half, half, half);
}

void ModelItem::dataChanged(const QVariant&, int role) {
  if (role != sfc::model::LayoutChangedRole) {
    return;
  }
  setPos(position());
  updateLayout();
  update();
}

void ModelItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
  if (!_selected) {
    return;
  }
  painter->save();
  QPen pen(Qt::black, 1, Qt::DotLine);
  painter->setPen(pen);
  painter->setBrush(Qt::NoBrush);
  // The outline follows shape(), so a subclass determines it by overriding that method.
  painter->drawPath(shape());
  painter->restore();
}

QVariant ModelItem::itemChange(GraphicsItemChange change, const QVariant& value) {
  if (change == ItemSelectedChange) {
    return false;
  }
  return QGraphicsItem::itemChange(change, value);
}

void ModelItem::contextMenuEvent(QGraphicsSceneContextMenuEvent* event) {
  // A hidden chart opens no item menu; with the magnifier on no menu opens at all.
  if (Model::isMagnifierOn() || _scene->isHidden()) {
    event->accept();
    return;
  }
  QMenu menu;
  for (QAction* action : _contextActions) {
    menu.addAction(action);
  }
  menu.addSeparator();
  // A read-only chart keeps its menus but offers no removal.
  if (!_scene->isProtected()) {
    // Removal is judged for this item alone, whatever else is selected.
    const QList<sfc::model::ModelIndex> only{_index};
    namespace actions = sfc::model::actions;
    if (actions::RemoveItem::isActionAllowed(_scene->model().get(), only, false)) {
      menu.addAction(&Actions::singleton()->removeAction);
    }
    if (actions::RemoveItem::isActionAllowed(_scene->model().get(), only, true)) {
      menu.addAction(&Actions::singleton()->removeBranchAction);
    }
  }
  event->accept();
  // The separator counts as one action, so a size of 1 means there is nothing to offer.
  if (menu.actions().size() > 1) {
    menu.exec(event->screenPos());
  }
}

} // namespace schematic
} // namespace sfc
} // namespace canvo
