#ifndef TYK_QT_LASERRANGEFINDER_VIEW_H
#define TYK_QT_LASERRANGEFINDER_VIEW_H

#include <QGraphicsView>

namespace tyk {
namespace qt {
namespace laserrangefinder {

/// Shows a scan scene with the scanner's forward axis up and its left to the left. The wheel
/// and single-button clicks zoom about the pointer; the middle button fits the scene.
class View : public QGraphicsView {
  Q_OBJECT
public:
  explicit View(QWidget* parent = nullptr);

  /// A scene point (x, y) appears at view (-y, -x), unzoomed.
  void resetMatrix();
  /// Unzoomed, then the whole scene rectangle fitted in, aspect ratio kept.
  void fit();
  /// Scales by factor in both directions, keeping the scene point under viewPoint in place.
  void zoomAt(const QPoint& viewPoint, qreal factor);

protected:
  void wheelEvent(QWheelEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

private:
  QPoint _pressPos;
  Qt::MouseButtons _pressButtons;
};

} // namespace laserrangefinder
} // namespace qt
} // namespace tyk

#endif
