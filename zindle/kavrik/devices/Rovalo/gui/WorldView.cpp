#include "WorldView.h"

#include <algorithm>
#include <cmath>

#include <QFontMetrics>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QWheelEvent>

#include "tyk/qt/translation/NumberFormat.h"
#include "tyk/rovalo/api2/SimulatedRobot.h"

namespace rovalogui {

using tyk::rovalo::api2::SimulatedRobot;
using tyk::rovalo::api2::SimulatorSnapshot;
using tyk::rovalo::api2::World;

namespace {

const double kMargin = 12.0;
// The longest a distance sensor's ray is drawn: beyond it the sensor tells nothing useful.
const double kRayReach = 1.0;
// How far the camera's field of view is drawn.
const double kCameraReach = 1.2;
// Grid lines closer than this many pixels make way for lines ten times as far apart.
const double kGridPixels = 8.0;
// The closest zoom, pixels per metre; the farthest shows the whole room in a small view.
const double kMostPixelsPerMetre = 20000.0;
const double kFewestPixelsPerMetre = 5.0;

} // namespace

WorldView::WorldView(QWidget* parent) : QWidget(parent) {
  setMinimumSize(160, 120);
  setMouseTracking(false);
  setAttribute(Qt::WA_OpaquePaintEvent);
}

WorldView::~WorldView() = default;

QSize WorldView::sizeHint() const { return QSize(480, 360); }

void WorldView::setSnapshot(const SimulatorSnapshot& snapshot) {
  const bool newWorld = snapshot.world != _snapshot.world;
  if (!snapshot.world || snapshot.trailEpoch != _trailEpoch || snapshot.trailFrom == 0) {
    _trail.clear();
  }
  if (snapshot.world && snapshot.trailFrom <= _trail.size()) {
    _trail.resize(snapshot.trailFrom);
    _trail.insert(_trail.end(), snapshot.trail.begin(), snapshot.trail.end());
  }
  _trailEpoch = snapshot.world ? snapshot.trailEpoch : 0;
  _snapshot = snapshot;
  _snapshot.trail.clear();
  if (newWorld && _fitted) {
    fitNow();
  }
  QWidget::update();
}

void WorldView::fit() {
  _fitted = true;
  fitNow();
  QWidget::update();
}

void WorldView::fitNow() {
  const World& w = _snapshot.world ? *_snapshot.world : World::standard();
  // The line of numbers takes the top.
  const double top = 2 * kMargin;
  _scale = fitScale();
  // Centred; y points up in the room and down on the screen.
  _origin =
      QPointF((width() - w.width * _scale) / 2, top + (height() - kMargin - top + w.height * _scale) / 2);
}

double WorldView::fitScale() const {
  const World& w = _snapshot.world ? *_snapshot.world : World::standard();
  const double top = 2 * kMargin;
  const double sx = (width() - 2 * kMargin) / w.width, sy = (height() - kMargin - top) / w.height;
  return std::max(1e-3, std::min(sx, sy));
}

double WorldView::gridStep() const {
  double step = 1.0;
  while (step * _scale < kGridPixels) {
    step *= 10.0;
  }
  return step;
}

QPointF WorldView::toView(double x, double y) const {
  return QPointF(_origin.x() + x * _scale, _origin.y() - y * _scale);
}

QPointF WorldView::toRoom(const QPointF& v) const {
  return QPointF((v.x() - _origin.x()) / _scale, (_origin.y() - v.y()) / _scale);
}

void WorldView::resizeEvent(QResizeEvent*) {
  if (_fitted) {
    fitNow();
  }
}

void WorldView::wheelEvent(QWheelEvent* event) {
  const double steps = event->angleDelta().y() / 120.0;
  if (steps == 0) {
    return;
  }
  const QPointF at = event->position();
  const QPointF room = toRoom(at);
  // Out as far as the whole room shows, however large it is.
  const double fewest = std::min(kFewestPixelsPerMetre, fitScale());
  _scale = std::max(fewest, std::min(kMostPixelsPerMetre, _scale * std::pow(1.25, steps)));
  // The point under the pointer stays where it is.
  _origin = QPointF(at.x() - room.x() * _scale, at.y() + room.y() * _scale);
  _fitted = false;
  QWidget::update();
  event->accept();
}

void WorldView::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    _dragging = true;
    _dragFrom = event->pos();
    setCursor(Qt::ClosedHandCursor);
  }
}

