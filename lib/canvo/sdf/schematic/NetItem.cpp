/*
 * Runs the gesture that joins two connectors of a schematic. start() puts a rubber line on the
 * scene and installs this object as the scene's event filter, so that eventFilter() can hand keys
 * and mouse events to the private handlers before the scene sees them. Mouse moves redraw the line
 * and test the connector under the pointer; a left press or release on a connectable one adds the
 * net and calls stop(). Escape and destruction of a running drawing also go through stop(), which
 * reverses what start() switched.
 */
#include "canvo/sdf/schematic/NetItem.h"

#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QKeyEvent>
#include <QPen>
#include <QStatusBar>
#include <QToolTip>

#include "canvo/Actions.h"
#include "canvo/Grid.h"
#include "canvo/sdf/model/actions/AddNet.h"
#include "canvo/sdf/schematic/ConnectorItem.h"
#include "canvo/sdf/schematic/GraphicsLineItem.h"
#include "canvo/sdf/schematic/Model.h"

namespace canvo {
namespace sdf {
namespace schematic {

using namespace canvo::sdf::model;

NetItem::NetItem(Model* scene)
    : QObject(scene), _scene(scene), _gridSize(scene->data(GridSizeRole).toDouble()) {}

NetItem::~NetItem() {
  if (_started) {
    stop();
  }
  delete _line;
}

// A connector whose direction is 0 and that already has a line starts no drawing. The return comes
// before anything is switched, so started() stays false and no stop() is owed.
void NetItem::start(const ModelIndex& connector) {
  if (_scene->data(connector, DirectionRole).toInt() == 0 &&
      _scene->data(connector, LineCountRole).toInt() > 0) {
    return;
  }
  if (project::Project* const project = _scene->model()->project()) {
    project->setUndoRedoEnabled(false);
  }
  _scene->installEventFilter(this);
  _startingConnector = connector;
  const QPointF p = _scene->data(connector, PositionRole).toPointF();
  Q_ASSERT_X(nullptr == _line, "NetItem::start", "0 == _line");
  _line = new GraphicsLineItem(10.0);
  _scene->addItem(_line);
  _line->setPen(QPen(Qt::black));
  _line->show();
  // Both ends begin at the connector; mouse moves replace only the second, so p1 stays the anchor.
  _line->setLine(QLineF(p, p));
  _line->setZValue(10);
  Actions::singleton()->magnifierAction.setEnabled(false);
  Actions::singleton()->disableMagnifierAction.setEnabled(false);
  _started = true;
}

void NetItem::stop() {
  _started = false;
  // Forgetting the last refusal lets the next drawing show the same reason again, which
  // showRefusal() would otherwise take as already told.
  _refusal.clear();
  delete _line;
  _line = nullptr;
  _scene->update();
  _scene->removeEventFilter(this);
  if (project::Project* const project = _scene->model()->project()) {
    project->setUndoRedoEnabled(true);
  }
  Actions::singleton()->magnifierAction.setEnabled(true);
  Actions::singleton()->disableMagnifierAction.setEnabled(true);
}

bool NetItem::eventFilter(QObject* watched, QEvent* event) {
  if (watched != _scene || !_started) {
    return false;
  }
  switch (event->type()) {
  case QEvent::KeyPress:
    onKeyPress(static_cast<QKeyEvent*>(event));
    return true;
  case QEvent::GraphicsSceneMouseMove:
    onMouseMove(static_cast<QGraphicsSceneMouseEvent*>(event));
    return false;
  case QEvent::GraphicsSceneMousePress:
  case QEvent::GraphicsSceneMouseDoubleClick:
    onMousePress(static_cast<QGraphicsSceneMouseEvent*>(event));
    return true;
  case QEvent::GraphicsSceneMouseRelease:
    return onMouseRelease(static_cast<QGraphicsSceneMouseEvent*>(event));
  default:
    return false;
  }
}

ConnectorItem* NetItem::connectorAt(const QGraphicsSceneMouseEvent* event) const {
  // The lookup needs the view's transformation to hit items that ignore zoom. The event's widget
  // is the viewport, whose parent is the view; without a view the identity is used.
  QTransform transform;
  if (event->widget()) {
    if (auto* const view = qobject_cast<QGraphicsView*>(event->widget()->parentWidget())) {
      transform = view->viewportTransform();
    }
  }
  for (QGraphicsItem* const found :
       _scene->items(event->scenePos(), Qt::IntersectsItemShape, Qt::DescendingOrder, transform)) {
    if (auto* const connector = dynamic_cast<ConnectorItem*>(found)) {
      return connector;
    }
  }
  return nullptr;
}

void NetItem::onMouseMove(QGraphicsSceneMouseEvent* event) {
  // Only the line's end is snapped; the connector is looked up at the true pointer position.
  const QPointF snapped = onGrid(event->scenePos(), _gridSize);
  if (_line) {
    _line->setLine(QLineF(_line->line().p1(), snapped));
  }
  _scene->update();
  ConnectorItem* const connector = connectorAt(event);
  if (connector && !_scene->isConnectable(_startingConnector, connector->index())) {
    connector->setReject();
  }
  showRefusal(connector, event);
}

void NetItem::showRefusal(ConnectorItem* connector, const QGraphicsSceneMouseEvent* event) {
  const model::ModelPtr editor = _scene->model();
  // The starting connector itself gives no reason, so no tip appears before the pointer has left
  // it.
  const QString reason = connector && editor && connector->index() != _startingConnector
                             ? model::actions::AddNet::refusal(editor.get(), editor->item(_startingConnector),
                                                               editor->item(connector->index()))
                             : QString();
  if (reason == _refusal) {
    return;
  }
  _refusal = reason;
  QWidget* const widget = event->widget();
  if (reason.isEmpty()) {
    QToolTip::hideText();
    return;
  }
  // Where the user looks: at the pointer, and in the window's status bar when it has one.
  QToolTip::showText(event->screenPos(), reason, widget);
  if (QStatusBar* const bar = widget ? widget->window()->findChild<QStatusBar*>() : nullptr) {
    bar->showMessage(reason, 5000);
  }
}

void NetItem::onMousePress(QGraphicsSceneMouseEvent* event) {
  if (event->button() != Qt::LeftButton) {
    return;
  }
  ConnectorItem* const connector = connectorAt(event);
  if (connector && _scene->isConnectable(_startingConnector, connector->index())) {
    _scene->addNet(_startingConnector, connector->index());
    stop();
  }
}

// A release over no connector leaves the drawing running, so the user may either drag to the
// target or let go and click it later. Over a connector the release is consumed even when no net
// results.
bool NetItem::onMouseRelease(QGraphicsSceneMouseEvent* event) {
  if (!connectorAt(event)) {
    return false;
  }
  onMousePress(event);
  return true;
}

void NetItem::onKeyPress(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    stop();
  }
  event->accept();
}

} // namespace schematic
} // namespace sdf
} // namespace canvo
