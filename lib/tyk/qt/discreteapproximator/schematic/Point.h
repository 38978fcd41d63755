/*
 * Declares the interactive dot, which knows its curve point only by row number. The coordinates
 * stay in the point model, reached through the scene, so the scene has to renumber the dots
 * whenever rows are inserted or removed.
 */
#ifndef TYK_QT_DISCRETEAPPROXIMATOR_SCHEMATIC_POINT_H
#define TYK_QT_DISCRETEAPPROXIMATOR_SCHEMATIC_POINT_H

#include <QGraphicsItem>

namespace tyk {
namespace qt {
namespace discreteapproximator {
namespace schematic {

class Model;
class PosDisplay;

/// The dot of one curve point: blue, green when selected; dragged with the left button.
class Point : public QGraphicsItem {
public:
  Point(int row, Model* scene);

  QRectF boundingRect() const override;
  void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

  void setRow(int row);
  int row() const;
  void setSelected(bool selected);
  bool isSelected() const;
  const PosDisplay* posDisplay() const;

protected:
  void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
  void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
  void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;
  void hoverEnterEvent(QGraphicsSceneHoverEvent* event) override;
  void hoverLeaveEvent(QGraphicsSceneHoverEvent* event) override;

private:
  void showPosition();
  qreal restingZ() const;

  int _row;
  // Not owned; the dot uses it in its mouse and hover handlers, so it must outlive them.
  Model* _scene;
  bool _dragging = false;
  bool _selected = false;
  // A child item, deleted together with the dot.
  PosDisplay* _posDisplay;
};

} // namespace schematic
} // namespace discreteapproximator
} // namespace qt
} // namespace tyk

#endif
