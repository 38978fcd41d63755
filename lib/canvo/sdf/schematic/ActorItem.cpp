/*
 * Draws a block of the diagram, either as a pixmap or as an embedded widget, and turns mouse input
 * into moves and resizes. The constructor builds labels and ports, but geometry waits until the
 * block joins a scene, when itemChange() calls layout(). From then on layout() derives the
 * rectangles, grips, port places and router obstacle. Hovering or pressing picks a current action
 * number, dragging changes the view for the time being, and the release passes the result to the
 * schematic model. Changes of model data arrive through dataChanged(), which updates the matching
 * part of the view.
 */
#include "canvo/sdf/schematic/ActorItem.h"

#include <cmath>

#include <QCursor>
#include <QGraphicsScene>
#include <QGraphicsSceneContextMenuEvent>
#include <QGraphicsSceneHoverEvent>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsTextItem>
#include <QMenu>
#include <QPainter>
#include <QWidget>

#include "canvo/Actions.h"
#include "canvo/Grid.h"
#include "canvo/HelpSystem.h"
#include "canvo/sdf/model/ActorItem.h"
#include "canvo/sdf/model/Model.h"
#include "canvo/sdf/model/actions/SetData.h"
#include "canvo/sdf/schematic/ConnectorItem.h"
#include "canvo/sdf/schematic/LineItem.h"
#include "canvo/sdf/schematic/Model.h"
#include "canvo/sdf/schematic/NameItem.h"
#include "canvo/sdf/schematic/ValueItem.h"
#include "canvo/sdf/schematic/WidgetProxy.h"

