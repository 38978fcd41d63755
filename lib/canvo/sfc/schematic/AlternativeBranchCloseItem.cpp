/*
 * Draws the bar that closes an alternative branching and the short line below it. The layout
 * update derives the bar from the chart's draw width, and painting, bounds and hit shape then use
 * that rectangle.
 */
#include "canvo/sfc/schematic/AlternativeBranchCloseItem.h"

#include <QPainter>

#include "canvo/sfc/schematic/Model.h"

namespace canvo {
namespace sfc {
namespace schematic {

const double AlternativeBranchCloseItem::py = 28;

AlternativeBranchCloseItem::AlternativeBranchCloseItem(Model* scene, const sfc::model::ModelIndex& index)
    : ModelItem(scene, index, QRectF(0, 0, ModelItem::cellWidth, ModelItem::cellHeight)) {}

void AlternativeBranchCloseItem::updateLayout() {
  const int drawWidth = chartData(sfc::model::DrawWidthRole).toInt();
  // Qt must be told before the bounds change, or its scene index goes stale.
  prepareGeometryChange();
  // A draw width of 2 gives a bar two cells long from x 40, with no height.
  _rect = QRectF(40, py, ModelItem::cellWidth * drawWidth, 0);
  update();
}

void AlternativeBranchCloseItem::paint(QPainter* painter, const QStyleOptionGraphicsItem* option,
                                       QWidget* widget) {
  // Bars are drawn one unit wide whatever the item's pen width.
  painter->setPen(QPen(Qt::black));
  painter->drawLine(_rect.topLeft(), _rect.bottomRight());
  painter->drawLine(QPointF(40, 28), QPointF(40, 39));
  ModelItem::paint(painter, option, widget);
}

QRectF AlternativeBranchCloseItem::boundingRect() const { return penBoundingRect(); }

QPainterPath AlternativeBranchCloseItem::shape() const {
  QPainterPath path;
  // The flat bar is widened to y 26 to 30 so that it can be hit.
  path.addRect(_rect.adjusted(-2, -2, 2, 2));
  return path;
}

} // namespace schematic
} // namespace sfc
} // namespace canvo
