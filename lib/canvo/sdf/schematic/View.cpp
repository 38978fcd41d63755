/*
 * Turns mouse, wheel and drag input on a diagram into zooming, panning, magnifier gestures and
 * calls to the scene. Zooming changes the transformation and then sets the scroll bars, either
 * centring or keeping a chosen scene point under the pointer. A press records the state that the
 * following moves and the release work from, and panning and the magnifier are handled before the
 * lock is asked, so they also work on a locked diagram. For drags, _dragAccepted carries the
 * decision made on entry to the move, leave and drop handlers.
 */
#include "canvo/sdf/schematic/View.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QGraphicsSceneWheelEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QScrollBar>
#include <QWheelEvent>

#include "canvo/Actions.h"
#include "canvo/sdf/model/DragActorDescriptor.h"
#include "canvo/sdf/schematic/ActorItem.h"
#include "canvo/sdf/schematic/Model.h"
#include "canvo/sdf/schematic/NetItem.h"

namespace canvo {
namespace sdf {
namespace schematic {

using namespace canvo::sdf::model;

View::View(Model* scene, QWidget* parent) : QGraphicsView(parent), _scene(scene) {
  setAcceptDrops(true);
  setScene(_scene);
  // The zoom methods place the view themselves, so Qt's own anchoring on scaling and resizing is
  // off.
  setTransformationAnchor(QGraphicsView::NoAnchor);
  setResizeAnchor(QGraphicsView::NoAnchor);
  updateBackground();
  connect(_scene, &Model::resetScale, this, &View::on_model_resetScale);
  connect(_scene, &Model::fit, this, &View::on_model_fit);
  fit();
}

View::~View() = default;

bool View::isLocked() const { return _scene->isLocked(); }

void View::keepUnder(const QPoint& position, const QPointF& scenePoint) {
  // The scroll bars carry the view's offset: a translation of the transformation alone would be
  // undone by them.
  const QPoint shift = mapFromScene(scenePoint) - position;
  horizontalScrollBar()->setValue(horizontalScrollBar()->value() + shift.x());
  verticalScrollBar()->setValue(verticalScrollBar()->value() + shift.y());
}

void View::zoomIn() {
  scale(1.25, 1.25);
  centerOn(_scene->actorRect().center());
}

void View::zoomOut() {
  // 0.8 is the inverse of 1.25, so one step out cancels one step in.
  scale(0.8, 0.8);
  centerOn(_scene->actorRect().center());
}

void View::zoomAt(const QPoint& position, double factor) {
  // The scene point must be taken before scaling; afterwards the same position maps to a different
  // one.
  const QPointF before = mapToScene(position);
  scale(factor, factor);
  keepUnder(position, before);
}

void View::resetScaleHere(const QPoint& position) {
  const QPointF before = mapToScene(position);
  resetTransform();
  keepUnder(position, before);
}

void View::zoomInAt(const QRect& rect) {
  // A rectangle of at most 10 pixels each way counts as a click and zooms one step around its
  // centre.
  if (qAbs(rect.width()) <= 10 && qAbs(rect.height()) <= 10) {
    zoomAt(rect.center(), 1.25);
    return;
  }
  const QPointF centre = mapToScene(rect.center());
  // Sizes are made positive because a drag may run left or up. The smaller ratio lets the whole
  // rectangle fit: 200 by 100 in a viewport of 800 by 600 gives 4 and 6, so 4. A width of 0 yields
  // infinity in floating point, and the height then decides.
  const double f = qMin(qAbs(double(viewport()->width()) / rect.width()),
                        qAbs(double(viewport()->height()) / rect.height()));
  scale(f, f);
  centerOn(centre);
}

void View::fit() {
  // Every shown item counts: the blocks with their ports and names, the lines, which may run
  // outside the blocks, the value labels and the comments.
  QRectF r;
  for (QGraphicsItem* const item : _scene->items()) {
    if (item->isVisible()) {
      r |= item->sceneBoundingRect();
    }
  }
  // Starting from the identity makes the factor below the final scale instead of a multiple of the
  // present one.
  resetTransform();
  if (r.isEmpty()) {
    centerOn(QPointF());
    return;
  }
  // Measured against the viewport, which the frame and the scroll bars make smaller than the view,
  // with a margin so that nothing touches the edge.
  const double margin = 8.0;
  const QSize room = viewport()->size();
  // The limit of 1.0 means small diagrams are not enlarged. A viewport of 816 by 616 leaves 800 by
  // 600, so a diagram of 1600 by 900 gives 0.5 and 0.67 and is shown at 0.5.
  const double f =
      qMin(1.0, qMin((room.width() - 2 * margin) / r.width(), (room.height() - 2 * margin) / r.height()));
  scale(f, f);
  centerOn(r.center());
}

void View::on_model_resetScale(const QPointF& point) { resetScaleHere(mapFromScene(point)); }
void View::on_model_fit() { fit(); }

void View::updateBackground() {
  const QColor grey(240, 240, 240);
  if (_scene->isReadOnly()) {
    setBackgroundBrush(QBrush(grey, Qt::SolidPattern));
    setAcceptDrops(false);
  } else if (_scene->isHidden()) {
    // The foreground is painted over the items, so a solid brush here covers the diagram, where a
    // background would leave it visible.
    setForegroundBrush(QBrush(grey, Qt::SolidPattern));
    setAcceptDrops(false);
  } else {
    setBackgroundBrush(QBrush(Qt::white, Qt::SolidPattern));
    setForegroundBrush(Qt::NoBrush);
    setAcceptDrops(true);
  }
  viewport()->update();
}

// The result stays in the coordinates of the block's position: no view transformation enters, so
// the zoom does not change it. Without a block item it is the origin.
QPoint View::getDialogPosition(const ModelIndex& block) const {
  auto* const actorItem = dynamic_cast<ActorItem*>(_scene->item(block));
  Q_ASSERT_X(actorItem, "getDialogPosition", "actorItem");
  if (!actorItem) {
    return QPoint();
  }
  return _scene->data(block, PositionRole).toPointF().toPoint() +
         actorItem->extendedBoundingRect().toRect().topLeft();
}

QRectF View::blockArea(const ModelIndex& block) const {
  auto* const actorItem = dynamic_cast<ActorItem*>(_scene->item(block));
  return actorItem ? actorItem->mapRectToScene(actorItem->extendedBoundingRect()) : QRectF();
}

void View::mousePressEvent(QMouseEvent* event) {
  // Kept for the release, whose own buttons() no longer contains the button that was let go.
  _pressedButtons = event->buttons();
  _pressPosition = event->pos();
  _pressTransform = transform();
  // Holds the scroll bar values at the press, not a point of the scene.
  _pressCentre = QPointF(horizontalScrollBar()->value(), verticalScrollBar()->value());
  _panning = false;
  const bool magnifier = Actions::singleton()->magnifierAction.isChecked();
  // The middle button pans anywhere, provided it is the only one held; the left one needs Control,
  // an empty place and the magnifier off, so that Control on an item still reaches the scene.
  if (event->buttons() == Qt::MiddleButton ||
      (event->buttons() == Qt::LeftButton && (event->modifiers() & Qt::ControlModifier) &&
       items(event->pos()).isEmpty() && !magnifier)) {
    _panning = true;
    QApplication::setOverrideCursor(Qt::ClosedHandCursor);
    event->accept();
    return;
  }
  if (!isLocked()) {
    QGraphicsView::mousePressEvent(event);
  }
}

void View::mouseMoveEvent(QMouseEvent* event) {
  if (_panning) {
    // The diagram follows the hand at every scale.
    const QPoint d = event->pos() - _pressPosition;
    // Reckoned from the values at the press and not from the last move, so rounding does not add
    // up. With the bar at 50 and the pointer 20 to the right, the bar goes to 30 and the contents
    // follow by 20.
    horizontalScrollBar()->setValue(static_cast<int>(_pressCentre.x() - d.x()));
    verticalScrollBar()->setValue(static_cast<int>(_pressCentre.y() - d.y()));
    event->accept();
    return;
  }
  // Unlike presses and releases, moves are passed on even while the diagram is locked.
  QGraphicsView::mouseMoveEvent(event);
}

void View::mouseReleaseEvent(QMouseEvent* event) {
  if (_panning) {
    _panning = false;
    QApplication::restoreOverrideCursor();
    event->accept();
    return;
  }
  if (Actions::singleton()->magnifierAction.isChecked()) {
    if (_pressedButtons == Qt::LeftButton) {
      // The press and release points span the chosen area, in whichever direction the mouse was
      // drawn.
      zoomInAt(QRect(event->pos(), _pressPosition));
    } else if (_pressedButtons == Qt::RightButton) {
      zoomAt(_pressPosition, 0.8);
    }
  }
  if (!isLocked()) {
    QGraphicsView::mouseReleaseEvent(event);
  }
}

void View::mouseDoubleClickEvent(QMouseEvent* event) {
  if (!isLocked()) {
    QGraphicsView::mouseDoubleClickEvent(event);
  }
}

void View::wheelEvent(QWheelEvent* event) {
  const QPoint angle = event->angleDelta();
  // Mainly sideways turns are left to others; equal parts still count as vertical.
  if (angle.y() == 0 || qAbs(angle.x()) > qAbs(angle.y())) {
    event->ignore();
    return;
  }
  const QPoint position = event->position().toPoint();
  QGraphicsSceneWheelEvent sceneEvent(QEvent::GraphicsSceneWheel);
  sceneEvent.setWidget(viewport());
  sceneEvent.setScenePos(mapToScene(position));
  sceneEvent.setScreenPos(event->globalPosition().toPoint());
  sceneEvent.setButtons(event->buttons());
  sceneEvent.setModifiers(event->modifiers());
  sceneEvent.setDelta(angle.y());
  sceneEvent.setOrientation(Qt::Vertical);
  // Events begin as accepted, so this must be cleared for an accepted state afterwards to mean
  // that something in the scene used the wheel. In that case the view does not zoom.
  sceneEvent.setAccepted(false);
  QApplication::sendEvent(_scene, &sceneEvent);
  event->setAccepted(sceneEvent.isAccepted());
  if (sceneEvent.isAccepted()) {
    return;
  }
  zoomAt(position, angle.y() > 0 ? 1.25 : 0.8);
  event->accept();
}

void View::contextMenuEvent(QContextMenuEvent* event) { QGraphicsView::contextMenuEvent(event); }

void View::dragEnterEvent(QDragEnterEvent* event) {
  // Refusing first means that the early return and a rejected payload both leave the drag refused,
  // with no stale acceptance from an earlier one.
  _dragAccepted = false;
  event->ignore();
  // Only a drag started by a widget of this process may carry a block: the payload's numbers mean
  // nothing elsewhere, and another program could forge them.
  if (isLocked() || !event->source() || !event->mimeData() ||
      !event->mimeData()->hasFormat(QString::fromLatin1(DragActorDescriptor::MIME_TYPE))) {
    return;
  }
  const boost::optional<DragActorDescriptor> payload =
      DragActorDescriptor::decode(event->mimeData(), *_scene->model());
  if (payload && _scene->actorDragEnter(*payload, mapToScene(event->pos()))) {
    _dragAccepted = true;
    event->acceptProposedAction();
  }
}

void View::dragMoveEvent(QDragMoveEvent* event) {
  if (!_dragAccepted) {
    event->ignore();
    return;
  }
  _scene->actorDragMove(mapToScene(event->pos()));
  event->acceptProposedAction();
}

void View::dragLeaveEvent(QDragLeaveEvent* event) {
  if (_dragAccepted) {
    // Only a drag the scene has accepted is reported as leaving, so actorDragLeave() has a
    // matching actorDragEnter().
    _dragAccepted = false;
    _scene->actorDragLeave();
  }
  event->accept();
}

void View::dropEvent(QDropEvent* event) {
  if (!_dragAccepted) {
    event->ignore();
    return;
  }
  // A drop ends the drag without a leave event, so the flag is cleared here too.
  _dragAccepted = false;
  _scene->actorDropped(mapToScene(event->pos()));
  event->acceptProposedAction();
}

void View::showEvent(QShowEvent* event) {
  QGraphicsView::showEvent(event);
  Actions::singleton()->fitAction.setEnabled(true);
  // Only the first showing scrolls to the items, with 50 pixels around them; later ones keep the
  // place the user left.
  if (!_shown) {
    _shown = true;
    ensureVisible(_scene->itemsBoundingRect(), 50, 50);
  }
}

void View::hideEvent(QHideEvent* event) {
  // A drawing left running would keep undo, redo and the magnifier off.
  if (_scene && _scene->netItem() && _scene->netItem()->started()) {
    _scene->netItem()->stop();
  }
  QGraphicsView::hideEvent(event);
}

} // namespace schematic
} // namespace sdf
} // namespace canvo
