/*
 * Declares the item that shows a block: a QGraphicsObject, so it can emit signals, and a
 * ModelItem, so the scene can address it by model index. The scene constructs it under a
 * container, adds it to itself and then feeds it the position through dataChanged, which is also
 * where later model changes arrive. A drag of the selection comes in as startTemporaryMove, then
 * performTemporaryMove as often as needed, then finishTemporaryMove.
 */
#ifndef CANVO_SDF_SCHEMATIC_ACTORITEM_H
#define CANVO_SDF_SCHEMATIC_ACTORITEM_H

#include <QGraphicsObject>
#include <QList>
#include <QPixmap>
#include <QPointer>
#include <QRectF>
#include <QSize>

#include "canvo/routing/ShapeRef.h"
#include "canvo/sdf/schematic/ModelItem.h"

class QGraphicsTextItem;

namespace canvo {
namespace sdf {
namespace schematic {

class ConnectorItem;
class LineItem;
class NameItem;
class ValueItem;
class WidgetProxy;

/// One function block of the diagram: its body (pixmap or embedded plug-in widget), grip and
/// selection bars, ports, name and device labels and value labels, laid out on the grid and
/// registered as a routing obstacle; its gestures move, resize, open the dialog and start nets.
class ActorItem : public QGraphicsObject, public ModelItem {
  Q_OBJECT
public:
  // Plain pointers without ownership: dropping an entry deletes neither the line nor the port nor
  // the other end.
  struct IncidentLine {
    LineItem* line;
    ConnectorItem* port;
    QGraphicsItem* otherEnd;
  };
  static const double resizeGripSize;

  ActorItem(Model* scene, ModelItem* parent, const model::ModelIndex& index);
  ~ActorItem() override;

  void init();
  void addConnector(ConnectorItem* port, ValueItem* label);
  void removeConnector(ConnectorItem* port);
  // When the display mode changes, the scene may first pass false and then the value that the
  // editing model gives for the new mode.
  void setShowValues(bool show);
  QList<ValueItem*> valueItems() const;
  void setValueItemsBasePos(const QPointF& position);

  void layout();
  void updateShape();
  QRectF boundingRect() const override;
  QRectF extendedBoundingRect() const;
  QRectF clientRect() const { return _clientRect; }
  QRectF gripRect() const { return _gripRect; }
  QRectF selRect() const { return _selRect; }
  // Keep i within 0 to 7: _grips has eight entries and the index is not checked.
  QRectF resizeGrip(int i) const { return _grips[i]; }
  // Turns false by itself once the widget is deleted, because QPointer clears itself.
  bool displayWidget() const { return !_displayWidget.isNull(); }
  WidgetProxy* proxy() const { return _proxy; }
  QPointF nameItemPosition() const;
  QPointF deviceNameItemPosition() const;
  NameItem* nameItem() const { return _nameItem; }
  QGraphicsTextItem* deviceNameItem() const { return _deviceNameItem; }
  QList<ConnectorItem*> ports(int side) const;
  routing::ShapeRef* obstacle() const { return _obstacle; }
  int currentAction() const { return _currentAction; }
  Qt::Orientations resizability() const { return _resizability; }

  // A single active block in the selection makes the scene's removeSelection give up before it
  // removes anything.
  bool isActive() const;
  void updateResizeability();
  void clearCurrentAction();
  void updateCurrentAction(const QPointF& pos, Qt::KeyboardModifiers modifiers);

  // The role may concern a port and not the block itself: a port passes ConnectorVisibleRole on to
  // here when its visibility changes.
  void dataChanged(const QVariant& value, model::DataRole role) override;
  void startTemporaryMove() override;
  // The scene passes a delta that it has already put on the grid, and skips the call while both
  // components are below one grid step.
  void performTemporaryMove(const QPointF& delta) override;
  void finishTemporaryMove() override;

  void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

signals:
  void leftMouseButtonToggled(bool pressed);
  void layoutChanged();

public slots:
  void on_showNameItem_triggered(bool checked);
  void on_propertiesAction_triggered();

protected:
  bool sceneEventFilter(QGraphicsItem* watched, QEvent* event) override;
  void contextMenuEvent(QGraphicsSceneContextMenuEvent* event) override;
  void hoverEnterEvent(QGraphicsSceneHoverEvent* event) override;
  void hoverMoveEvent(QGraphicsSceneHoverEvent* event) override;
  void hoverLeaveEvent(QGraphicsSceneHoverEvent* event) override;
  void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
  void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
  void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;
  void mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event) override;
  QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;

private:
  void setAction(int action, Qt::CursorShape cursor);
  bool verticalGripsShown() const;
  int sideIndex(int side) const;

  routing::ShapeRef* _obstacle = nullptr;
  int _currentAction = 0;
  QRectF _boundingRect;
  QRectF _clientRect;
  QRectF _gripRect;
  QRectF _selRect;
  QRectF _grips[8];
  QPointF _pressPos;
  QRectF _pressSceneRect;
  QSize _pressWidgetSize;
  QPointF _pressScenePos;
  QPixmap _pixmap;
  /// Guarded: the plug-in side may delete its widget before the block item goes.
  QPointer<QWidget> _displayWidget;
  // Unlike _displayWidget this is a plain pointer, so it does not become null when the proxy is
  // deleted.
  WidgetProxy* _proxy = nullptr;
  QList<ConnectorItem*> _ports[4];
  ModelItem* _portContainer = nullptr;
  QList<ValueItem*> _valueItems[4];
  NameItem* _nameItem = nullptr;
  QGraphicsTextItem* _deviceNameItem = nullptr;
  bool _doubleClicked = false;
  Qt::Orientations _resizability;
  QList<IncidentLine> _incidentLines;
};

} // namespace schematic
} // namespace sdf
} // namespace canvo

#endif
