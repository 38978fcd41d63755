#include "PathScene.h"

#include <cmath>

#include <QBrush>
#include <QGraphicsEllipseItem>
#include <QPen>
#include <QPolygonF>
#include <QTransform>

#include "tyk/qt/graphics/PolylineItem.h"

namespace kavrik {
namespace units {
namespace navigation {
namespace dialog {

namespace {

QColor translucent(Qt::GlobalColor color) {
  QColor c(color);
  c.setAlpha(127);
  return c;
}

QPointF scenePoint(const tyk::navigation::Pose& pose) { return QPointF(pose.x(), -pose.y()); }

} // namespace

bool drawable(const tyk::navigation::Pose& pose) {
  return std::isfinite(pose.x()) && std::isfinite(pose.y());
}

PathScene::PathScene(QObject* parent)
    : QGraphicsScene(parent), _pathLine(new tyk::qt::graphics::PolylineItem(nullptr, this)),
      _poseItem(new QGraphicsEllipseItem(-8, -8, 16, 16)),
      _headingItem(new QGraphicsEllipseItem(-8, -8, 16, 16)),
      _targetItem(new QGraphicsEllipseItem(-6, -6, 12, 12)) {
  // A few thousand items at most, most of them replaced with every new path: keeping a spatial
  // index costs more than it saves.
  setItemIndexMethod(QGraphicsScene::NoIndex);
  addItem(_poseItem);
  addItem(_headingItem);
  addItem(_targetItem);
  _poseItem->setBrush(QBrush(translucent(Qt::blue)));
  _poseItem->setPen(QPen(translucent(Qt::blue)));
  _poseItem->setZValue(3);
  _headingItem->setBrush(QBrush(translucent(Qt::darkBlue)));
  _headingItem->setPen(QPen(translucent(Qt::darkBlue)));
  // A pie of +-30 degrees about the item's x axis, in sixteenths of a degree.
  _headingItem->setStartAngle(-480);
  _headingItem->setSpanAngle(960);
  _headingItem->setZValue(4);
  _targetItem->setBrush(QBrush(Qt::red));
  _targetItem->setPen(QPen(Qt::red));
  _targetItem->setZValue(1);
  QPen linePen;
  linePen.setWidth(2);
  _pathLine->setPen(linePen);
  updateActualPose();
  updateActualTarget();
}

PathScene::~PathScene() {
  delete _poseItem;
  delete _headingItem;
  delete _targetItem;
  qDeleteAll(_waypoints);
}

void PathScene::setData(const tyk::navigation::Path& path, const tyk::navigation::Pose& pose) {
  _path = path;
  _actualPose = pose;
  updatePath();
  updateActualPose();
}

void PathScene::setPath(const tyk::navigation::Path& path) {
  if (path == _path) {
    return;
  }
  _path = path;
  updatePath();
}

void PathScene::setActualPose(const tyk::navigation::Pose& pose) {
  if (pose == _actualPose) {
    return;
  }
  _actualPose = pose;
  updateActualPose();
}

void PathScene::setActualTarget(const tyk::navigation::Pose& pose) {
  if (pose == _actualTarget) {
    return;
  }
  _actualTarget = pose;
  updateActualTarget();
}

void PathScene::updateActualPose() {
  const bool shown = !_actualPose.isNull() && drawable(_actualPose);
  const bool heading = shown && _actualPose.hasValidOrientation() && std::isfinite(_actualPose.orientation());
  if (shown) {
    _poseItem->setPos(scenePoint(_actualPose));
  }
  if (heading) {
    _headingItem->setPos(scenePoint(_actualPose));
    // Qt turns clockwise on screen for positive angles; the heading counts counter-clockwise.
    _headingItem->setTransform(QTransform().rotateRadians(-_actualPose.orientation(), Qt::ZAxis));
  }
  _poseItem->setVisible(shown);
  _headingItem->setVisible(heading);
}

void PathScene::updateActualTarget() {
  const bool shown = !_actualTarget.isNull() && drawable(_actualTarget);
  if (shown) {
    _targetItem->setPos(scenePoint(_actualTarget));
  }
  _targetItem->setVisible(shown);
}

void PathScene::updatePath() {
  QPolygonF polygon;
  polygon.reserve(_path.size());
  for (const tyk::navigation::Pose& pose : _path) {
    if (drawable(pose)) {
      polygon << scenePoint(pose);
    }
  }
  // One dot per point; the dots of the previous path are moved rather than made anew, which is
  // what a running block's ever new complete path costs most.
  while (_waypoints.size() > polygon.size()) {
    delete _waypoints.takeLast();
  }
  const QBrush black(Qt::black);
  while (_waypoints.size() < polygon.size()) {
    QGraphicsEllipseItem* dot = new QGraphicsEllipseItem(-4, -4, 8, 8);
    dot->setBrush(black);
    addItem(dot);
    _waypoints << dot;
  }
  for (int i = 0; i < polygon.size(); ++i) {
    _waypoints[i]->setPos(polygon[i]);
  }
  _pathLine->setPolygon(polygon);
}

QRectF PathScene::pathRect() const {
  QRectF rect = _pathLine->sceneBoundingRect();
  for (const QGraphicsEllipseItem* dot : _waypoints) {
    rect |= dot->sceneBoundingRect();
  }
  rect |= _poseItem->sceneBoundingRect();
  rect |= _targetItem->sceneBoundingRect();
  return rect;
}

} // namespace dialog
} // namespace navigation
} // namespace units
} // namespace kavrik
