/*
 * Shows a chart scene and turns clicks, wheel steps and zoom commands into changes of scale, each
 * holding one scene point in place. The mouse and wheel handlers first ask whether the magnifier
 * is on; if so, the event is used up here and does not reach the scene. Otherwise presses,
 * releases and double clicks are passed on only while the chart is not protected. A magnifier
 * press is merely remembered, and the release that follows does the zooming.
 */
#include "canvo/sfc/schematic/View.h"

#include <QContextMenuEvent>
#include <QIcon>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>
#include <QWheelEvent>

namespace canvo {
namespace sfc {
namespace schematic {

View::View(const ModelPtr& scene, QWidget* parent) : QGraphicsView(parent), _scene(scene) {
  updateBackground();
  setScene(_scene.get());
}

void View::zoomAroundCentre(double factor) {
  const QSize size = viewport()->size();
  const QPointF centre = mapToScene(QPoint(size.width() / 2, size.height() / 2));
  scale(factor, factor);
  centerOn(centre);
}

// The two factors are reciprocal, 1.25 x 0.8 = 1, so a step in and a step out restore the scale.
void View::zoomIn() { zoomAroundCentre(1.25); }
void View::zoomOut() { zoomAroundCentre(0.8); }

void View::zoomAt(const QPoint& position, double factor) {
  const QPointF before = mapToScene(position);
  scale(factor, factor);
  keepUnder(position, before);
}

void View::resetScaleHere(const QPoint& position) {
  const QPointF before = mapToScene(position);
  resetTransform();
  keepUnder(position, before);
}

void View::keepUnder(const QPoint& position, const QPointF& scenePoint) {
  // The view scrolls by the distance between where the scene point is now and the position; a
  // translation of the transformation alone would be undone by the scroll bars.
  const QPoint shift = mapFromScene(scenePoint) - position;
  // If the point now lies at x = 130 and belongs at 100, the shift is 30 and the bar advances by
  // 30. A bar limits its value to its range, so the edges of the scene can stop the movement
  // early.
  horizontalScrollBar()->setValue(horizontalScrollBar()->value() + shift.x());
  verticalScrollBar()->setValue(verticalScrollBar()->value() + shift.y());
}

void View::updateBackground() {
  const QColor grey(240, 240, 240);
  if (_scene->isReadOnly()) {
    setBackgroundBrush(QBrush(grey, Qt::SolidPattern));
    setAcceptDrops(false);
  } else if (_scene->isHidden()) {
    // The foreground is painted over the items, so a solid brush covers the whole chart, unlike
    // the background of the read-only look.
    setForegroundBrush(QBrush(grey, Qt::SolidPattern));
    setAcceptDrops(false);
  } else {
    setBackgroundBrush(QBrush(Qt::white, Qt::SolidPattern));
    setForegroundBrush(Qt::NoBrush);
    setAcceptDrops(true);
  }
  viewport()->update();
}

void View::on_originalSize_triggered() { resetScaleHere(_menuPosition); }

void View::contextMenuEvent(QContextMenuEvent* event) {
  if (Model::isMagnifierOn()) {
    event->ignore();
    return;
  }
  // Starting from ignored, an event found accepted afterwards was handled by the scene, and no
  // second menu may open.
  event->ignore();
  QGraphicsView::contextMenuEvent(event);
  if (event->isAccepted() || !items(event->pos()).isEmpty()) {
    return;
  }
  _menuPosition = event->pos();
  QMenu menu;
  QAction* const original =
      menu.addAction(QIcon(QStringLiteral(":/canvo_lib/icons/magnifier16.png")), tr("Original size"));
  connect(original, &QAction::triggered, this, &View::on_originalSize_triggered);
  menu.exec(event->globalPos());
}

void View::mousePressEvent(QMouseEvent* event) {
  if (Model::isMagnifierOn()) {
    _pressButtons = event->buttons();
    _pressPosition = event->pos();
    event->accept();
    return;
  }
  if (!_scene->isProtected()) {
    QGraphicsView::mousePressEvent(event);
  }
}

void View::mouseReleaseEvent(QMouseEvent* event) {
  if (Model::isMagnifierOn()) {
    // The buttons are those held at the press, because a release event no longer lists the
    // released one. The comparison is exact: left and right held together zoom nothing.
    if (_pressButtons == Qt::LeftButton) {
      zoomAt(_pressPosition, 1.25);
    } else if (_pressButtons == Qt::RightButton) {
      zoomAt(_pressPosition, 0.8);
    } else if (_pressButtons == Qt::MiddleButton) {
      resetScaleHere(_pressPosition);
    }
    event->accept();
    return;
  }
  if (!_scene->isProtected()) {
    QGraphicsView::mouseReleaseEvent(event);
  }
}

void View::mouseDoubleClickEvent(QMouseEvent* event) {
  if (Model::isMagnifierOn()) {
    event->accept();
    return;
  }
  if (!_scene->isProtected()) {
    QGraphicsView::mouseDoubleClickEvent(event);
  }
}

void View::wheelEvent(QWheelEvent* event) {
  if (Model::isMagnifierOn()) {
    const QPoint delta = event->angleDelta();
    if (delta.x() == 0 && delta.y() > 0) {
      zoomAt(event->position().toPoint(), 1.25);
    } else if (delta.x() == 0 && delta.y() < 0) {
      zoomAt(event->position().toPoint(), 0.8);
    }
    event->accept();
    return;
  }
  QGraphicsView::wheelEvent(event);
}

} // namespace schematic
} // namespace sfc
} // namespace canvo
