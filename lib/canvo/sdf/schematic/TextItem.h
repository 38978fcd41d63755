#ifndef CANVO_SDF_SCHEMATIC_TEXTITEM_H
#define CANVO_SDF_SCHEMATIC_TEXTITEM_H

#include "canvo/graphics/LineEdit.h"
#include "canvo/routing/ShapeRef.h"
#include "canvo/sdf/schematic/ModelItem.h"

namespace canvo {
namespace sdf {
namespace schematic {

/// A comment of the diagram: framed, moved on the grid with the selection, edited in place after a
/// double click, and an obstacle for the lines.
class TextItem : public graphics::LineEdit, public ModelItem {
  Q_OBJECT
public:
  TextItem(Model* scene, ModelItem* parent, const model::ModelIndex& index, const QString& text);
  ~TextItem() override;

  void dataChanged(const QVariant& value, model::DataRole role) override;
  void performTemporaryMove(const QPointF& delta) override;
  void updateShape();
  bool isActive() const { return _active; }
  routing::ShapeRef* obstacle() const { return _obstacle; }

  void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

protected:
  bool acceptableValue() const override;
  void notifyValueRejected() const override;
  void setValue() override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event) override;
  void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
  void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
  void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;
  void contextMenuEvent(QGraphicsSceneContextMenuEvent* event) override;

private:
  routing::ShapeRef* _obstacle = nullptr;
  bool _active = false;
  bool _pressed = false;
  QPointF _pressPos;
  QPointF _pressScenePos;
};

} // namespace schematic
} // namespace sdf
} // namespace canvo

#endif
