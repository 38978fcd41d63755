/*
 * Draws a dot and turns mouse events into calls: a press selects the row in the point model, a
 * left drag sends scene positions to the scene, and the release lets the scene refit. The dot does
 * not set its own position; the scene does so when the data changes. Hovering raises the dot above
 * its neighbours and shows its coordinates.
 */
#include "tyk/qt/discreteapproximator/schematic/Point.h"

#include <QGraphicsSceneMouseEvent>
#include <QPainter>

#include "tyk/qt/discreteapproximator/Model.h"
#include "tyk/qt/discreteapproximator/schematic/Model.h"
#include "tyk/qt/discreteapproximator/schematic/PosDisplay.h"
#include "tyk/qt/translation/NumberFormat.h"

namespace tyk {
namespace qt {
namespace discreteapproximator {
namespace schematic {

namespace {

// Centred on the origin, so the item's position is the curve point itself, where the lines meet.
const QRectF kDot(-6, -6, 12, 12);

} // namespace

Point::Point(int row, Model* scene) : _row(row), _scene(scene), _posDisplay(new PosDisplay(this)) {
  setZValue(restingZ());
  setAcceptHoverEvents(true);
}

// The outline pen is 1 wide and reaches half a unit beyond the ellipse.
QRectF Point::boundingRect() const { return kDot.adjusted(-0.5, -0.5, 0.5, 0.5); }

void Point::paint(QPainter* painter, const QStyleOptionGraphicsItem* /*option*/, QWidget* /*widget*/) {
  const QColor color = _selected ? Qt::green : Qt::blue;
  painter->setPen(color);
  painter->setBrush(color);
  painter->drawEllipse(kDot);
}

void Point::setRow(int row) { _row = row; }

int Point::row() const { return _row; }

void Point::setSelected(bool selected) {
  _selected = selected;
  // A dot under the pointer keeps its raised level; hoverLeaveEvent restores the resting one.
  if (!isUnderMouse()) {
    setZValue(restingZ());
  }
  update();
}

bool Point::isSelected() const { return _selected; }

const PosDisplay* Point::posDisplay() const { return _posDisplay; }

qreal Point::restingZ() const { return _selected ? 100 : 50; }

void Point::showPosition() {
  const core::PointF p = _scene->model()->data(_row);
  _posDisplay->setText(tyk::qt::translation::NumberFormat::pair(p.x(), p.y()));
}

void Point::mousePressEvent(QGraphicsSceneMouseEvent* event) {
  _scene->model()->setSelectedPoint(_row, 0);
  _dragging = event->button() == Qt::LeftButton;
  // Accepting the press makes this item receive the following moves and the release.
  event->accept();
}

void Point::mouseMoveEvent(QGraphicsSceneMouseEvent* event) {
  if (!_dragging) {
    return;
  }
  _scene->movePoint(this, event->scenePos());
  // Read back from the model, which may have stored something other than the pointer's position.
  showPosition();
}

void Point::mouseReleaseEvent(QGraphicsSceneMouseEvent* /*event*/) {
  if (!_dragging) {
    return;
  }
  _dragging = false;
  _scene->movementFinished();
}

void Point::hoverEnterEvent(QGraphicsSceneHoverEvent* /*event*/) {
  setZValue(1000);
  showPosition();
  _posDisplay->show();
}

void Point::hoverLeaveEvent(QGraphicsSceneHoverEvent* /*event*/) {
  setZValue(restingZ());
  _posDisplay->hide();
}

} // namespace schematic
} // namespace discreteapproximator
} // namespace qt
} // namespace tyk
