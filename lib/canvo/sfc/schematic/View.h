#ifndef CANVO_SFC_SCHEMATIC_VIEW_H
#define CANVO_SFC_SCHEMATIC_VIEW_H

#include <QGraphicsView>
#include <QPoint>

#include "canvo/sfc/schematic/Model.h"

namespace canvo {
namespace sfc {
namespace schematic {

/// The view of the chart scene: zoom by command, by the magnifier's clicks and by the wheel
/// while the magnifier is on; "Original size" on empty space; the look of the chart's protection
/// level, which also keeps presses, releases and double clicks away from a protected chart.
class View : public QGraphicsView {
  Q_OBJECT
public:
  View(const ModelPtr& scene, QWidget* parent);

  ModelPtr chartScene() const { return _scene; }

  void zoomIn();
  void zoomOut();
  /// Zooms by the factor keeping the scene point under the view position where it is.
  void zoomAt(const QPoint& position, double factor);
  /// Back to scale 1, keeping the scene point under the view position where it is.
  void resetScaleHere(const QPoint& position);
  /// Applies the look of the protection level.
  void updateBackground();

public slots:
  void on_originalSize_triggered();

protected:
  void contextMenuEvent(QContextMenuEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
  void zoomAroundCentre(double factor);
  void keepUnder(const QPoint& position, const QPointF& scenePoint);

  ModelPtr _scene;
  QPoint _menuPosition;
  Qt::MouseButtons _pressButtons = Qt::NoButton;
  QPoint _pressPosition;
};

} // namespace schematic
} // namespace sfc
} // namespace canvo

#endif
