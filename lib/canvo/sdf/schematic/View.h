#ifndef CANVO_SDF_SCHEMATIC_VIEW_H
#define CANVO_SDF_SCHEMATIC_VIEW_H

#include <QGraphicsView>
#include <QPoint>
#include <QPointer>
#include <QTransform>

#include "canvo/sdf/model/DataRole.h"

namespace canvo {
namespace sdf {
namespace schematic {

class Model;

/// Shows a diagram scene: zoom by wheel and commands, fitting, panning with the hand, the
/// magnifier's gestures, a background that tells the diagram's protection, and blocks dragged in
/// from the component library. Mouse input reaches the scene only while the diagram may be changed.
class View : public QGraphicsView {
  Q_OBJECT
public:
  View(Model* scene, QWidget* parent);
  ~View() override;

  void zoomIn();
  void zoomOut();
  void fit();
  void zoomAt(const QPoint& position, double factor);
  void zoomInAt(const QRect& rect);
  void resetScaleHere(const QPoint& position);
  void updateBackground();
  QPoint getDialogPosition(const model::ModelIndex& block) const;
  /// The block with its labels (its extended rectangle) in scene coordinates; empty for an index
  /// without a block item.
  QRectF blockArea(const model::ModelIndex& block) const;
  bool isPanning() const { return _panning; }

public slots:
  void on_model_resetScale(const QPointF& point);
  void on_model_fit();

protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dragLeaveEvent(QDragLeaveEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

private:
  /// Moves the view so that the scene point lies under the viewport position.
  void keepUnder(const QPoint& position, const QPointF& scenePoint);
  /// Protected and not unlocked: presses, releases, double clicks and drops stay away.
  bool isLocked() const;

  /// Guarded: the program tab holds the scene and may let it go first.
  QPointer<Model> _scene;
  Qt::MouseButtons _pressedButtons;
  QPoint _pressPosition;
  QTransform _pressTransform;
  QPointF _pressCentre;
  bool _panning = false;
  bool _shown = false;
  bool _dragAccepted = false;
};

} // namespace schematic
} // namespace sdf
} // namespace canvo

#endif
