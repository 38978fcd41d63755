#ifndef CANVO_SFC_SCHEMATIC_TRANSITIONITEM_H
#define CANVO_SFC_SCHEMATIC_TRANSITIONITEM_H

#include <QLineF>
#include <QPointer>

#include "canvo/sfc/schematic/ModelItem.h"

namespace canvo {
namespace sfc {
namespace schematic {

class TransitionItemEditor;

/// A transition: its connecting line, its bar and its condition editor.
class TransitionItem : public ModelItem {
  Q_OBJECT
public:
  TransitionItem(Model* scene, const sfc::model::ModelIndex& index);
  ~TransitionItem() override;

  void updateLayout() override;
  /// Gives the condition the room up to the next item of its row, as the row stands now.
  void fitCondition();
  void dataChanged(const QVariant& value, int role) override;
  void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
  QRectF boundingRect() const override;
  QPainterPath shape() const override;

  TransitionItemEditor* editor() const;
  QLineF line() const { return QLineF(_x1, _y1, _x2, _y2); }

protected:
  void mousePressEvent(QGraphicsSceneMouseEvent* event) override;

private:
  /// The room of the condition's text to the right of its line, up to the next item of its row.
  double conditionRoom() const;
  double editorWidth(double room) const;
  void setConditionColour(bool valid);

  double _x1, _y1, _x2, _y2;
  QPointer<TransitionItemEditor> _editor;
};

} // namespace schematic
} // namespace sfc
} // namespace canvo

#endif
