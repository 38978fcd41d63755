/*
 * Draws the square of a port and turns pointer input on it into net drawing. A left press hands
 * the port's index to the scene, which starts the net drawer; hovering sets _accepting, and
 * fillColor turns that into the accepting or rejecting colour. Direction, channel, side, lines and
 * types are read from the editing model whenever they are needed, so no copy of them can go stale
 * here. Model changes come in through dataChanged, which passes them on to the block, the attached
 * lines and the value item.
 */
#include "canvo/sdf/schematic/ConnectorItem.h"

#include <QApplication>
#include <QGraphicsSceneMouseEvent>
#include <QPainter>

#include "canvo/sdf/model/actions/AddNet.h"
#include "canvo/sdf/schematic/ActorItem.h"
#include "canvo/sdf/schematic/LineItem.h"
#include "canvo/sdf/schematic/Model.h"
#include "canvo/sdf/schematic/NetItem.h"
#include "canvo/sdf/schematic/ValueItem.h"

namespace canvo {
namespace sdf {
namespace schematic {

using namespace canvo::sdf::model;

const double ConnectorItem::length = 11.0;
const QColor ConnectorItem::_idleColor(0, 147, 221);
const QColor ConnectorItem::_acceptColor(Qt::green);
const QColor ConnectorItem::_rejectColor(Qt::red);

// The square runs from -5 to 6 on both axes, so its centre is at 0.5 while onMove reports the
// item's origin at 0.
ConnectorItem::ConnectorItem(Model* scene, ModelItem* parent, ActorItem* actor, const ModelIndex& index)
    : QGraphicsItem(), ModelItem(scene, parent, index), _actor(actor), _rect(-5, -5, length, length),
      _hasValueItem(scene->data(index, ValueDisplayRole).toBool()) {
  setAcceptHoverEvents(true);
  setToolTip(scene->data(index, ToolTipRole).toString());
  setVisible(scene->data(index, ConnectorVisibleRole).toBool());
  setZValue(100);
  setCursor(Qt::ArrowCursor);
}

QRectF ConnectorItem::boundingRect() const {
  const double half = _penWidth / 2;
  return _rect.adjusted(-half, -half, half, half);
}

// Hovering wins over selection: a selected port under the pointer shows green or red, not the
// selection colour.
QColor ConnectorItem::fillColor() const {
  if (_hovered) {
    return _accepting ? _acceptColor : _rejectColor;
  }
  return _selected ? ModelItem::selectedColor : _idleColor;
}

const QColor ConnectorItem::conversionColor(230, 120, 0);

// Looks at the first line only, and an unknown type counts as no conversion. A "float" source on a
// "bool" input gives true; the same pair with an empty source type gives false.
bool ConnectorItem::showsConversion() const {
  if (_scene->data(_index, DirectionRole).toInt() != 0) {
    return false;
  }
  const ModelIndexList lines = _scene->data(_index, LinesRole).value<ModelIndexList>();
  if (lines.isEmpty()) {
    return false;
  }
  const ModelIndex source = _scene->data(lines.first(), LineStartRole).value<ModelIndex>();
  const QString from = _scene->data(source, TypeNameRole).toString();
  const QString to = _scene->data(_index, TypeNameRole).toString();
  return !from.isEmpty() && !to.isEmpty() && from != to;
}

void ConnectorItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
  painter->setPen(Qt::NoPen);
  painter->setBrush(fillColor());
  painter->drawRect(_rect);
}

void ConnectorItem::setSelected(bool selected) {
  _selected = selected;
  update();
}

int ConnectorItem::channel() const { return _scene->data(_index, ChannelRole).toInt(); }
int ConnectorItem::side() const { return _scene->data(_index, SideRole).toInt(); }

void ConnectorItem::onMove() { _scene->setData(_index, scenePos(), PositionRole); }

void ConnectorItem::hoverEnterEvent(QGraphicsSceneHoverEvent*) {
  if (QApplication::keyboardModifiers() & Qt::ShiftModifier) {
    return;
  }
  // An input takes one line: with a line count of 1 it shows red even when no net is being drawn.
  if (_scene->data(_index, DirectionRole).toInt() == 0 && _scene->data(_index, LineCountRole).toInt() > 0) {
    setReject();
  }
  NetItem* const drawer = _scene->netItem();
  if (drawer && drawer->started()) {
    const model::ModelPtr editor = _scene->model();
    // This check can only add a rejection. _accepting goes back to true when the pointer leaves or
    // the left button is pressed.
    if (!actions::AddNet::isCompatible(editor.get(), editor->item(drawer->startingConnector()),
                                       editor->item(_index))) {
      setReject();
    }
  }
  _hovered = true;
  update();
}

void ConnectorItem::hoverLeaveEvent(QGraphicsSceneHoverEvent*) {
  _hovered = false;
  _accepting = true;
  update();
}

void ConnectorItem::mousePressEvent(QGraphicsSceneMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    // The hover state is dropped before the net starts; the scene's update() in createNet then
    // repaints the square, so none is requested here.
    _hovered = false;
    _accepting = true;
    _scene->createNet(_index);
    // The port does not grab the mouse: while the net is drawn the drawer takes the presses, and a
    // grabbing port would get every later press of the scene.
    event->ignore();
    return;
  }
  event->ignore();
}

void ConnectorItem::mouseReleaseEvent(QGraphicsSceneMouseEvent*) {}

void ConnectorItem::dataChanged(const QVariant& value, DataRole role) {
  switch (role) {
  case ConnectorVisibleRole: {
    const QVariant visible = _scene->data(_index, ConnectorVisibleRole);
    setVisible(visible.toBool());
    _actor->dataChanged(visible, ConnectorVisibleRole);
    break;
  }
  case TranslateRole:
  case TypeNameRole:
    setToolTip(_scene->data(_index, ToolTipRole).toString());
    // A line's tool tip names the types at its ends, and its ring at the input whether it converts.
    for (const ModelIndex& line : _scene->data(_index, LinesRole).value<ModelIndexList>()) {
      if (auto* const item = dynamic_cast<LineItem*>(_scene->item(line))) {
        item->updateToolTip();
        item->update();
      }
    }
    break;
  case LineAttachedRole:
  case LineDetachedRole:
    // An input that gains or loses a line while the pointer rests on it drops its hover colour at
    // once, without waiting for the pointer to leave.
    if (_scene->data(_index, DirectionRole).toInt() == 0) {
      _hovered = false;
      update();
    }
    break;
  default:
    break;
  }
  // The value item gets every role, including those the switch does not handle, and after the port
  // has dealt with it.
  if (_valueItem) {
    _valueItem->dataChanged(value, role);
  }
}

} // namespace schematic
} // namespace sdf
} // namespace canvo
