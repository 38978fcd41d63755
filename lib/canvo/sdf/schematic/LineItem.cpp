/*
 * Keeps a connection on screen in step with the router. A geometry change from the editing model
 * becomes the two ends of a router connector, made on first use; once the router has a route it
 * calls rerouteCb, and updatePolygon copies the route into the polygon that is drawn and
 * hit-tested. Selecting a line changes its colour and its height in the stack. The connector
 * belongs to the router but points back to the line, so the destructor gives it up.
 */
#include "canvo/sdf/schematic/LineItem.h"

#include <QGraphicsSceneContextMenuEvent>
#include <QGraphicsSceneMouseEvent>
#include <QMenu>
#include <QPainter>
#include <QPen>

#include "canvo/Actions.h"
#include "canvo/sdf/schematic/ConnectorItem.h"
#include "canvo/sdf/schematic/Model.h"

namespace canvo {
namespace sdf {
namespace schematic {

using namespace canvo::sdf::model;

namespace {

// The width of 3.0 also counts for the rubber band, since collidesWithPath builds its stroke from
// the pen's width.
QPen linePen(const QColor& color) {
  return QPen(QBrush(color, Qt::SolidPattern), 3.0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
}

} // namespace

QPointF point2QPoint(const routing::Point& point) { return QPointF(point.x, point.y); }

// With an epsilon of 10.0 a click is tested against a stroke 2 * 10 - 1 = 19 wide, so it counts up
// to about 9.5 beside the line.
LineItem::LineItem(Model* scene, ModelItem* parent, const ModelIndex& index)
    : GraphicsLineItem(10.0), ModelItem(scene, parent, index) {
  ModelItem::setShadow(this, Actions::singleton()->showShadowAction.isChecked());
  setPen(linePen(QColor(2, 15, 128, 127)));
  setFlag(QGraphicsItem::ItemIsSelectable);
  setZValue(lineItemZValue);
  updateToolTip();
}

LineItem::~LineItem() {
  // The connector holds this line as its callback context, so it must not outlive it: a later
  // transaction would call into a deleted item.
  if (_connector && _scene && _scene->router()) {
    _scene->router()->deleteConnector(_connector);
    _connector = nullptr;
  }
}

void LineItem::dataChanged(const QVariant& value, DataRole role) {
  if (role == LineGeometryRole) {
    setLine(value.toLineF(), true);
  } else if (role == EdgeChangedRole) {
    updateToolTip();
  }
}

void LineItem::updateToolTip() { setToolTip(_scene->data(_index, ToolTipRole).toString()); }

void LineItem::setLine(const QLineF& line, bool routed) {
  if (!routed) {
    GraphicsLineItem::setLine(line);
    return;
  }
  // The route leaves its start to the right and enters its end from the left, so an end lying left
  // of the start makes the line turn back.
  const routing::ConnEnd source(routing::Point(line.p1().x(), line.p1().y()), routing::ConnDirRight);
  const routing::ConnEnd target(routing::Point(line.p2().x(), line.p2().y()), routing::ConnDirLeft);
  // An existing connector only gets new ends and keeps its routing type and callback. The polygon
  // stays as it was until the router's next transaction.
  if (_connector) {
    _connector->setEndpoints(source, target);
    return;
  }
  _connector = _scene->router()->addConnector(source, target, 0);
  _connector->setRoutingType(routing::ConnType_Orthogonal);
  _connector->setHateCrossings(true);
  _connector->setCallback(&LineItem::rerouteCb, this);
}

void LineItem::updatePolygon() {
  if (!_connector) {
    return;
  }
  QPolygonF points;
  for (const routing::Point& point : _connector->displayRoute().ps) {
    points << point2QPoint(point);
  }
  setPolygon(points);
}

void LineItem::rerouteCb(void* context) { static_cast<LineItem*>(context)->updatePolygon(); }

void LineItem::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) {
  GraphicsLineItem::paint(painter, option, widget);
  const auto* const end =
      dynamic_cast<const ConnectorItem*>(_scene->item(_scene->data(_index, LineEndRole).value<ModelIndex>()));
  if (!end || !end->isVisible() || !end->showsConversion()) {
    return;
  }
  // Two pixels clear of the square and three wide: within the reach the line's bounds keep around
  // its end.
  painter->setPen(QPen(ConnectorItem::conversionColor, 3.0, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
  painter->setBrush(Qt::NoBrush);
  // The pen's outer edge lies 2 + 1.5 = 3.5 outside the square. For a line ending at the port's
  // origin that is at most 6 + 3.5 = 9.5 away, within the margin of 10.
  painter->drawRect(mapRectFromScene(end->sceneBoundingRect()).adjusted(-2, -2, 2, 2));
}

void LineItem::mousePressEvent(QGraphicsSceneMouseEvent* event) {
  // Selection is the scene's; the line keeps every press it gets.
  event->accept();
}

void LineItem::mouseReleaseEvent(QGraphicsSceneMouseEvent* event) {
  // The default release would select the line and nothing else, undoing the scene's choice.
  event->accept();
}

void LineItem::contextMenuEvent(QGraphicsSceneContextMenuEvent* event) {
  QMenu menu;
  menu.addAction(&Actions::singleton()->removeAction);
  // Accepting tells the scene, which looks at the event after passing it on, not to open its own
  // menu.
  event->accept();
  menu.exec(event->screenPos());
}

QVariant LineItem::itemChange(GraphicsItemChange change, const QVariant& value) {
  // This notice comes before the selection changes, so the new state has to be taken from value;
  // isSelected() would still give the old one.
  if (change == QGraphicsItem::ItemSelectedChange) {
    const bool selected = value.toBool();
    setPen(linePen(selected ? ModelItem::selectedColor : QColor(2, 15, 128, 127)));
    setZValue(selected ? lineItemSelectedZValue : lineItemZValue);
  }
  return GraphicsLineItem::itemChange(change, value);
}

} // namespace schematic
} // namespace sdf
} // namespace canvo
