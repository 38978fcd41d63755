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
  placeText();
}

void Cross::setCrossPoint(const core::PointF& point) {
  _crossPoint = point;
  _text->setText(tyk::qt::translation::NumberFormat::pair(point.x(), point.y()));
  placeText();
}

void Cross::placeText() {
  // Above and right of the cross, its bottom a gap above the cross's arm: at the origin it stays
  // clear of the axes' 3 px lines and of their labels below and left, whatever the font's height.
  _text->setPos(TextGap, -TextGap - _text->boundingRect().height());
}

core::PointF Cross::crossPoint() const { return _crossPoint; }

QString Cross::text() const { return _text->text(); }

} // namespace schematic
} // namespace discreteapproximator
} // namespace qt
} // namespace tyk
