/*
 * Draws a polygon item's points as an open line by replacing the paint step alone; bounds and hit
 * testing still come from the filled polygon of the base class.
 */
#include "tyk/qt/graphics/PolylineItem.h"

#include <QGraphicsScene>
#include <QPainter>

namespace tyk {
namespace qt {
namespace graphics {

PolylineItem::PolylineItem(QGraphicsItem* parent, QGraphicsScene* scene)
    : PolylineItem(QPolygonF(), parent, scene) {}

PolylineItem::PolylineItem(const QPolygonF& polygon, QGraphicsItem* parent, QGraphicsScene* scene)
    : QGraphicsPolygonItem(polygon, parent) {
  // A parent that is already in the scene has brought the item along.
  if (scene && this->scene() != scene) {
    scene->addItem(this);
  }
}

void PolylineItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
  painter->setPen(pen());
  painter->setBrush(brush());
  painter->drawPolyline(polygon());
}

} // namespace graphics
} // namespace qt
} // namespace tyk
