#ifndef CANVO_SDF_SCHEMATIC_CONNECTORITEM_H
#define CANVO_SDF_SCHEMATIC_CONNECTORITEM_H

#include <QColor>
#include <QGraphicsItem>

#include "canvo/sdf/schematic/ModelItem.h"

namespace canvo {
namespace sdf {
namespace schematic {

class ActorItem;
class ValueItem;

/// The square of one port beside its block: starts a new net on a left press and shows by its
/// colour whether a net being drawn may end there.
class ConnectorItem : public QGraphicsItem, public ModelItem {
public:
  static const double length;
  static const QColor _idleColor;
  static const QColor _acceptColor;
  static const QColor _rejectColor;

  ConnectorItem(Model* scene, ModelItem* parent, ActorItem* actor, const model::ModelIndex& index);

  QRectF boundingRect() const override;
  void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
  void dataChanged(const QVariant& value, model::DataRole role) override;

  void setValueItem(ValueItem* item) { _valueItem = item; }
  ValueItem* valueItem() const { return _valueItem; }
  bool isValueItemVisible() const { return _hasValueItem; }
  void setSelected(bool selected);
  int channel() const;
  int side() const;
  double height() const { return _rect.height(); }
  /// Hands the port's scene position to the editing model, from which line geometry follows.
  void onMove();
  void setReject() { _accepting = false; }
  bool isHovered() const { return _hovered; }
  bool isAccepting() const { return _accepting; }
  /// The colour the square is filled with now.
  QColor fillColor() const;
  /// An input whose line comes from an output of another type: its values are converted, and the
  /// line draws a ring in conversionColor around the port.
  bool showsConversion() const;
  static const QColor conversionColor;
  ActorItem* actor() const { return _actor; }

protected:
  void hoverEnterEvent(QGraphicsSceneHoverEvent* event) override;
  void hoverLeaveEvent(QGraphicsSceneHoverEvent* event) override;
  void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
  void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;

private:
  ActorItem* _actor;
  ValueItem* _valueItem = nullptr;
  QRectF _rect;
  double _penWidth = 0.0;
  bool _hovered = false;
  bool _accepting = true;
  bool _hasValueItem;
  bool _selected = false;
};

} // namespace schematic
} // namespace sdf
} // namespace canvo

#endif
