/*
 * Draws a laser scan as dots around the origin, 100 scene units to the metre, over a metre grid
 * with axes and two lines for the scan's angle limits. setData drives everything: it stores the
 * limits, rebuilds grid and angle lines if they changed, then places one dot per reading.
 * resetGrid and resetAngleLines read the stored limits, so these must be set first. An empty scan
 * clears the picture until the next one with readings.
 */
#include "tyk/qt/laserrangefinder/Scene.h"

#include <QGraphicsEllipseItem>
#include <QGraphicsLineItem>

#include <algorithm>
#include <cmath>

namespace tyk {
namespace qt {
namespace laserrangefinder {

namespace {

const qreal kUnitsPerMetre = 100.0;

QGraphicsLineItem* makeLine(const QColor& color, qreal width) {
  auto* line = new QGraphicsLineItem;
  line->setPen(QPen(color, width));
  return line;
}

} // namespace

// The four lines start outside the scene; the first scan with readings adds them.
Scene::Scene(QObject* parent)
    : QGraphicsScene(parent), _xAxis(makeLine(Qt::black, 5)), _yAxis(makeLine(Qt::black, 5)),
      _minAngleLine(makeLine(Qt::blue, 5)), _maxAngleLine(makeLine(Qt::blue, 5)) {
  setBackgroundBrush(QColor(215, 215, 215));
  // Dots above the lines, grid below everything.
  _xAxis->setZValue(-1);
  _yAxis->setZValue(-1);
  _minAngleLine->setZValue(-1);
  _maxAngleLine->setZValue(-1);
}

Scene::~Scene() {
  // Lines taken out by an empty scan still belong to the scene.
  for (QGraphicsLineItem* line : {_xAxis, _yAxis, _minAngleLine, _maxAngleLine}) {
    if (line->scene() != this) {
      delete line;
    }
  }
}

// Takes effect with the next scan; dots already drawn keep their colour.
void Scene::setGlareIntensity(int intensity) { _glareIntensity = intensity; }

// Half the side of the grid in whole metres, rounded up, so a range of 4.2 gives 5 if the cap
// allows it. The cap also bounds the number of lines, which is four per metre.
int Scene::gridMetres() const {
  if (!std::isfinite(_rangeMax) || _rangeMax <= 0.0f) {
    return 0;
  }
  return static_cast<int>(std::ceil(std::min(_rangeMax, MaxGridMetres)));
}

void Scene::setData(const core::LaserScanMessage& scan) {
  if (scan.isEmpty()) {
    for (QGraphicsEllipseItem* dot : _dots) {
      delete dot;
    }
    _dots.clear();
    deleteGrid();
    // The range is stored below even for an empty scan, so a following scan with the same range
    // would show no change. This flag makes it rebuild the grid anyway.
    _gridCleared = true;
    for (QGraphicsLineItem* line : {_xAxis, _yAxis, _minAngleLine, _maxAngleLine}) {
      if (line->scene() == this) {
        removeItem(line);
      }
    }
    _angleMin = scan.angle_min;
    _angleMax = scan.angle_max;
    _rangeMax = scan.range_max;
    return;
  }

  for (QGraphicsLineItem* line : {_xAxis, _yAxis, _minAngleLine, _maxAngleLine}) {
    if (line->scene() != this) {
      addItem(line);
    }
  }
  // Compared before the new limits overwrite the old ones.
  const bool anglesChanged = scan.angle_min != _angleMin || scan.angle_max != _angleMax;
  const bool rangeChanged = scan.range_max != _rangeMax;
  _angleMin = scan.angle_min;
  _angleMax = scan.angle_max;
  _rangeMax = scan.range_max;
  const bool rebuildGrid = rangeChanged || _gridCleared;
  if (rebuildGrid) {
    resetGrid();
  }
  // The angle lines end at the border of the grid, so a new grid needs them redrawn even if the
  // angles are the same.
  if (anglesChanged || rebuildGrid) {
    resetAngleLines();
  }

  const std::size_t n = static_cast<std::size_t>(scan.ranges.size());
  // Dots are reused between scans, and dot k belongs to reading k. That is why an unusable reading
  // hides its dot below instead of removing it.
  while (_dots.size() > n) {
    delete _dots.back();
    _dots.pop_back();
  }
  while (_dots.size() < n) {
    // The circle is centred on the item's own origin, so setPos places its centre.
    auto* dot = new QGraphicsEllipseItem(-1, -1, 2, 2);
    addItem(dot);
    _dots.push_back(dot);
  }
  const QColor glare(Qt::yellow);
  const QColor plain(Qt::black);
  // There may be fewer intensities than ranges; readings without one are drawn plain.
  const int intensities = scan.intensities.size();
  for (int k = 0; k < int(n); ++k) {
    // A reading of 2 m at an angle of pi/2 lands at about (0, 200).
    const float theta = float(k) * scan.angle_increment + scan.angle_min;
    const float d = 100.0f * scan.ranges[k];
    const float x = d * std::cos(theta);
    const float y = d * std::sin(theta);
    QGraphicsEllipseItem* dot = _dots[k];
    if (!std::isfinite(x) || !std::isfinite(y)) {
      dot->setVisible(false);
      continue;
    }
    dot->setPos(x, y);
    dot->setVisible(true);
    // Compared as a float: a huge intensity must not overflow an integer.
    const bool isGlare = k < intensities && std::trunc(scan.intensities[k]) >= float(_glareIntensity);
    const QColor& color = isGlare ? glare : plain;
    // A new dot's brush is already black but has no fill, so comparing colours alone would leave
    // plain dots hollow.
    if (dot->brush().color() != color || dot->brush().style() != Qt::SolidPattern) {
      dot->setPen(QPen(color));
      dot->setBrush(color);
    }
  }
}

void Scene::deleteGrid() {
  for (QGraphicsLineItem* line : _gridLines) {
    delete line;
  }
  _gridLines.clear();
}

void Scene::resetGrid() {
  deleteGrid();
  _gridCleared = false;
  const int n = gridMetres();
  const qreal extent = kUnitsPerMetre * n;
  const QPen pen(Qt::gray);
  for (int i = 1; i <= n; ++i) {
    const qreal at = kUnitsPerMetre * i;
    // Two horizontal and two vertical lines per metre, mirrored about the origin: n = 5 gives 20
    // lines reaching to ±500.
    for (const QLineF& l : {QLineF(-extent, at, extent, at), QLineF(-extent, -at, extent, -at),
                            QLineF(at, -extent, at, extent), QLineF(-at, -extent, -at, extent)}) {
      QGraphicsLineItem* line = addLine(l, pen);
      line->setZValue(-2);
      _gridLines.push_back(line);
    }
  }
  // The axes stand out one metre beyond the grid, and still reach ±100 when there is none.
  const qreal axis = kUnitsPerMetre * (n + 1);
  _xAxis->setLine(-axis, 0, axis, 0);
  _yAxis->setLine(0, -axis, 0, axis);
}

void Scene::resetAngleLines() {
  const qreal half = kUnitsPerMetre * gridMetres();
  const auto toBorder = [half](float angle) {
    const qreal c = std::cos(angle);
    const qreal s = std::sin(angle);
    // Dividing by the larger component stretches the direction until it meets the square border:
    // with half = 500, angle 0 ends at (500, 0) and pi/4 at about (500, 500). An angle that is not
    // finite gives an empty line.
    const qreal reach = std::max(std::fabs(c), std::fabs(s));
    if (!std::isfinite(c) || !std::isfinite(s) || reach <= 0.0) {
      return QLineF();
    }
    return QLineF(0, 0, c * half / reach, s * half / reach);
  };
  _minAngleLine->setLine(toBorder(_angleMin));
  _maxAngleLine->setLine(toBorder(_angleMax));
}

} // namespace laserrangefinder
} // namespace qt
} // namespace tyk
