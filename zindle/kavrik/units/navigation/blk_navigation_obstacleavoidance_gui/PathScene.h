#ifndef KAVRIK_UNITS_NAVIGATION_DIALOG_OBSTACLE_PATHSCENE_H
#define KAVRIK_UNITS_NAVIGATION_DIALOG_OBSTACLE_PATHSCENE_H

#include <QGraphicsScene>
#include <QList>
#include <QRectF>

#include "tyk/navigation/Path.h"
#include "tyk/navigation/Pose.h"

class QGraphicsEllipseItem;

namespace tyk {
namespace qt {
namespace graphics {
class PolylineItem;
}
} // namespace qt
} // namespace tyk

namespace kavrik {
namespace units {
namespace navigation {
namespace dialog {
namespace obstacle {

/// The incoming path, the obstacle circle and the detour laid around it. A pose (x, y) is drawn at
/// the scene point (x, -y). Poses with coordinates that are no finite numbers are not drawn, and
/// the circle only for a finite radius above 0.
class PathScene : public QGraphicsScene {
  Q_OBJECT
public:
  explicit PathScene(QObject* parent = nullptr);
  ~PathScene() override;

  void setPath(const tyk::navigation::Path& path);
  void setDetour(const tyk::navigation::Path& detour);
  void setObstaclePose(const tyk::navigation::Pose& pose);
  /// Kept as given; the block's lower bound does not apply to the drawing.
  void setObstacleRadius(float radius);

  /// The path line, every point of path and detour and the obstacle circle (shown or not).
  QRectF pathRect() const;

  tyk::qt::graphics::PolylineItem* pathItem() const { return _pathLine; }
  tyk::qt::graphics::PolylineItem* detourItem() const { return _detourLine; }
  QGraphicsEllipseItem* obstacleItem() const { return _obstacle; }
  const QList<QGraphicsEllipseItem*>& pathPoints() const { return _pathPoints; }
  const QList<QGraphicsEllipseItem*>& detourPoints() const { return _detourPoints; }

private:
  void updatePath();
  void updateDetour();
  void updateObstacle();

  tyk::navigation::Path _path;
  tyk::navigation::Path _detour;
  tyk::navigation::Pose _obstaclePose;
  float _obstacleRadius;
  tyk::qt::graphics::PolylineItem* _pathLine;
  tyk::qt::graphics::PolylineItem* _detourLine;
  QGraphicsEllipseItem* _obstacle;
  QList<QGraphicsEllipseItem*> _pathPoints;
  QList<QGraphicsEllipseItem*> _detourPoints;
};

} // namespace obstacle
} // namespace dialog
} // namespace navigation
} // namespace units
} // namespace kavrik

#endif
