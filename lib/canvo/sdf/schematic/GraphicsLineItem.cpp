#include "canvo/sdf/schematic/GraphicsLineItem.h"

#include <QPainterPath>
#include <QPainterPathStroker>
#include <QPen>

namespace canvo {
namespace sdf {
namespace schematic {

namespace {

QPainterPath segmentStroke(const QPointF& a, const QPointF& b, double width) {
  QPainterPath segment(a);
  segment.lineTo(b);
  QPainterPathStroker stroker;
  stroker.setWidth(width);
  return stroker.createStroke(segment);
}

} // namespace

GraphicsLineItem::GraphicsLineItem(double epsilon) : PolylineItem(nullptr), _epsilon(epsilon) {}

void GraphicsLineItem::setEpsilon(double epsilon) {
  prepareGeometryChange();
  _epsilon = epsilon;
}

QRectF GraphicsLineItem::boundingRect() const {
  return PolylineItem::boundingRect().adjusted(-_epsilon, -_epsilon, _epsilon, _epsilon);
}

bool GraphicsLineItem::contains(const QPointF& point) const {
  const QPolygonF points = polygon();
  if (points.size() < 2) {
    return false;
  }
  const QRectF probe(point, QSizeF(1, 1));
  for (int i = 0; i + 1 < points.size(); ++i) {
    if (segmentStroke(points[i], points[i + 1], 2 * _epsilon - 1).intersects(probe)) {
      return true;
    }
  }
  return false;
}

bool GraphicsLineItem::collidesWithPath(const QPainterPath& path, Qt::ItemSelectionMode) const {
  const QPolygonF points = polygon();
  if (points.size() < 2) {
    return false;
  }
  // A point query of the scene arrives as a 1 x 1 square at the point: clicks pick by `contains`,
  // with the generous tolerance, and only real areas (the rubber band) by the drawn stroke.
  const QRectF probe = path.boundingRect();
  if (probe.width() <= 1.0 && probe.height() <= 1.0) {
    return contains(probe.topLeft());
  }
  const QPainterPath& local = path;
  for (int i = 0; i + 1 < points.size(); ++i) {
    if (local.intersects(segmentStroke(points[i], points[i + 1], pen().widthF()))) {
      return true;
    }
  }
  return false;
}

QLineF GraphicsLineItem::line() const {
  const QPolygonF points = polygon();
  return points.isEmpty() ? QLineF() : QLineF(points.first(), points.last());
}

void GraphicsLineItem::setLine(const QLineF& line) { setPolygon(QPolygonF() << line.p1() << line.p2()); }

} // namespace schematic
} // namespace sdf
} // namespace canvo
