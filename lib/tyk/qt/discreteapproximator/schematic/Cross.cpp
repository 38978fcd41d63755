#include "tyk/qt/discreteapproximator/schematic/Cross.h"

#include <QGraphicsSimpleTextItem>
#include <QPainterPath>
#include <QPen>

#include "tyk/qt/translation/NumberFormat.h"

namespace tyk {
namespace qt {
namespace discreteapproximator {
namespace schematic {

Cross::Cross() : _text(new QGraphicsSimpleTextItem(this)) {
  QPainterPath path;
  path.moveTo(-5, 0);
  path.lineTo(5, 0);
  path.moveTo(0, -5);
  path.lineTo(0, 5);
  setPath(path);
  setPen(QPen(Qt::red, 3));
  setZValue(1000);
  // Above and right of the cross: at the origin it stays clear of the axes' labels below and left.
  _text->setPos(6, -20);
}

void Cross::setCrossPoint(const core::PointF& point) {
  _crossPoint = point;
  _text->setText(tyk::qt::translation::NumberFormat::pair(point.x(), point.y()));
}

core::PointF Cross::crossPoint() const { return _crossPoint; }

QString Cross::text() const { return _text->text(); }

} // namespace schematic
} // namespace discreteapproximator
} // namespace qt
} // namespace tyk
