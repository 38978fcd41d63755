#include "tyk/qt/laserrangefinder/View.h"

#include <QMouseEvent>
#include <QScrollBar>
#include <QWheelEvent>

namespace tyk {
namespace qt {
namespace laserrangefinder {

View::View(QWidget* parent) : QGraphicsView(parent) {
  setTransformationAnchor(QGraphicsView::NoAnchor);
  setResizeAnchor(QGraphicsView::NoAnchor);
  resetMatrix();
}

void View::resetMatrix() {
  resetTransform();
  // Rotation first, then the mirror: (x, y) -> (-y, x) -> (-y, -x).
  scale(1, -1);
  rotate(90);
}

void View::fit() {
  resetMatrix();
  fitInView(sceneRect(), Qt::KeepAspectRatio);
}

void View::zoomAt(const QPoint& viewPoint, qreal factor) {
  const QPointF anchor = mapToScene(viewPoint);
  scale(factor, factor);
  // The view's own translation is overridden by its scroll bars, so the point is brought back
  // under the pointer by scrolling.
  const QPointF moved = mapFromScene(anchor) - QPointF(viewPoint);
  horizontalScrollBar()->setValue(horizontalScrollBar()->value() + qRound(moved.x()));
  verticalScrollBar()->setValue(verticalScrollBar()->value() + qRound(moved.y()));
}

void View::wheelEvent(QWheelEvent* event) {
  const int delta = event->angleDelta().y();
  if (delta == 0) {
    event->ignore();
    return;
  }
  zoomAt(event->position().toPoint(), delta > 0 ? 1.25 : 0.8);
  event->accept();
}

void View::mousePressEvent(QMouseEvent* event) {
  _pressPos = event->pos();
  _pressButtons = event->buttons();
  event->accept();
}

void View::mouseReleaseEvent(QMouseEvent* event) {
  if (_pressButtons == Qt::LeftButton) {
    zoomAt(_pressPos, 1.25);
  } else if (_pressButtons == Qt::RightButton) {
    zoomAt(_pressPos, 0.8);
  } else if (_pressButtons == Qt::MiddleButton) {
    fit();
  }
  // A release of one of several held buttons must not act as a single click afterwards.
  if (event->buttons() == Qt::NoButton) {
    _pressButtons = Qt::NoButton;
  }
  event->accept();
}

} // namespace laserrangefinder
} // namespace qt
} // namespace tyk
