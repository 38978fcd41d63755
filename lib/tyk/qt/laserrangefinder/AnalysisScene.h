#ifndef TYK_QT_LASERRANGEFINDER_ANALYSISSCENE_H
#define TYK_QT_LASERRANGEFINDER_ANALYSISSCENE_H

#include "tyk/qt/laserrangefinder/Scene.h"

class QGraphicsEllipseItem;

namespace tyk {
namespace qt {
namespace laserrangefinder {

/// A scan scene that also shows the sector in which the analysis looks for the nearest
/// obstacle, cut to the angle limits of the last scan.
class AnalysisScene : public Scene {
  Q_OBJECT
public:
  explicit AnalysisScene(QObject* parent = nullptr);
  ~AnalysisScene() override;

  /// Centre direction of the sector in degrees, brought into -180 … 180.
  void setAngle(float degrees);
  /// Opening of the sector in degrees, brought into -180 … 180 and then at least 0.
  void setOpeningAngle(float degrees);
  /// Radius of the sector in metres, at least 0.
  void setDistance(float metres);

  float angle() const { return _angle; }
  float openingAngle() const { return _openingAngle; }
  /// In scene units.
  float radius() const { return _radius; }
  QGraphicsEllipseItem* sectorItem() const { return _sector; }

private:
  void updateGraphic();

  float _angle = 0.0f;
  float _openingAngle = 0.0f;
  float _radius = 0.0f;
  QGraphicsEllipseItem* _sector;
};

} // namespace laserrangefinder
} // namespace qt
} // namespace tyk

#endif
