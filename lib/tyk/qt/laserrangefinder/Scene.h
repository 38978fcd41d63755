#ifndef TYK_QT_LASERRANGEFINDER_SCENE_H
#define TYK_QT_LASERRANGEFINDER_SCENE_H

#include <QGraphicsScene>

#include <vector>

#include "tyk/core/LaserScanMessage.h"

class QGraphicsEllipseItem;
class QGraphicsLineItem;

namespace tyk {
namespace qt {
namespace laserrangefinder {

/// One laser scan seen from above: a dot per range, a metric grid, the axes and the scan's
/// angular limits. 100 scene units per metre, the scanner at the origin, a direction θ
/// (counter-clockwise from forward) at range r at (100 r cos θ, 100 r sin θ).
class Scene : public QGraphicsScene {
  Q_OBJECT
public:
  /// Larger range maxima are drawn with a grid of this many metres.
  static constexpr float MaxGridMetres = 1000.0f;

  explicit Scene(QObject* parent = nullptr);
  ~Scene() override;

  /// Shows the scan; an empty scan clears the picture. Dots are kept from scan to scan; grid
  /// and angle lines are rebuilt only when their parameters change.
  void setData(const core::LaserScanMessage& scan);
  /// Intensity from which a return is drawn as glare; takes effect with the next scan.
  void setGlareIntensity(int intensity);
  int glareIntensity() const { return _glareIntensity; }
  /// The angle limits of the last scan, in radians.
  float currentMinAngle() const { return _angleMin; }
  float currentMaxAngle() const { return _angleMax; }

  const std::vector<QGraphicsEllipseItem*>& dots() const { return _dots; }
  const std::vector<QGraphicsLineItem*>& gridLines() const { return _gridLines; }
  QGraphicsLineItem* xAxis() const { return _xAxis; }
  QGraphicsLineItem* yAxis() const { return _yAxis; }
  QGraphicsLineItem* minAngleLine() const { return _minAngleLine; }
  QGraphicsLineItem* maxAngleLine() const { return _maxAngleLine; }

private:
  /// Whole metres of the grid: range_max rounded up, 0 when not finite or not positive.
  int gridMetres() const;
  void resetGrid();
  void resetAngleLines();
  void deleteGrid();

  std::vector<QGraphicsEllipseItem*> _dots;
  QGraphicsLineItem* _xAxis;
  QGraphicsLineItem* _yAxis;
  QGraphicsLineItem* _minAngleLine;
  QGraphicsLineItem* _maxAngleLine;
  std::vector<QGraphicsLineItem*> _gridLines;
  float _rangeMax = 0.0f;
  float _angleMin = 0.0f;
  float _angleMax = 0.0f;
  int _glareIntensity = 1;
  /// No grid yet, or an empty scan took it away: the next scan builds it.
  bool _gridCleared = true;
};

} // namespace laserrangefinder
} // namespace qt
} // namespace tyk

#endif
