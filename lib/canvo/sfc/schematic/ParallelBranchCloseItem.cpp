/*
 * Draws a double bar whose length comes from the chart model's draw width. updateLayout() stores
 * the bar in _rect, and painting, bounds and shape are all derived from it.
 */
#include "canvo/sfc/schematic/ParallelBranchCloseItem.h"

#include <QPainter>

#include "canvo/sfc/schematic/Model.h"

namespace canvo {
namespace sfc {
namespace schematic {

const double ParallelBranchCloseItem::py = 5;
const double ParallelBranchCloseItem::lineDelta = 2;

ParallelBranchCloseItem::ParallelBranchCloseItem(Model* scene, const sfc::model::ModelIndex& index)
    : ModelItem(scene, index, QRectF(0, 0, ModelItem::cellWidth, ModelItem::cellHeight)) {}

void ParallelBranchCloseItem::updateLayout() {
  const int drawWidth = chartData(sfc::model::DrawWidthRole).toInt();
  // Must come before _rect changes, because boundingRect() depends on it and the scene has to know
  // the old area.
  prepareGeometryChange();
  // A draw width of 3 gives a bar from x 40 to 340.
  _rect = QRectF(40, py, ModelItem::cellWidth * drawWidth, lineDelta);
  update();
}

void ParallelBranchCloseItem::paint(QPainter* painter, const QStyleOptionGraphicsItem* option,
                                    QWidget* widget) {
  // Bars are drawn one unit wide whatever the item's pen width.
  painter->setPen(QPen(Qt::black));
  painter->drawLine(_rect.topLeft(), _rect.topRight());
  painter->drawLine(_rect.bottomLeft(), _rect.bottomRight());
  // Called last so that the selection outline lies over the bars.
  ModelItem::paint(painter, option, widget);
}

QRectF ParallelBranchCloseItem::boundingRect() const { return penBoundingRect(); }

QPainterPath ParallelBranchCloseItem::shape() const {
  QPainterPath path;
  path.addRect(_rect.adjusted(-2, -2, 2, 2));
  return path;
}

} // namespace schematic
} // namespace sfc
} // namespace canvo