void WorldView::mouseMoveEvent(QMouseEvent* event) {
  if (_dragging) {
    _origin += event->pos() - _dragFrom;
    _dragFrom = event->pos();
    _fitted = false;
    QWidget::update();
  }
}

void WorldView::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && _dragging) {
    _dragging = false;
    unsetCursor();
  }
}

void WorldView::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.fillRect(rect(), QColor(96, 100, 108));
  if (!_snapshot.world) {
    p.setPen(Qt::white);
    p.drawText(rect(), Qt::AlignCenter | Qt::TextWordWrap,
               tr("No simulated robot is connected.\nConnect the robot at the address \"sim\"."));
    return;
  }
  const World& w = *_snapshot.world;
  auto rectOf = [this](const World::Rect& r) { return QRectF(toView(r.x0, r.y1), toView(r.x1, r.y0)); };
  const double s = _scale;

  // The floor and its walls.
  const QRectF room(toView(0, w.height), toView(w.width, 0));
  p.fillRect(room, QColor(238, 236, 228));
  p.setPen(QPen(QColor(40, 40, 48), std::max(2.0, 0.04 * s)));
  p.setBrush(Qt::NoBrush);
  p.drawRect(room);
  // A metre grid, faintly, for scale: only the lines in sight, and every ten metres when metre
  // lines would crowd together, so that a large room or a close zoom costs no more than a small one.
  p.setPen(QPen(QColor(210, 208, 200), 1));
  const QPointF topLeft = toRoom(QPointF(0, 0)), bottomRight = toRoom(QPointF(width(), height()));
  const double step = gridStep();
  const double x0 = std::max(0.0, topLeft.x()), x1 = std::min(w.width, bottomRight.x());
  const double y0 = std::max(0.0, bottomRight.y()), y1 = std::min(w.height, topLeft.y());
  for (double i = std::max(1.0, std::ceil(x0 / step)); i * step < x1; ++i) {
    p.drawLine(toView(i * step, y0), toView(i * step, y1));
  }
  for (double i = std::max(1.0, std::ceil(y0 / step)); i * step < y1; ++i) {
    p.drawLine(toView(x0, i * step), toView(x1, i * step));
  }
  if (w.hasStation) {
    p.setPen(QPen(QColor(30, 140, 60), 1.5));
    p.setBrush(QColor(120, 210, 130, 150));
    p.drawRect(rectOf(w.station));
  }
  p.setPen(QPen(QColor(90, 60, 25), 1.5));
  p.setBrush(QColor(140, 100, 50));
  for (const World::Rect& b : w.boxes) {
    p.drawRect(rectOf(b));
  }
  for (const World::Pole& pole : w.poles) {
    p.setPen(QPen(QColor(pole.r, pole.g, pole.b).darker(150), 1.5));
    p.setBrush(QColor(pole.r, pole.g, pole.b));
    p.drawEllipse(toView(pole.x, pole.y), pole.radius * s, pole.radius * s);
  }

  // The trail since connect.
  if (_trail.size() > 1) {
    QPainterPath path(toView(_trail.front().x, _trail.front().y));
    for (std::size_t i = 1; i < _trail.size(); ++i) {
      path.lineTo(toView(_trail[i].x, _trail[i].y));
    }
    path.lineTo(toView(_snapshot.pose.x, _snapshot.pose.y));
    p.setPen(QPen(QColor(40, 110, 220), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
  }

  const World::Pose& pose = _snapshot.pose;
  const double r = World::RobotRadius;
  const QPointF centre = toView(pose.x, pose.y);
  auto along = [&pose](double angle, double distance) {
    return std::make_pair(pose.x + std::cos(pose.phi + angle) * distance,
                          pose.y + std::sin(pose.phi + angle) * distance);
  };

  // The camera's field of view, from the robot's front.
  if (_snapshot.cameraOn) {
    const double half = SimulatedRobot::CameraFieldOfView / 2;
    QPainterPath wedge(centre);
    for (int i = 0; i <= 16; ++i) {
      const auto q = along(-half + i * (2 * half / 16), kCameraReach);
      wedge.lineTo(toView(q.first, q.second));
    }
    wedge.closeSubpath();
    p.setPen(QPen(QColor(200, 160, 0, 160), 1));
    p.setBrush(QColor(255, 215, 0, 60));
    p.drawPath(wedge);
  }

  // The laser scan's points.
  if (!_snapshot.scan.empty()) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(220, 30, 140));
    const double step =
        (SimulatedRobot::ScanAngleMax - SimulatedRobot::ScanAngleMin) / (_snapshot.scan.size() - 1);
    const double dot = std::max(1.5, 0.012 * s);
    for (std::size_t i = 0; i < _snapshot.scan.size(); ++i) {
      const double range = _snapshot.scan[i];
      if (range >= SimulatedRobot::ScanRangeMax) {
        continue;
      }
      const auto q = along(SimulatedRobot::ScanAngleMin + i * step, range);
      p.drawEllipse(toView(q.first, q.second), dot, dot);
    }
  }

  // The distance sensors' rays, from the outline as far as their readings tell.
  p.setPen(QPen(QColor(240, 120, 0), std::max(1.5, 0.01 * s), Qt::SolidLine, Qt::RoundCap));
  for (int i = 0; i < 9; ++i) {
    const double reach = std::min(kRayReach, _snapshot.distances[i]);
    if (reach <= 0) {
      continue;
    }
    const double a = i * 2 * M_PI / 9;
    const auto from = along(a, r), to = along(a, r + reach);
    p.drawLine(toView(from.first, from.second), toView(to.first, to.second));
  }

  auto drawRobot = [&](const World::Pose& at, const QColor& line, const QColor& fill, double width,
                       Qt::PenStyle style) {
    const QPointF c = toView(at.x, at.y);
    p.setPen(QPen(line, width, style));
    p.setBrush(fill);
    p.drawEllipse(c, r * s, r * s);
    const QPointF nose = toView(at.x + std::cos(at.phi) * r, at.y + std::sin(at.phi) * r);
    p.drawLine(c, nose);
  };
  // The odometry's idea of the pose, faintly, then the true pose over it.
  drawRobot(_snapshot.odometry, QColor(30, 30, 30, 90), QColor(0, 0, 0, 0), 1.5, Qt::DashLine);
  const bool pressed = _snapshot.bumper;
  drawRobot(pose, pressed ? QColor(230, 0, 0) : QColor(20, 40, 90), QColor(170, 200, 250, 200),
            pressed ? std::max(4.0, 0.03 * s) : 2.5, Qt::SolidLine);
  // What the numbers are, at the top.
  p.setPen(Qt::white);
  // The numbers as the chosen language writes them (German 1,62 m).
  const QLocale numbers = tyk::qt::translation::NumberFormat::locale();
  const QString state = tr("x %1 m   y %2 m   heading %3°")
                            .arg(numbers.toString(pose.x, 'f', 2))
                            .arg(numbers.toString(pose.y, 'f', 2))
                            .arg(numbers.toString(pose.phi * 180.0 / M_PI, 'f', 0)) +
                        (pressed ? tr("   bumper pressed") : QString());
  p.drawText(QRectF(6, 2, width() - 12, 18), Qt::AlignLeft | Qt::AlignVCenter, state);
  // The world's name on the right, as far as the numbers leave room.
  const QFontMetrics metrics(p.font());
  const int space = width() - 12 - metrics.horizontalAdvance(state) - 16;
  if (space > 0) {
    p.drawText(QRectF(6, 2, width() - 12, 18), Qt::AlignRight | Qt::AlignVCenter,
               metrics.elidedText(shownWorldName(w.name), Qt::ElideRight, space));
  }
}

QString WorldView::shownWorldName(const std::string& name) {
  // The built-in room is named in the chosen language; a world file's name is shown as written.
  return name == "Standard room" ? tr("Standard room") : QString::fromStdString(name);
}

} // namespace rovalogui
