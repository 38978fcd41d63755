#ifndef KAVRIK_UNITS_NAVIGATION_DIALOG_PATHSCENE_H
#define KAVRIK_UNITS_NAVIGATION_DIALOG_PATHSCENE_H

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

/// The path the path-following controller drives, one dot per waypoint, the robot's actual pose
/// with a wedge along its heading and the controller's look-ahead target. A pose (x, y) is drawn
/// at the scene point (x, -y), so that y grows upwards on screen; one scene unit is one
/// millimetre. Poses with coordinates that are no finite numbers are not drawn.
class PathScene : public QGraphicsScene {
  Q_OBJECT
public:
  explicit PathScene(QObject* parent = nullptr);
  ~PathScene() override;

  void setData(const tyk::navigation::Path& path, const tyk::navigation::Pose& pose);
  /// An equal path leaves the items as they are.
  void setPath(const tyk::navigation::Path& path);
  /// An equal pose moves nothing.
  void setActualPose(const tyk::navigation::Pose& pose);
  void setActualTarget(const tyk::navigation::Pose& pose);

  const tyk::navigation::Path& path() const { return _path; }
  QGraphicsEllipseItem* actualPoseItem() const { return _poseItem; }
  QGraphicsEllipseItem* headingItem() const { return _headingItem; }
  QGraphicsEllipseItem* targetItem() const { return _targetItem; }
  const QList<QGraphicsEllipseItem*>& waypointItems() const { return _waypoints; }
  tyk::qt::graphics::PolylineItem* pathItem() const { return _pathLine; }

  /// What "Show all" fits into the view: the path line, every dot, the pose and target markers
  /// (shown or not).
  QRectF pathRect() const;

private:
  void updatePath();
  void updateActualPose();
  void updateActualTarget();

  tyk::navigation::Path _path;
  tyk::navigation::Pose _actualPose;
  tyk::navigation::Pose _actualTarget;
  tyk::qt::graphics::PolylineItem* _pathLine;
  QList<QGraphicsEllipseItem*> _waypoints;
  QGraphicsEllipseItem* _poseItem;
  QGraphicsEllipseItem* _headingItem;
  QGraphicsEllipseItem* _targetItem;
};

/// Whether both coordinates of the pose are finite numbers.
bool drawable(const tyk::navigation::Pose& pose);

} // namespace dialog
} // namespace navigation
} // namespace units
} // namespace kavrik

#endif
