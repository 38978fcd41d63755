#ifndef KAVRIK_DEVICES_ROVALO_GUI_WORLDVIEW_H
#define KAVRIK_DEVICES_ROVALO_GUI_WORLDVIEW_H

#include <string>
#include <vector>

#include <QPointF>
#include <QWidget>

#include "tyk/rovalo/api2/SimulatorSnapshot.h"

namespace rovalogui {

/// Draws the simulated robot's world to scale: walls, boxes, poles, the charging station, the
/// robot's outline and heading, its trail, the odometry's pose (faint), the distance sensors'
/// rays, the laser scan, the camera's field of view and the bumper. The wheel zooms about the
/// pointer, dragging pans; until the user zooms or pans, the whole room fills the view.
class WorldView : public QWidget {
  Q_OBJECT
public:
  explicit WorldView(QWidget* parent = nullptr);
  ~WorldView() override;

  /// The newest state; an empty one (no world) shows that no simulated robot is connected.
  void setSnapshot(const tyk::rovalo::api2::SimulatorSnapshot& snapshot);
  /// The trail as far as this view has it, for asking only the points it lacks.
  std::uint64_t trailEpoch() const { return _trailEpoch; }
  std::size_t trailSize() const { return _trail.size(); }
  const std::vector<tyk::rovalo::api2::SimulatorSnapshot::Point>& trail() const { return _trail; }
  bool hasWorld() const { return bool(_snapshot.world); }
  const tyk::rovalo::api2::SimulatorSnapshot& snapshot() const { return _snapshot; }

  /// Shows the whole room and follows the view's size again.
  void fit();
  /// Where a point of the room (metres) is drawn, in the view's pixels.
  QPointF toView(double x, double y) const;
  double scale() const { return _scale; }
  /// Metres between two grid lines: 1, or a power of ten when metre lines would crowd together.
  double gridStep() const;

  QSize sizeHint() const override;

  /// A world's name as the view shows it: the built-in room's in the chosen language.
  static QString shownWorldName(const std::string& name);

protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

private:
  void fitNow();
  /// Pixels per metre that show the whole room.
  double fitScale() const;
  QPointF toRoom(const QPointF& view) const;

  tyk::rovalo::api2::SimulatorSnapshot _snapshot;
  std::vector<tyk::rovalo::api2::SimulatorSnapshot::Point> _trail;
  std::uint64_t _trailEpoch = 0;
  /// Pixels per metre, and the view's pixel where the room's origin lies.
  double _scale = 100.0;
  QPointF _origin;
  bool _fitted = true;
  bool _dragging = false;
  QPoint _dragFrom;
};

} // namespace rovalogui

#endif
