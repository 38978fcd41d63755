/*
 * Draws two paths and an obstacle as graphics items. Each setter stores its value and calls the
 * matching update function. Both paths go through rebuild, which matches dots and line to the
 * drawable poses, while updateObstacle moves, sizes and shows or hides a single circle. The dot
 * lists point to items that are also in the scene, so a deleted dot must leave its list too.
 */
#include "PathScene.h"

#include <cmath>

#include <QBrush>
#include <QGraphicsEllipseItem>
#include <QPen>
#include <QPolygonF>

#include "tyk/qt/graphics/PolylineItem.h"

namespace kavrik {
namespace units {
namespace navigation {
namespace dialog {
namespace obstacle {

namespace {

bool drawable(const tyk::navigation::Pose& pose) {
  return std::isfinite(pose.x()) && std::isfinite(pose.y());
}

/// Gives a path its point items (rectangle of the given half size) and its polyline. The items of
/// the previous path are moved rather than made anew: removing items one by one from a scene
/// costs time in proportion to the items it holds.
void rebuild(QGraphicsScene& scene, const tyk::navigation::Path& path, qreal half,
             QList<QGraphicsEllipseItem*>& points, tyk::qt::graphics::PolylineItem* line) {
  QPolygonF polygon;
  polygon.reserve(path.size());
  for (const tyk::navigation::Pose& pose : path) {
    // Skipped poses shift the numbering: if the second of three has no finite x, two dots remain
    // and the line joins the first pose to the third.
    if (drawable(pose)) {
      // Scene y grows downwards, so the sign is turned to draw positive y upwards: (100, 50) goes
      // to (100, -50).
      polygon << QPointF(pose.x(), -pose.y());
    }
  }
  // Going from 1000 poses to 800 deletes 200 dots, and going back makes 200. After both loops the
  // sizes are equal, which the positioning loop relies on.
  while (points.size() > polygon.size()) {
    delete points.takeLast();
  }
  while (points.size() < polygon.size()) {
    // The rectangle is centred on the item's origin, so setPos puts the middle of the dot on the
    // pose.
    QGraphicsEllipseItem* item = new QGraphicsEllipseItem(-half, -half, 2 * half, 2 * half);
    item->setBrush(QBrush(Qt::black));
    item->setZValue(2);
    scene.addItem(item);
    points << item;
  }
  for (int i = 0; i < polygon.size(); ++i) {
    points[i]->setPos(polygon[i]);
  }
  line->setPolygon(polygon);
}

} // namespace

PathScene::PathScene(QObject* parent)
    : QGraphicsScene(parent), _obstacleRadius(1.0f),
      _pathLine(new tyk::qt::graphics::PolylineItem(nullptr, this)),
      _detourLine(new tyk::qt::graphics::PolylineItem(nullptr, this)), _obstacle(new QGraphicsEllipseItem) {
  QPen linePen(Qt::black);
  linePen.setWidth(2);
  for (tyk::qt::graphics::PolylineItem* line : {_pathLine, _detourLine}) {
    line->setPen(linePen);
    line->setZValue(2);
  }
  setItemIndexMethod(QGraphicsScene::NoIndex);
  _obstacle->setBrush(QBrush(Qt::red));
  _obstacle->setPen(QPen(Qt::red));
  // Below the lines and dots at 2, so the circle does not cover the paths.
  _obstacle->setZValue(1);
  addItem(_obstacle);
  updateObstacle();
}

PathScene::~PathScene() {
  // A deleted item takes itself out of the scene, so the base destructor does not delete the dots
  // a second time.
  qDeleteAll(_pathPoints);
  qDeleteAll(_detourPoints);
}

void PathScene::setPath(const tyk::navigation::Path& path) {
  _path = path;
  updatePath();
}

void PathScene::setDetour(const tyk::navigation::Path& detour) {
  _detour = detour;
  updateDetour();
}

void PathScene::setObstaclePose(const tyk::navigation::Pose& pose) {
  _obstaclePose = pose;
  updateObstacle();
}

void PathScene::setObstacleRadius(float radius) {
  _obstacleRadius = radius;
  updateObstacle();
}

// Reused dots keep their size, so each list needs the same half size at every call.
void PathScene::updatePath() { rebuild(*this, _path, 4, _pathPoints, _pathLine); }

void PathScene::updateDetour() { rebuild(*this, _detour, 3, _detourPoints, _detourLine); }

void PathScene::updateObstacle() {
  const qreal r = _obstacleRadius;
  const bool round = std::isfinite(r) && r > 0;
  if (drawable(_obstaclePose)) {
    _obstacle->setPos(_obstaclePose.x(), -_obstaclePose.y());
  }
  // pathRect also counts the hidden circle, so an unusable radius must leave an empty rectangle
  // here.
  _obstacle->setRect(round ? QRectF(-r, -r, 2 * r, 2 * r) : QRectF());
  _obstacle->setVisible(!_obstaclePose.isNull() && drawable(_obstaclePose) && round);
}

QRectF PathScene::pathRect() const {
  // The detour's line is not needed, as its corners are the centres of the detour dots.
  QRectF rect = _pathLine->sceneBoundingRect();
  for (const QList<QGraphicsEllipseItem*>* points : {&_pathPoints, &_detourPoints}) {
    for (const QGraphicsEllipseItem* point : *points) {
      rect |= point->sceneBoundingRect();
    }
  }
  rect |= _obstacle->sceneBoundingRect();
  return rect;
}

} // namespace obstacle
} // namespace dialog
} // namespace navigation
} // namespace units
} // namespace kavrik
