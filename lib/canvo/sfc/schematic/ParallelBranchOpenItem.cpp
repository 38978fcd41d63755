/*
 * Draws a double bar near the bottom of its cell, as long as the chart model's draw width demands.
 * Painting, bounds and shape all read the _rect that updateLayout() sets.
 */
#include "canvo/sfc/schematic/ParallelBranchOpenItem.h"

#include <QPainter>

#include "canvo/sfc/schematic/Model.h"

namespace canvo {
namespace sfc {
namespace schematic {

const double ParallelBranchOpenItem::py = 33;

// Until the first updateLayout() the rectangle is a full grid cell.
ParallelBranchOpenItem::ParallelBranchOpenItem(Model* scene, const sfc::model::ModelIndex& index)
    : ModelItem(scene, index, QRectF(0, 0, ModelItem::cellWidth, ModelItem::cellHeight)) {}

void ParallelBranchOpenItem::updateLayout() {
  const int drawWidth = chartData(sfc::model::DrawWidthRole).toInt();
  // Announces the change while boundingRect() still returns the old area.
  prepareGeometryChange();
  // A draw width of 2 gives x 40 to 240 and y 33 to 35.
  _rect = QRectF(40, py, ModelItem::cellWidth * drawWidth, 2);
  update();
}

void ParallelBranchOpenItem::paint(QPainter* painter, const QStyleOptionGraphicsItem* option,
                                   QWidget* widget) {
  // Bars are drawn one unit wide whatever the item's pen width.
  painter->setPen(QPen(Qt::black));
  painter->drawLine(_rect.topLeft(), _rect.topRight());
  painter->drawLine(_rect.bottomLeft(), _rect.bottomRight());
  ModelItem::paint(painter, option, widget);
}

QRectF ParallelBranchOpenItem::boundingRect() const { return penBoundingRect(); }

QPainterPath ParallelBranchOpenItem::shape() const {
  QPainterPath path;
  path.addRect(_rect.adjusted(-2, -2, 2, 2));
  return path;
}

} // namespace schematic
} // namespace sfc
} // namespace canvo