namespace canvo {
namespace sdf {
namespace schematic {

using namespace canvo::sdf::model;

const double ActorItem::resizeGripSize = 6.0;

namespace {
const int sides[4] = {1, 2, 4, 8};
}

ActorItem::ActorItem(Model* scene, ModelItem* parent, const ModelIndex& index)
    : QGraphicsObject(), ModelItem(scene, parent, index) {
  for (QRectF& grip : _grips) {
    grip = QRectF(0, 0, resizeGripSize, resizeGripSize);
  }
  // Ports get this container as their model parent, while the block itself is their graphics
  // parent. It must exist before init(), and startTemporaryMove() recognises the block's own ports
  // by it.
  _portContainer = new ModelItem(scene, this, ModelIndex::null);
  ModelItem::setShadow(this, Actions::singleton()->showShadowAction.isChecked());
  clearCurrentAction();
  init();
  setZValue(actorItemZValue);
}

ActorItem::~ActorItem() {
  if (_obstacle && _scene && _scene->router()) {
    _scene->router()->deleteShape(_obstacle);
    _obstacle = nullptr;
  }
  // A proxy deletes the widget it still holds, so the widget is detached first and deleted once,
  // here. A widget that sits in no proxy is deleted in the other branch.
  if (_proxy && _proxy->widget()) {
    QWidget* const embedded = _proxy->widget();
    _proxy->setWidget(nullptr);
    delete embedded;
  } else if (_displayWidget) {
    delete _displayWidget.data();
  }
  // Value labels are separate scene items, not children of the block, so they would outlive it
  // without this.
  for (QList<ValueItem*>& labels : _valueItems) {
    qDeleteAll(labels);
    labels.clear();
  }
}

// Turns the side flag of a port into an index for _ports and _valueItems; layout() puts index 0 at
// the left edge and index 1 at the right one. A value other than 1, 2, 4 or 8 gives -1, which
// callers have to check before indexing.
int ActorItem::sideIndex(int side) const {
  switch (side) {
  case 1:
    return 0;
  case 2:
    return 1;
  case 4:
    return 2;
  case 8:
    return 3;
  default:
    return -1;
  }
}

void ActorItem::init() {
  _pixmap = _scene->data(_index, PixmapRole).value<QPixmap>();
  _nameItem = new NameItem(_scene, this);
  if (!_scene->data(_index, NameEditableRole).toBool()) {
    _nameItem->setTextInteractionFlags(_nameItem->textInteractionFlags() & ~Qt::TextEditorInteraction);
  }
  _nameItem->setVisible(_scene->data(_index, NameDisplayRole).toBool());
  // The block's GUI plug-in may draw the block's body itself; otherwise the pixmap stands for it.
  if (_scene->model()) {
    if (auto* const block =
            dynamic_cast<canvo::sdf::model::ActorItem*>(_scene->model()->item(_index).get())) {
      _displayWidget = block->widget("schematic", true);
    }
  }
  if (_displayWidget) {
    _proxy = new WidgetProxy(this);
    _proxy->setWidget(_displayWidget);
    const QSize size = _scene->data(_index, SizeRole).toSize();
    // A block without a valid stored size starts at the size its widget asks for.
    _proxy->setFixedSize(size.isValid() ? size : _displayWidget->sizeHint());
    updateResizeability();
  }
  for (const ModelIndex& connector : _scene->data(_index, ChildIndexesRole).value<ModelIndexList>()) {
    if (_scene->data(connector, ItemTypeRole).toInt() != ConnectorType) {
      continue;
    }
    auto* const port = new ConnectorItem(_scene, _portContainer, this, connector);
    ValueItem* const label = port->isValueItemVisible() ? new ValueItem(_scene, _index, connector) : nullptr;
    addConnector(port, label);
  }
  setAcceptHoverEvents(true);
  setFlag(QGraphicsItem::ItemIsSelectable);
  dataChanged(_scene->data(_index, DeviceNameRole), DeviceNameRole);
  setToolTip(_scene->data(_index, ToolTipRole).toString());
  // No scene holds the block yet when the constructor runs this, so layout() returns at once and
  // the real pass follows from itemChange().
  layout();
}

// Files port and label under the port's side. A port whose side has no index still becomes a child
// of the block but is in no list, so layout() does not place it. The label goes into the scene
// here only if the block is already in one; otherwise layout() adds it.
void ActorItem::addConnector(ConnectorItem* port, ValueItem* label) {
  const int i = sideIndex(port->side());
  if (i >= 0) {
    _ports[i].append(port);
    if (label) {
      _valueItems[i].append(label);
    }
  }
  port->setValueItem(label);
  port->setParentItem(this);
  if (label && scene()) {
    scene()->addItem(label);
  }
}

void ActorItem::removeConnector(ConnectorItem* port) {
  for (QList<ConnectorItem*>& list : _ports) {
    if (list.removeOne(port)) {
      return;
    }
  }
}

QList<ConnectorItem*> ActorItem::ports(int side) const {
  const int i = sideIndex(side);
  return i >= 0 ? _ports[i] : QList<ConnectorItem*>();
}

QList<ValueItem*> ActorItem::valueItems() const {
  QList<ValueItem*> all;
  for (const QList<ValueItem*>& labels : _valueItems) {
    all << labels;
  }
  return all;
}

void ActorItem::setShowValues(bool show) {
  for (ValueItem* const label : valueItems()) {
    label->setVisible(show);
  }
}

void ActorItem::setValueItemsBasePos(const QPointF& position) {
  for (ValueItem* const label : valueItems()) {
    label->setActorPos(position);
  }
}

// Recomputes the block's geometry around its origin, from the inside out: body, bars, ports,
// margin, grips, then the name labels and the obstacle. Later steps build on the rectangle that
// earlier ones have widened, so the order matters.
void ActorItem::layout() {
  if (!scene()) {
    return;
  }
  const double g = _scene->data(GridSizeRole).toDouble();
  // Qt needs this call before the value returned by boundingRect() changes, or its scene index
  // goes stale.
  prepareGeometryChange();
  // Value labels are separate scene items: they join the scene with their block.
  for (ValueItem* const label : valueItems()) {
    if (!label->scene()) {
      scene()->addItem(label);
    }
  }
  if (_proxy && _displayWidget) {
    const QSizeF size = _proxy->size();
    const QSize half(qRound(size.width() / 2.0), qRound(size.height() / 2.0));
    _proxy->setPos(-half.width(), -half.height());
    _clientRect = _proxy->rect();
  } else {
    _clientRect = _pixmap.isNull() ? QRectF(0, 0, 25, 25) : QRectF(_pixmap.rect());
  }
  _clientRect.moveCenter(QPointF(0, 0));
  _gripRect = QRectF(_clientRect.left(), _clientRect.top() - 7, _clientRect.width(), 7);
  _selRect = QRectF(_clientRect.left(), _clientRect.bottom(), _clientRect.width(), 2);
  _boundingRect = _clientRect.united(_gripRect).united(_selRect);

  const Actions* const actions = Actions::singleton();
  QList<ConnectorItem*> shown[2];
  for (int s = 0; s < 2; ++s) {
    for (ConnectorItem* const port : _ports[s]) {
      const bool visible = _scene->data(port->index(), ConnectorVisibleRole).toBool();
      port->setVisible(visible);
      if (visible) {
        shown[s] << port;
      }
    }
  }
  setShowValues(actions->showDataAction.isChecked() || actions->showToolTipsAction.isChecked() ||
                _scene->model()->showValues());
  for (int s = 0; s < 2; ++s) {
    const int n = shown[s].size();
    // Spaces the visible ports two grid steps apart and centres them on the block's middle. Three
    // ports start at -2g and sit at -2g, 0 and 2g; four start at -4g, are shifted by g and sit at
    // -3g, -g, g and 3g. The integer division n / 2 has to drop the half for odd counts.
    double y0 = -2.0 * (n / 2) * g;
    if (n % 2 == 0) {
      y0 += g;
    }
    for (int i = 0; i < n; ++i) {
      const double y = onGrid(0, y0 + 2 * i * g, g).y();
      const double x = s == 0 ? _clientRect.left() - 6 : _clientRect.right() + 5;
      shown[s][i]->setPos(x, y);
    }
    for (ValueItem* const label : _valueItems[s]) {
      label->align(n);
    }
    if (n > 0) {
      if (s == 0) {
        _boundingRect.setLeft(_boundingRect.left() - 11);
      } else {
        _boundingRect.setRight(_boundingRect.right() + 11);
      }
      _boundingRect.setTop(qMin(_boundingRect.top(), shown[s].first()->y() - 5));
      _boundingRect.setBottom(qMax(_boundingRect.bottom(), shown[s].last()->y() + 6));
    }
  }
  for (int s = 2; s < 4; ++s) {
    for (ValueItem* const label : _valueItems[s]) {
      label->align(_ports[s].size());
    }
  }
  // A margin of 8 on all sides makes room for the grips outside the body; updateShape() takes it
  // off again.
  _boundingRect.adjust(-8, -8, 8, 8);
  if (_resizability) {
    const QRectF& b = _boundingRect;
    // Grips 0 to 2 lie along the top, 3 and 4 at the left and right, 5 to 7 along the bottom. The
    // -3 centres a grip of size 6 on an axis through the origin.
    _grips[0].moveTopLeft(b.topLeft());
    _grips[1].moveTopLeft(QPointF(-3, b.top()));
    _grips[2].moveTopLeft(QPointF(b.right() - 6, b.top()));
    _grips[3].moveTopLeft(QPointF(b.left(), -3));
    _grips[4].moveTopLeft(QPointF(b.right() - 6, -3));
    _grips[5].moveTopLeft(QPointF(b.left(), b.bottom() - 6));
    _grips[6].moveTopLeft(QPointF(-3, b.bottom() - 6));
    _grips[7].moveTopLeft(QPointF(b.right() - 6, b.bottom() - 6));
  }
  _nameItem->setPos(nameItemPosition());
  if (_deviceNameItem) {
    _deviceNameItem->setPos(deviceNameItemPosition());
  }
  updateShape();
  update();
  emit layoutChanged();
}

// Keeps the router's obstacle in step with the block, in scene coordinates and without the margin
// of layout(). A 25 x 25 body without visible ports, placed at (100, 50), has a bounding rectangle
// from (-20.5, -27.5) to (20.5, 22.5), which gives corners at (87.5, 30.5) and (112.5, 64.5), bars
// included. The first call adds the shape, later ones move it. Temporary blocks get no obstacle.
void ActorItem::updateShape() {
  if (_scene->data(_index, TemporaryRole).toBool() || !_scene->router()) {
    return;
  }
  const QPointF p = pos();
  const routing::Rectangle rect(
      routing::Point(p.x() + _boundingRect.left() + 8, p.y() + _boundingRect.top() + 8),
      routing::Point(p.x() + _boundingRect.right() - 8, p.y() + _boundingRect.bottom() - 8));
  if (!_obstacle) {
    _obstacle = _scene->router()->addShape(rect, 0);
  } else {
    _scene->router()->moveShape(_obstacle, rect, false);
  }
}

QRectF ActorItem::boundingRect() const { return _boundingRect; }

QRectF ActorItem::extendedBoundingRect() const {
  QRectF r = _boundingRect;
  r.setBottom(r.bottom() + _nameItem->boundingRect().height() + 2);
  if (_deviceNameItem) {
    r.setTop(r.top() - _deviceNameItem->boundingRect().height() - 2);
  }
  return r;
}

bool ActorItem::verticalGripsShown() const {
  return (_resizability & Qt::Vertical) && isSelected() && _scene->numItemsSelected() >= 1;
}

// Without vertical grips the label moves up by the margin of 8 that layout() added; with them it
// goes below the bounding rectangle, clear of the bottom grips.
QPointF ActorItem::nameItemPosition() const {
  return _boundingRect.bottomLeft() + (verticalGripsShown() ? QPointF(4, 1) : QPointF(4, -8));
}

QPointF ActorItem::deviceNameItemPosition() const {
  const double h = _deviceNameItem ? _deviceNameItem->boundingRect().height() : 0.0;
  return _boundingRect.topLeft() + (verticalGripsShown() ? QPointF(4, -h - 1) : QPointF(4, 9 - h));
}

bool ActorItem::isActive() const {
  return (_displayWidget && _displayWidget->hasFocus()) || (_proxy && _proxy->hasFocus());
}

// An axis can be resized unless the widget's size policy is Fixed there. A block drawn as a pixmap
// has no widget and cannot be resized at all.
void ActorItem::updateResizeability() {
  _resizability = Qt::Orientations();
  if (!_displayWidget) {
    return;
  }
  if (_displayWidget->sizePolicy().horizontalPolicy() != QSizePolicy::Fixed) {
    _resizability |= Qt::Horizontal;
  }
  if (_displayWidget->sizePolicy().verticalPolicy() != QSizePolicy::Fixed) {
    _resizability |= Qt::Vertical;
  }
}

void ActorItem::setAction(int action, Qt::CursorShape cursor) {
  _currentAction = action;
  setCursor(cursor);
}

void ActorItem::clearCurrentAction() { setAction(0, Qt::ArrowCursor); }

// Chooses the action for a pointer position in item coordinates: 0 is none, 1 is move, 2 to 9 are
// resizes. The bar on top works on unselected blocks too, while resizing needs the block to be the
// sole selected item.
void ActorItem::updateCurrentAction(const QPointF& pos, Qt::KeyboardModifiers modifiers) {
  clearCurrentAction();
  if (_gripRect.contains(pos)) {
    // With Control held the bar gives no action, so mousePressEvent() ignores the press and leaves
    // it to others.
    if (!(modifiers & Qt::ControlModifier)) {
      setAction(1, Qt::OpenHandCursor);
    }
    return;
  }
  if (!isSelected() || _scene->numItemsSelected() != 1) {
    return;
  }
  // A port takes the press where a resize edge lies over it (a Constant's output): a press there
  // starts a net, as on a block that is not selected.
  const QPointF scenePos = mapToScene(pos);
  for (int i = 0; i < _portContainer->numChildren(); ++i) {
    const auto* const port = dynamic_cast<const ConnectorItem*>(_portContainer->child(i));
    if (port && port->isVisible() && port->sceneBoundingRect().contains(scenePos)) {
      return;
    }
  }
  struct Candidate {
    int grip;
    int action;
    Qt::CursorShape cursor;
  };
  QList<Candidate> candidates;
  // The action number is the grip index plus 2, so the left grip 3 gives action 5;
  // mouseMoveEvent() relies on this numbering. Corner grips are offered only if both axes can
  // change.
  if (_resizability & Qt::Horizontal) {
    candidates << Candidate{3, 5, Qt::SizeHorCursor} << Candidate{4, 6, Qt::SizeHorCursor};
    if (_resizability & Qt::Vertical) {
      candidates << Candidate{0, 2, Qt::SizeFDiagCursor} << Candidate{7, 9, Qt::SizeFDiagCursor}
                 << Candidate{2, 4, Qt::SizeBDiagCursor} << Candidate{5, 7, Qt::SizeBDiagCursor};
    }
  }
  if (_resizability & Qt::Vertical) {
    candidates << Candidate{1, 3, Qt::SizeVerCursor} << Candidate{6, 8, Qt::SizeVerCursor};
  }
  for (const Candidate& candidate : candidates) {
    if (_grips[candidate.grip].contains(pos)) {
      setAction(candidate.action, candidate.cursor);
      return;
    }
  }
}

void ActorItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
  const bool selected = isSelected();
  const QColor fill = selected ? selectedColor : deselectedColor;
  const QColor dark = selected ? selectedColorDark : deselectedColorDark;
  if (!_displayWidget && !_pixmap.isNull()) {
    painter->drawPixmap(_clientRect.topLeft(), _pixmap);
  }
  painter->setPen(Qt::NoPen);
  painter->setBrush(QBrush(fill, Qt::SolidPattern));
  painter->drawRect(_gripRect);
  painter->drawRect(_selRect);
  if (selected && _scene->numItemsSelected() == 1) {
    painter->setBrush(QBrush(Qt::black, Qt::SolidPattern));
    if (_resizability & Qt::Horizontal) {
      painter->drawRect(_grips[3]);
      painter->drawRect(_grips[4]);
    }
    if ((_resizability & Qt::Horizontal) && (_resizability & Qt::Vertical)) {
      for (int i : {0, 2, 5, 7}) {
        painter->drawRect(_grips[i]);
      }
    }
    if (_resizability & Qt::Vertical) {
      painter->drawRect(_grips[1]);
      painter->drawRect(_grips[6]);
    }
  }
  painter->setPen(dark);
  const QRectF& grip = _gripRect;
  painter->drawLine(int(grip.left() + 1), int(grip.top() + 1), int(grip.right() - 2), int(grip.top() + 1));
  painter->drawLine(int(grip.left() + 1), int(grip.top() + 3), int(grip.right() - 2), int(grip.top() + 3));
  // Label places depend on the selection, which can change without a layout() pass, so painting
  // corrects them.
  if (_nameItem->pos() != nameItemPosition()) {
    _nameItem->setPos(nameItemPosition());
  }
  if (_deviceNameItem && _deviceNameItem->pos() != deviceNameItemPosition()) {
    _deviceNameItem->setPos(deviceNameItemPosition());
  }
}

bool ActorItem::eventFilter(QObject*, QEvent*) { return false; }
bool ActorItem::sceneEventFilter(QGraphicsItem*, QEvent*) { return false; }

void ActorItem::contextMenuEvent(QGraphicsSceneContextMenuEvent* event) {
  Actions* const actions = Actions::singleton();
  QMenu menu;
  menu.addAction(&actions->cutAction);
  menu.addAction(&actions->copyAction);
  menu.addAction(&actions->removeAction);
  menu.addSeparator();
  QAction* const showName = menu.addAction(tr("Display &name"));
  showName->setCheckable(true);
  showName->setChecked(_scene->data(_index, NameDisplayRole).toBool());
  showName->setEnabled(!_scene->isLocked());
  connect(showName, &QAction::triggered, this, &ActorItem::on_showNameItem_triggered);
  menu.addSeparator();
  if (HelpSystem* const help = HelpSystem::singleton()) {
    if (QAction* const action = help->helpAction(_scene->data(_index, HelpContextRole).toString())) {
      menu.addAction(action);
    }
  }
  // Every block has a dialog: its plug-in's own, or the table of its inputs, outputs and state.
  menu.addSeparator();
  QAction* const properties =
      menu.addAction(QIcon(QStringLiteral(":/canvo_lib/icons/properties16.png")), tr("&Properties..."));
  connect(properties, &QAction::triggered, this, &ActorItem::on_propertiesAction_triggered);
  event->accept();
  menu.exec(event->screenPos());
}

void ActorItem::on_showNameItem_triggered(bool checked) {
  if (_scene->isLocked()) {
    return;
  }
  // The label is not touched here: the flag is written as an undoable action, and dataChanged()
  // shows or hides the label for that role.
  const model::ModelPtr editor = _scene->model();
  editor->pushUndoAction(new actions::SetData(editor.get(), editor->item(_index), checked, NameDisplayRole,
                                              checked ? tr("Show name") : tr("Hide name")));
}

void ActorItem::on_propertiesAction_triggered() { _scene->actorItemDoubleClickCallback(_index, QPoint()); }

void ActorItem::hoverEnterEvent(QGraphicsSceneHoverEvent* event) {
  updateCurrentAction(event->pos(), event->modifiers());
}
void ActorItem::hoverMoveEvent(QGraphicsSceneHoverEvent* event) {
  updateCurrentAction(event->pos(), event->modifiers());
}
void ActorItem::hoverLeaveEvent(QGraphicsSceneHoverEvent*) { clearCurrentAction(); }

void ActorItem::mousePressEvent(QGraphicsSceneMouseEvent* event) {
  _incidentLines.clear();
  if (event->button() == Qt::LeftButton) {
    // What the press does is decided where it lands: the last hover seen by the block may lie on
    // a resize edge that the pointer left in one quick move onto a port, whose hover the port took.
    updateCurrentAction(event->pos(), event->modifiers());
    if (_currentAction == 0) {
      event->ignore();
      return;
    }
    if (_currentAction == 1) {
      setCursor(Qt::ClosedHandCursor);
    }
    // Resizing measures against the state at the press and not from step to step, so that rounding
    // does not add up over a long drag.
    _pressPos = event->pos();
    if (_displayWidget) {
      _pressWidgetSize = _displayWidget->size();
    }
    _pressScenePos = event->scenePos();
    _pressSceneRect = mapRectToScene(_boundingRect);
    _scene->startTemporaryMove();
    event->accept();
    emit leftMouseButtonToggled(true);
  } else if (event->button() == Qt::RightButton) {
    event->accept();
  } else {
    event->ignore();
  }
}

// Collects the lines attached to the block's ports, each with its port on this block and the item
// at its other end, so that a drag need not search for them at every step.
void ActorItem::startTemporaryMove() {
  _incidentLines.clear();
  for (int i = 0; i < _portContainer->numChildren(); ++i) {
    auto* const port = dynamic_cast<ConnectorItem*>(_portContainer->child(i));
    if (!port) {
      continue;
    }
    for (const ModelIndex& lineIndex : _scene->data(port->index(), LinesRole).value<ModelIndexList>()) {
      auto* const line = dynamic_cast<LineItem*>(_scene->item(lineIndex));
      if (!line) {
        continue;
      }
      const ModelIndex s = _scene->data(lineIndex, LineStartRole).value<ModelIndex>();
      const ModelIndex e = _scene->data(lineIndex, LineEndRole).value<ModelIndex>();
      auto ownPort = [this](const ModelIndex& end) -> ConnectorItem* {
        auto* const found = dynamic_cast<ConnectorItem*>(_scene->item(end));
        return found && found->parent() == _portContainer ? found : nullptr;
      };
      // Either end of a line can be the one on this block; the start is tried first. A line whose
      // far end has no graphics item is left out.
      ConnectorItem* mine = ownPort(s);
      ModelIndex other = e;
      if (!mine) {
        mine = ownPort(e);
        other = s;
      }
      auto* const otherEnd = dynamic_cast<QGraphicsItem*>(_scene->item(other));
      if (mine && otherEnd) {
        _incidentLines.append(IncidentLine{line, mine, otherEnd});
      }
    }
  }
}

void ActorItem::performTemporaryMove(const QPointF& delta) {
  const double g = _scene->data(GridSizeRole).toDouble();
  const QPointF position = onGrid(pos() + delta, g);
  setPos(position);
  for (const IncidentLine& incident : _incidentLines) {
    // Port positions are relative to the block, hence the sum. A port of direction 0 receives the
    // end point of the line, others the start point.
    const QPointF p = position + incident.port->pos();
    if (_scene->data(incident.port->index(), DirectionRole).toInt() == 0) {
      incident.line->setLine(QLineF(incident.otherEnd->scenePos(), p), false);
    } else {
      incident.line->setLine(QLineF(p, incident.otherEnd->scenePos()), false);
    }
  }
  setValueItemsBasePos(scenePos());
}

void ActorItem::finishTemporaryMove() { _incidentLines.clear(); }

void ActorItem::mouseMoveEvent(QGraphicsSceneMouseEvent* event) {
  if (_currentAction == 1) {
    // The block follows the pointer, so the difference in item coordinates is the part of the way
    // still to go.
    _scene->performTemporaryMove(event->pos() - _pressPos);
    event->accept();
    return;
  }
  if (_currentAction >= 2 && _currentAction <= 9) {
    // Measured in scene coordinates, since the block itself shifts while a left or top edge is
    // dragged. The sign is turned for those edges, where moving away from the block means growth:
    // with action 5 and the pointer 12 to the left, dx becomes 12 and a widget of 80 x 40 is asked
    // to be 92 x 40.
    const QPointF d = event->scenePos() - _pressScenePos;
    int dx = static_cast<int>(d.x());
    int dy = static_cast<int>(d.y());
    switch (_currentAction) {
    case 2:
      dx = -dx;
      dy = -dy;
      break;
    case 3:
      dx = 0;
      dy = -dy;
      break;
    case 4:
      dy = -dy;
      break;
    case 5:
      dx = -dx;
      dy = 0;
      break;
    case 6:
      dy = 0;
      break;
    case 7:
      dx = -dx;
      break;
    case 8:
      dx = 0;
      break;
    default:
      break;
    }
    // Without a proxy, or if it refuses the size, layout and position are left alone and the event
    // still counts as handled.
    if (!_proxy || !_proxy->setFixedSize(_pressWidgetSize + QSize(dx, dy))) {
      event->accept();
      return;
    }
    layout();
    // layout() grows the block evenly about its origin, so the edge or corner opposite the dragged
    // one must be shifted back to where it was at the press. For a widget widened from 80 to 92 by
    // its left edge, the right edge has gone out by 6, and the shift is -6 before it is snapped to
    // the grid.
    const QRectF r = mapRectToScene(_boundingRect);
    QPointF shift;
    switch (_currentAction) {
    case 2:
    case 3:
    case 5:
      shift = _pressSceneRect.bottomRight() - r.bottomRight();
      break;
    case 4:
    case 6:
      shift = _pressSceneRect.bottomLeft() - r.bottomLeft();
      break;
    case 7:
    case 8:
      shift = _pressSceneRect.topRight() - r.topRight();
      break;
    default:
      shift = _pressSceneRect.topLeft() - r.topLeft();
      break;
    }
    performTemporaryMove(shift);
    event->accept();
    return;
  }
  QGraphicsObject::mouseMoveEvent(event);
}

void ActorItem::mouseReleaseEvent(QGraphicsSceneMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    if (_currentAction != 0) {
      const double g = _scene->data(GridSizeRole).toDouble();
      // A release on the grid point of the press changes nothing, so a plain click commits neither
      // a move nor a resize. The release after a double click is left out as well.
      if (onGrid(event->scenePos(), g) != onGrid(_pressScenePos, g) && !_doubleClicked) {
        if (_currentAction == 1) {
          // This is what the drag has not applied yet. With a grid of 10, (4, -7) is dropped,
          // while (4, 12) is added in full.
          QPointF d = event->pos() - _pressPos;
          if (qAbs(d.x()) < g && qAbs(d.y()) < g) {
            d = QPointF();
          }
          _scene->move(_index, pos() + d, false);
          _scene->finishTemporaryMove();
        } else {
          _scene->resize(_index, _displayWidget ? _displayWidget->size() : QSize(), pos(), false);
          finishTemporaryMove();
        }
      }
      event->accept();
    }
    emit leftMouseButtonToggled(false);
  } else {
    QGraphicsObject::mouseReleaseEvent(event);
  }
  // Cleared only here, since the release that ends a double click comes after the double-click
  // event.
  _doubleClicked = false;
  updateCurrentAction(event->pos(), event->modifiers());
}

void ActorItem::mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event) {
  _scene->actorItemDoubleClickCallback(_index, event->screenPos());
  _doubleClicked = true;
  event->accept();
}

