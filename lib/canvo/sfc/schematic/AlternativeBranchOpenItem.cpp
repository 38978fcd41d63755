/*
 * Draws the bar that opens an alternative branching. The layout update turns the chart's draw
 * width into a flat rectangle, which painting, bounds and hit shape share.
 */
#include "canvo/sfc/schematic/AlternativeBranchOpenItem.h"

#include <QPainter>

#include "canvo/sfc/schematic/Model.h"

namespace canvo {
namespace sfc {
namespace schematic {

const double AlternativeBranchOpenItem::py = 12;

AlternativeBranchOpenItem::AlternativeBranchOpenItem(Model* scene, const sfc::model::ModelIndex& index)
    : ModelItem(scene, index, QRectF(0, 0, ModelItem::cellWidth, ModelItem::cellHeight)) {}

void AlternativeBranchOpenItem::updateLayout() {
  const int drawWidth = chartData(sfc::model::DrawWidthRole).toInt();
  // Has to come before the rectangle changes, because the Qt scene still relies on the old bounds.
  prepareGeometryChange();
  // The bar starts at x 40 and grows by one cell width for each unit of draw width.
  _rect = QRectF(40, py, ModelItem::cellWidth * drawWidth, 0);
  update();
}

void AlternativeBranchOpenItem::paint(QPainter* painter, const QStyleOptionGraphicsItem* option,
                                      QWidget* widget) {
  // Bars are drawn one unit wide whatever the item's pen width.
  painter->setPen(QPen(Qt::black));
  painter->drawLine(_rect.topLeft(), _rect.bottomRight());
  ModelItem::paint(painter, option, widget);
}

QRectF AlternativeBranchOpenItem::boundingRect() const { return penBoundingRect(); }

QPainterPath AlternativeBranchOpenItem::shape() const {
  QPainterPath path;
  // A rectangle without height could hardly be hit, so two units are added around it, giving y 10
  // to 14.
  path.addRect(_rect.adjusted(-2, -2, 2, 2));
  return path;
}

} // namespace schematic
} // namespace sfc
} // namespace canvo
