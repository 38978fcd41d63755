/*
 * Shows a jump as an arrow with an editor for its destination. Changes of the chart's data reach
 * the editor text and both tool tips through dataChanged, while the arrow is drawn at fixed
 * coordinates.
 */
#include "canvo/sfc/schematic/JumpItem.h"

#include <QPainter>
#include <QPolygonF>

#include "canvo/sfc/schematic/JumpItemEditor.h"
#include "canvo/sfc/schematic/Model.h"
#include "canvo/sfc/schematic/StepItem.h"

namespace canvo {
namespace sfc {
namespace schematic {

using namespace sfc::model;

JumpItem::JumpItem(Model* scene, const ModelIndex& index)
    : ModelItem(scene, index, QRectF(0, 0, ModelItem::cellWidth, ModelItem::cellHeight)) {
  _editor = new JumpItemEditor(scene, this);
  // The editor sits below the item's own cell, starting at its lower edge.
  _editor->setPos(StepItem::width / 2, ModelItem::cellHeight);
  _editor->setTextWidth(75);
  setToolTip(plainToolTip(_editor->toPlainText()));
  _editor->setToolTip(plainToolTip(_editor->toPlainText()));
}

void JumpItem::dataChanged(const QVariant& value, int role) {
  // Either role carries the text to show, so the value is handled here and not passed to the base
  // class.
  if (role == JumpDestinationRole || role == NameRole) {
    _editor->setPlainText(value.toString());
    setToolTip(plainToolTip(value.toString()));
    _editor->setToolTip(plainToolTip(value.toString()));
    return;
  }
  ModelItem::dataChanged(value, role);
}

void JumpItem::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) {
  // Changing a copy of the current pen keeps its width and style.
  QPen pen = painter->pen();
  pen.setColor(Qt::black);
  painter->setPen(pen);
  const QPointF line[] = {QPointF(40, 0), QPointF(40, 20), QPointF(60, 20)};
  painter->drawPolyline(line, 3);
  // The line ends at (60, 20), the middle of the triangle's left side, and the tip points to x 80.
  const QPointF triangle[] = {QPointF(60, 10), QPointF(60, 30), QPointF(80, 20)};
  painter->drawPolygon(triangle, 3, Qt::OddEvenFill);
  ModelItem::paint(painter, option, widget);
}

QRectF JumpItem::boundingRect() const { return penBoundingRect(); }

} // namespace schematic
} // namespace sfc
} // namespace canvo