QVariant ActorItem::itemChange(GraphicsItemChange change, const QVariant& value) {
  // At this point isSelected() still gives the former state, so the coming one is taken from
  // value.
  if (change == QGraphicsItem::ItemSelectedChange) {
    const bool selected = value.toBool();
    for (int s = 0; s < 2; ++s) {
      for (ConnectorItem* const port : _ports[s]) {
        port->setSelected(selected);
      }
    }
    setZValue(selected ? actorItemSelectedZValue : actorItemZValue);
  } else if (change == QGraphicsItem::ItemSceneHasChanged && scene()) {
    layout();
  }
  return QGraphicsObject::itemChange(change, value);
}

void ActorItem::dataChanged(const QVariant& value, DataRole role) {
  switch (role) {
  case NameRole:
    _nameItem->setPlainText(value.toString());
    break;
  case NameDisplayRole:
    _nameItem->setVisible(value.toBool());
    if (value.toBool() && !_scene->isLocked()) {
      _nameItem->setFocus(Qt::OtherFocusReason);
    }
    break;
  case DeviceNameRole:
  case SettingTextRole:
  case TranslateRole: {
    // Above the block: its device and the setting that chooses what it reads or drives, so that
    // two Distance Sensors reading different sensors look different ("Robot, sensor 2").
    QStringList parts;
    for (const DataRole part : {DeviceNameRole, SettingTextRole}) {
      // For the role being changed the passed value counts; the other part is read from the model.
      // TranslateRole matches neither, so both are read again.
      const QString text = part == role ? value.toString() : _scene->data(_index, part).toString();
      if (!text.isEmpty()) {
        parts << text;
      }
    }
    const QString name = parts.join(QStringLiteral(", "));
    if (name.isEmpty()) {
      delete _deviceNameItem;
      _deviceNameItem = nullptr;
    } else {
      if (!_deviceNameItem) {
        _deviceNameItem = new QGraphicsTextItem(this);
      }
      _deviceNameItem->setPlainText(name);
    }
    layout();
    break;
  }
  case PositionRole: {
    const QPointF position = value.toPointF();
    // The block has to move before updateShape(), which reads pos(). The geometry relative to the
    // block stays the same, so no layout() is needed.
    setPos(position);
    setValueItemsBasePos(position);
    for (int i = 0; i < _portContainer->numChildren(); ++i) {
      if (auto* const port = dynamic_cast<ConnectorItem*>(_portContainer->child(i))) {
        port->onMove();
      }
    }
    updateShape();
    break;
  }
  case SizeRole:
    if (_proxy && _displayWidget) {
      // The new size must reach the proxy before layout() reads it back.
      _proxy->setFixedSize(value.toSize());
      layout();
    }
    break;
  case ConnectorVisibleRole:
    layout();
    break;
  default:
    break;
  }
}

} // namespace schematic
} // namespace sdf
} // namespace canvo
