#ifndef TYK_QT_DISCRETEAPPROXIMATOR_SCHEMATIC_VIEW_H
#define TYK_QT_DISCRETEAPPROXIMATOR_SCHEMATIC_VIEW_H

#include <QGraphicsView>

namespace tyk {
namespace qt {
namespace discreteapproximator {
namespace schematic {

class Model;

/// The graphics tab of the curve editor; its size is the scene's size.
class View : public QGraphicsView {
  Q_OBJECT
public:
  View(Model* scene, QWidget* parent = nullptr);

protected:
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

private slots:
  void on_insertPoint();

private:
  Model* _scene;
  QPointF _pressScenePos;
};

} // namespace schematic
} // namespace discreteapproximator
} // namespace qt
} // namespace tyk

#endif
