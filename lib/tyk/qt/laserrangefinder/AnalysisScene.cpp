/*
 * Adds a translucent red circle sector to the scan scene. The three setters normalise their input
 * and, when the stored value changes, call updateGraphic, which cuts the sector to the scan's
 * angle limits and either shows it or takes it out of the scene.
 */
#include "tyk/qt/laserrangefinder/AnalysisScene.h"

#include <QGraphicsEllipseItem>

#include <algorithm>
#include <cmath>

#include "tyk/core/Utils.h"
#include "tyk/math/Math.h"

namespace tyk {
namespace qt {
namespace laserrangefinder {

AnalysisScene::AnalysisScene(QObject* parent) : Scene(parent), _sector(new QGraphicsEllipseItem) {
  const QColor red(255, 0, 0, 127);
  _sector->setPen(QPen(red));
  _sector->setBrush(red);
  // Between the dots at 0 and the axes at -1.
  _sector->setZValue(-0.5);
}

// A scene deletes the items it contains, so the sector is deleted here only while it is hidden.
AnalysisScene::~AnalysisScene() {
  if (_sector->scene() != this) {
    delete _sector;
  }
}

void AnalysisScene::setAngle(float degrees) {
  const float angle = float(core::mapToMinus180to180Degrees(degrees));
  if (angle != _angle) {
    _angle = angle;
    updateGraphic();
  }
}

void AnalysisScene::setOpeningAngle(float degrees) {
  float opening = float(core::mapToMinus180to180Degrees(degrees));
  // Negative openings become 0, so 270 turns into -90 and then 0. NaN is kept, and updateGraphic
  // hides the sector for either.
  opening = opening > 0.0f ? opening : (std::isnan(opening) ? opening : 0.0f);
  if (opening != _openingAngle) {
    _openingAngle = opening;
    updateGraphic();
  }
}

void AnalysisScene::setDistance(float metres) {
  const float radius = 100.0f * (metres > 0.0f ? metres : (std::isnan(metres) ? metres : 0.0f));
  if (radius != _radius) {
    _radius = radius;
    updateGraphic();
  }
}

void AnalysisScene::updateGraphic() {
  const auto hide = [this] {
    if (_sector->scene() == this) {
      removeItem(_sector);
    }
  };
  // Non-finite settings or limits draw no sector.
  if (!(std::isfinite(_radius) && std::isfinite(_openingAngle) && std::isfinite(_angle)) || _radius == 0.0f ||
      _openingAngle == 0.0f) {
    hide();
    return;
  }
  const float min = math::rad2deg(currentMinAngle());
  const float max = math::rad2deg(currentMaxAngle());
  const float start = _angle - _openingAngle / 2.0f;
  const float end = _angle + _openingAngle / 2.0f;
  // The part beyond each limit is taken off the opening. Angle 80 with opening 40 and limits of
  // ±90 covers 60 to 100, leaving a span of 30 from 60. At angle 120 the span would be 40 - 50 =
  // -10, so nothing is drawn.
  float span = _openingAngle;
  if (start < min) {
    span -= min - start;
  }
  if (end > max) {
    span -= end - max;
  }
  const float from = std::max(start, min);
  if (!(span > 0.0f) || !std::isfinite(from) || !std::isfinite(span)) {
    hide();
    return;
  }
  if (_sector->scene() != this) {
    addItem(_sector);
  }
  _sector->setRect(-_radius, -_radius, 2.0f * _radius, 2.0f * _radius);
  // Qt counts ellipse angles in 1/16 degree against the sense of the scan directions.
  _sector->setStartAngle(static_cast<int>(-16.0f * from));
  _sector->setSpanAngle(static_cast<int>(-16.0f * span));
}

} // namespace laserrangefinder
} // namespace qt
} // namespace tyk
