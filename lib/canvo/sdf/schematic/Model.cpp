/*
 * Shows an editing model as a graphics scene and turns mouse and menu input into undoable actions
 * on it. Edits run in a circle: a gesture pushes an action, the editing model reports what
 * changed, and on_dataChanged creates, deletes or updates the matching items, found by index in
 * _itemLookup. Routing is gathered up: item changes inside an undo macro do not route one by one,
 * and _routingEnabled holds routing back while a block is dragged in. init must follow the
 * constructor, because it makes the containers under which items are placed. Edits are refused
 * while isLocked() holds.
 */
#include "canvo/sdf/schematic/Model.h"

#include <QApplication>
#include <QGraphicsRectItem>
#include <QGraphicsSceneContextMenuEvent>
#include <QGraphicsSceneHelpEvent>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QGuiApplication>
#include <QMenu>
#include <QScreen>
#include <QSet>
#include <QTextCursor>
#include <QUndoStack>

#include "canvo/Actions.h"
#include "canvo/Grid.h"
#include "canvo/HelpSystem.h"
#include "canvo/sdf/model/DragActorDescriptor.h"
#include "canvo/sdf/model/actions/AddDelay.h"
#include "canvo/sdf/model/actions/AddNet.h"
#include "canvo/sdf/model/actions/AddText.h"
#include "canvo/sdf/model/actions/Move.h"
#include "canvo/sdf/model/actions/RemoveActor.h"
#include "canvo/sdf/model/actions/RemoveDelay.h"
#include "canvo/sdf/model/actions/RemoveNet.h"
#include "canvo/sdf/model/actions/RemoveText.h"
#include "canvo/sdf/model/actions/Resize.h"
#include "canvo/sdf/schematic/ActorItem.h"
#include "canvo/sdf/schematic/ConnectorItem.h"
#include "canvo/sdf/schematic/LineItem.h"
#include "canvo/sdf/schematic/NetItem.h"
#include "canvo/sdf/schematic/TextItem.h"
#include "canvo/sdf/schematic/ValueItem.h"
#include "canvo/sdf/schematic/WidgetProxy.h"

namespace canvo {
namespace sdf {
namespace schematic {

using namespace canvo::sdf::model;

namespace {

// The virtual size spans all screens of the desktop; 1024 x 768 stands in when there is no screen.
QSizeF desktopSize() {
  QScreen* const screen = QGuiApplication::primaryScreen();
  return screen ? QSizeF(screen->virtualSize()) : QSizeF(1024, 768);
}

/// The transformation of the view an event came from, for finding items as that view shows them.
QTransform viewTransform(const QGraphicsSceneEvent* event) {
  // The event's widget is the view's viewport, so the view is its parent. An event from elsewhere
  // gets the identity, which finds items as at a scale of 1.
  if (event && event->widget()) {
    if (auto* const view = qobject_cast<QGraphicsView*>(event->widget()->parentWidget())) {
      return view->viewportTransform();
    }
  }
  return QTransform();
}

void setBandLook(QGraphicsRectItem* rect, const QColor& fill) {
  rect->setBrush(QBrush(fill, Qt::SolidPattern));
  // Width 0 and cosmetic keep the outline one pixel wide at any zoom.
  QPen pen(Qt::black, 0, Qt::DashLine, Qt::SquareCap, Qt::BevelJoin);
  pen.setCosmetic(true);
  rect->setPen(pen);
  rect->setZValue(1000);
}

} // namespace

ModelPtr Model::create(const model::ModelPtr& model) {
  ModelPtr scene(new Model(model));
  scene->init();
  return scene;
}

Model::Model(const model::ModelPtr& model)
    : QGraphicsScene(), _router(new routing::Router(routing::OrthogonalRouting)), _model(model) {
  _netItem = new NetItem(this);
  _selectionBand = new QGraphicsRectItem();
  _magnifierRect = new QGraphicsRectItem();
  const QSizeF desktop = desktopSize();
  // Puts the origin in the middle with two desktops on each side: 1024 x 768 gives a rectangle
  // from (-2048, -1536) that is 4096 x 3072 in size.
  setSceneRect(-2 * desktop.width(), -2 * desktop.height(), 4 * desktop.width(), 4 * desktop.height());
  // Direct, so the items have followed a change before the editing model's call returns. resize
  // relies on this when it looks at _geometryPending right after pushing its action.
  connect(_model.get(), &model::Model::dataChanged, this, &Model::on_dataChanged, Qt::DirectConnection);
  connect(this, &QGraphicsScene::selectionChanged, this, &Model::on_selectionChanged);
  connect(&Actions::singleton()->showShadowAction, &QAction::triggered, this, &Model::on_showShadow_triggered);
  if (project::Project* const project = _model->project()) {
    if (QUndoStack* const stack = project->undoStack()) {
      connect(stack, &QUndoStack::indexChanged, this, &Model::on_undoIndexChanged);
    }
  }
}

Model::~Model() {
  // The drawer first (it gives undo and redo back), then every item with its router objects, then
  // the router.
  delete _netItem;
  _netItem = nullptr;
  for (QGraphicsRectItem* rect : {_selectionBand, _magnifierRect}) {
    // The two rectangles are in the scene only during a gesture. They are taken out before being
    // deleted here, so that clear() does not meet them again.
    if (rect->scene()) {
      removeItem(rect);
    }
    delete rect;
  }
  delete _root;
  _root = nullptr;
  clear();
  _router.reset();
}

void Model::init() {
  _router->setRoutingParameter(routing::fixedSharedPathPenalty, 20.0);
  _router->setRoutingParameter(routing::shapeBufferDistance, 4.0);
  _router->setRoutingParameter(routing::idealNudgingDistance, 12.0);
  _router->setRoutingParameter(routing::reverseDirectionPenalty, 1.0);
  _router->setRoutingOption(routing::nudgeOrthogonalSegmentsConnectedToShapes, true);
  _router->setRoutingOption(routing::penaliseOrthogonalSharedPathsAtConnEnds, true);

  // The containers carry the null index and only group items. They come first because each block,
  // line and text is constructed with one of them as its parent.
  _root = new ModelItem(this, nullptr, ModelIndex::null);
  _blockContainer = new ModelItem(this, _root, ModelIndex::null);
  _lineContainer = new ModelItem(this, _root, ModelIndex::null);
  _textContainer = new ModelItem(this, _root, ModelIndex::null);

  const ModelIndexList all = data(AllItemsRole).value<ModelIndexList>();
  for (const ModelIndex& index : all) {
    switch (data(index, ItemTypeRole).toInt()) {
    case ActorType: {
      auto* const block = new ActorItem(this, _blockContainer, index);
      addItem(block);
      // The position is fed in by hand after the item has joined the scene, as the editing model
      // reports nothing for items that were there before. Lines and texts follow the same order.
      block->dataChanged(data(index, PositionRole), PositionRole);
      break;
    }
    case LineType:
      // The scene rectangle grows once at the end, not per line.
      if (_model->item(data(index, LineNetRole).value<ModelIndex>())) {
        auto* const line = new LineItem(this, _lineContainer, index);
        addItem(line);
        line->dataChanged(data(index, LineGeometryRole), LineGeometryRole);
      }
      break;
    case TextType: {
      auto* const text = new TextItem(this, _textContainer, index, data(index, TextRole).toString());
      addItem(text);
      text->dataChanged(data(index, PositionRole), PositionRole);
      break;
    }
    default:
      break;
    }
  }
  // Only after the loop, since both setters walk the blocks that exist by then.
  if (_model->showData()) {
    setShowData(true);
  }
  if (_model->showToolTips()) {
    setShowToolTips(true);
  }
  setBandLook(_selectionBand, QColor(63, 63, 255, 47));
  setBandLook(_magnifierRect, QColor(255, 63, 63, 47));
  growSceneRect();
  clearSelection();
  setFocusItem(nullptr, Qt::OtherFocusReason);
  // Switched on once everything is loaded, so that a single transaction routes the lines of the
  // whole diagram against all its blocks.
  _routingEnabled = true;
  processTransaction();
}

void Model::processTransaction() {
  // Cleared first, since this transaction takes in the geometry changes made so far.
  _geometryPending = false;
  // Only transactions that had changes to route count.
  if (_router->processTransaction()) {
    ++_transactions;
  }
}

// Inside an undo macro nothing is routed per item; lines wait for a later transaction, such as the
// one on ChangesDoneRole.
void Model::routeAfterItemChange() {
  if (_routingEnabled && !_model->isUndoMacroInProgress()) {
    processTransaction();
  }
}

void Model::on_undoIndexChanged() {
  // An undo or redo of a move or resize changes positions outside any macro of this scene.
  if (_geometryPending && _routingEnabled && !_model->isUndoMacroInProgress()) {
    processTransaction();
  }
}

// An index may be registered once at a time. Where assertions are compiled out, a second
// registration would silently replace the first item in the lookup.
void Model::registerItem(const ModelIndex& index, ModelItem* item) {
  Q_ASSERT_X(nullptr == _itemLookup.value(index.toUnsignedInt()), "registerItem",
             "NULL == _itemLookup.value (index)");
  _itemLookup.insert(index.toUnsignedInt(), item);
}

void Model::unregisterItem(const ModelIndex& index) {
  Q_ASSERT_X(_itemLookup.contains(index.toUnsignedInt()), "unregisterItem", "_itemLookup.contains (index)");
  _itemLookup.remove(index.toUnsignedInt());
}

QVariant Model::data(const ModelIndex& index, DataRole role) const { return _model->data(index, role); }
QVariant Model::data(DataRole role) const { return _model->data(ModelIndex::null, role); }
void Model::setData(const ModelIndex& index, const QVariant& value, DataRole role) {
  _model->setData(index, value, role);
}

bool Model::isProtected() const { return data(ProtectionRole).toInt() != 0; }
bool Model::isReadOnly() const { return data(ProtectionRole).toInt() == 1; }
bool Model::isHidden() const { return data(ProtectionRole).toInt() == 2; }
// A protected diagram stays locked until the project's password has been validated, and also when
// there is no project to ask. With ProtectionRole 1 and a validated password isReadOnly() is still
// true while isLocked() is false, so editing methods ask isLocked().
bool Model::isLocked() const {
  if (!isProtected()) {
    return false;
  }
  project::Project* const project = _model->project();
  return !(project && project->passwordValidated());
}

bool Model::isConnectable(const ModelIndex& a, const ModelIndex& b) const { return _model->isConnectable(a, b); }

// The area covered by blocks and texts; lines are left out. Without either the result is a null
// rectangle.
QRectF Model::actorRect() const {
  QRectF result;
  QList<QGraphicsItem*> gathered;
  for (int i = 0; i < _blockContainer->numChildren(); ++i) {
    gathered << dynamic_cast<QGraphicsItem*>(_blockContainer->child(i));
  }
  for (int i = 0; i < _textContainer->numChildren(); ++i) {
    gathered << dynamic_cast<QGraphicsItem*>(_textContainer->child(i));
  }
  for (QGraphicsItem* const graphics : gathered) {
    if (!graphics) {
      continue;
    }
    const QRectF r = graphics->mapRectToScene(graphics->boundingRect());
    // An empty result means that nothing has been taken in yet, so the first item sets all four
    // sides. Items spanning 0 to 50 and 30 to 100 then give 0 to 100.
    if (result.isEmpty()) {
      result = r;
      continue;
    }
    // Each side moves out on its own, so an item sticking out on both sides widens both.
    if (r.left() < result.left()) {
      result.setLeft(r.left());
    }
    if (r.right() > result.right()) {
      result.setRight(r.right());
    }
    if (r.top() < result.top()) {
      result.setTop(r.top());
    }
    if (r.bottom() > result.bottom()) {
      result.setBottom(r.bottom());
    }
  }
  return result;
}

// Only ever widens: moving or deleting items does not shrink the scene rectangle, so the views'
// scroll range does not jump back.
void Model::growSceneRect() { setSceneRect(sceneRect().united(itemsBoundingRect())); }

QList<ActorItem*> Model::actorItems() const {
  QList<ActorItem*> found;
  // The container is tested as well, so a call before init gives an empty list.
  for (int i = 0; _blockContainer && i < _blockContainer->numChildren(); ++i) {
    ActorItem* const block = dynamic_cast<ActorItem*>(_blockContainer->child(i));
    Q_ASSERT(block);
    found << block;
  }
  return found;
}

QList<LineItem*> Model::lineItems() const {
  QList<LineItem*> found;
  for (int i = 0; _lineContainer && i < _lineContainer->numChildren(); ++i) {
    LineItem* const line = dynamic_cast<LineItem*>(_lineContainer->child(i));
    Q_ASSERT(line);
    found << line;
  }
  return found;
}

// Following the editing model.

void Model::on_dataChanged(const ModelIndex& index, DataRole role) {
  // Items appear and vanish here and not in the methods that push actions, so undo and redo take
  // the same path as a fresh edit.
  switch (role) {
  case ItemAddedRole:
    switch (data(index, ItemTypeRole).toInt()) {
    case ActorType:
      addActorItem(index);
      break;
    case LineType:
      addLineItem(index);
      break;
    case TextType:
      addTextItem(index);
      break;
    default:
      break;
    }
    routeAfterItemChange();
    break;
  case ItemRemovedRole: {
    // Ports and labels go with their block; only the scene's own items are deleted here.
    ModelItem* const found = item(index);
    if (dynamic_cast<ActorItem*>(found) || dynamic_cast<LineItem*>(found) || dynamic_cast<TextItem*>(found)) {
      delete found;
    }
    routeAfterItemChange();
    break;
  }
  case ChangesDoneRole:
    if (_routingEnabled) {
      processTransaction();
    }
    break;
  default:
    if (role == PositionRole || role == SizeRole || role == LineGeometryRole) {
      // Noted for on_undoIndexChanged and resize, which route only when some geometry has really
      // changed.
      _geometryPending = true;
    }
    // Ports are reached in this way too, not only blocks, lines and texts. A change for an index
    // that has no item is dropped.
    if (ModelItem* const found = item(index)) {
      found->dataChanged(data(index, role), role);
    }
    break;
  }
  update();
}

ActorItem* Model::addActorItem(const ModelIndex& index) {
  // With the old selection cleared, the new block ends up as the only selected item. addLineItem
  // clears the selection too but leaves the new line unselected.
  clearSelection();
  auto* const block = new ActorItem(this, _blockContainer, index);
  block->setSelected(true);
  addItem(block);
  block->dataChanged(data(index, PositionRole), PositionRole);
  growSceneRect();
  return block;
}

LineItem* Model::addLineItem(const ModelIndex& index) {
  clearSelection();
  auto* const line = new LineItem(this, _lineContainer, index);
  addItem(line);
  line->dataChanged(data(index, LineGeometryRole), LineGeometryRole);
  growSceneRect();
  return line;
}

TextItem* Model::addTextItem(const ModelIndex& index) {
  auto* const text = new TextItem(this, _textContainer, index, data(index, TextRole).toString());
  addItem(text);
  text->dataChanged(data(index, PositionRole), PositionRole);
  // The new text takes the keyboard focus with all its words selected, so the first key typed
  // replaces the placeholder.
  text->setFocus(Qt::OtherFocusReason);
  QTextCursor cursor(text->document());
  cursor.select(QTextCursor::Document);
  text->setTextCursor(cursor);
  growSceneRect();
  return text;
}

// Mouse.

void Model::mousePressEvent(QGraphicsSceneMouseEvent* event) {
  // Kept for the whole gesture: the rubber band and the magnifier rectangle are both spanned from
  // here to the pointer.
  _pressPoint = event->scenePos();
  // While the magnifier is on, no item sees the press and the selection stays as it is.
  if (Actions::singleton()->magnifierAction.isChecked()) {
    if (event->buttons() == Qt::LeftButton) {
      _magnifierRect->setRect(QRectF(_pressPoint, QSizeF()));
      if (!_magnifierRect->scene()) {
        addItem(_magnifierRect);
      }
    }
    return;
  }
  const QTransform transform = viewTransform(event);
  auto topAt = [&]() -> QGraphicsItem* {
    const QList<QGraphicsItem*> found =
        items(_pressPoint, Qt::IntersectsItemShape, Qt::DescendingOrder, transform);
    return found.isEmpty() ? nullptr : found.first();
  };
  QGraphicsItem* target = topAt();
  bool onConnector = false;
  // A port under the end of a line: lines end on ports and are drawn above blocks.
  ConnectorItem* portUnderLine = nullptr;
  if (auto* const connector = dynamic_cast<ConnectorItem*>(target)) {
    onConnector = true;
    // A press on a port counts as a press on its block, so selection works on the block. The
    // item's parent serves when the model's owner has no item.
    target = dynamic_cast<QGraphicsItem*>(item(data(connector->index(), OwnerActorRole).value<ModelIndex>()));
    if (!target) {
      target = connector->parentItem();
    }
  } else if (dynamic_cast<WidgetProxy*>(target)) {
    // An embedded widget stands for the block that carries it.
    target = target->parentItem();
  } else if (auto* const line = dynamic_cast<LineItem*>(target)) {
    // Every line at the point goes below for a moment: an output that feeds several inputs has as
    // many lines ending on its port.
    QList<LineItem*> lowered;
    QGraphicsItem* below = line;
    // Each lowered line lets topAt find the next item down; meeting a lowered line again means
    // that only lines are left. With two lines ending on one port the first two rounds lower them
    // and the third lookup finds the port.
    while (auto* const above = dynamic_cast<LineItem*>(below)) {
      if (lowered.contains(above)) {
        break;
      }
      above->setZValue(-1);
      lowered << above;
      below = topAt();
    }
    portUnderLine = dynamic_cast<ConnectorItem*>(below);
    if (portUnderLine) {
      onConnector = true;
      target = portUnderLine->parentItem();
    } else {
      // Without a port, a block directly below the lines is preferred to the line; otherwise the
      // line that was hit first stays the target.
      target = dynamic_cast<ActorItem*>(below) ? below : static_cast<QGraphicsItem*>(line);
    }
    for (LineItem* const each : lowered) {
      // The heights are restored before the selection is touched below, so isSelected() still
      // tells which height each line had.
      each->setZValue(each->isSelected() ? ModelItem::lineItemSelectedZValue : ModelItem::lineItemZValue);
    }
  }
  auto* const text = dynamic_cast<TextItem*>(target);
  // Only a press on a text item that is active leaves the keyboard focus where it is.
  if (!(text && text->isActive())) {
    setFocusItem(nullptr);
  }
  const bool ctrl = event->modifiers() & Qt::ControlModifier;
  if (!target) {
    if (!ctrl) {
      clearSelection();
    }
  } else if (target->isSelected()) {
    if (ctrl) {
      target->setSelected(false);
    }
  } else {
    if (!ctrl) {
      clearSelection();
    }
    target->setSelected(true);
  }
  // The band starts on empty ground, or anywhere with Ctrl held, and only if the left button is
  // the only one down.
  if (event->buttons() == Qt::LeftButton && (!target || ctrl)) {
    _bandActive = true;
    _selectionBand->setRect(QRectF(_pressPoint, QSizeF()));
    if (!_selectionBand->scene()) {
      addItem(_selectionBand);
    }
  }
  // With Ctrl the press ends here and reaches no item, so it starts neither a move nor a net.
  if (!ctrl) {
    // The default delivery would give this press to the line on top, which accepts it, so the net
    // is started directly.
    if (portUnderLine && event->button() == Qt::LeftButton) {
      createNet(portUnderLine->index());
      return;
    }
    QGraphicsScene::mousePressEvent(event);
    // The default handling may have changed the selection, so the target is selected again. Not
    // for ports: createNet has just cleared the selection on purpose.
    if (target && !onConnector) {
      target->setSelected(true);
    }
    if (text && !text->isActive()) {
      text->clearFocus();
    }
  }
}

void Model::mouseMoveEvent(QGraphicsSceneMouseEvent* event) {
  if (Actions::singleton()->magnifierAction.isChecked()) {
    // Normalized so that dragging up or left works: from (100, 100) to (40, 60) the rectangle
    // starts at (40, 60) and is 60 x 40.
    _magnifierRect->setRect(QRectF(_pressPoint, event->scenePos()).normalized());
    return;
  }
  if (_bandActive) {
    const QRectF band = QRectF(_pressPoint, event->scenePos()).normalized();
    _selectionBand->setRect(band);
    QPainterPath path;
    path.addRect(band);
    // Replaces the whole selection on each move, so items that the band no longer touches drop out
    // again. Lines are tested by their drawn stroke, through collidesWithPath.
    setSelectionArea(path, Qt::IntersectsItemShape, viewTransform(event));
  }
  QGraphicsScene::mouseMoveEvent(event);
}

void Model::mouseReleaseEvent(QGraphicsSceneMouseEvent* event) {
  for (QGraphicsRectItem* rect : {_magnifierRect, _selectionBand}) {
    if (rect->scene()) {
      // removeItem hands the rectangle back without deleting it, so the next gesture can use it
      // again.
      removeItem(rect);
    }
  }
  if (!Actions::singleton()->magnifierAction.isChecked()) {
    _bandActive = false;
    QGraphicsScene::mouseReleaseEvent(event);
  }
}

void Model::mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event) {
  if (Actions::singleton()->magnifierAction.isChecked()) {
    return;
  }
  const QList<QGraphicsItem*> under =
      items(event->scenePos(), Qt::IntersectsItemShape, Qt::DescendingOrder, viewTransform(event));
  // A double-click on a port's value box (drawn over the port's net) opens the box's block.
  if (event->button() == Qt::LeftButton && !under.isEmpty()) {
    if (const auto* const box = dynamic_cast<const ValueItem*>(under.first())) {
      event->accept();
      actorItemDoubleClickCallback(box->block(), event->screenPos());
      return;
    }
  }
  // Ignored up front so that isAccepted() afterwards tells whether an item took the double-click.
  event->ignore();
  QGraphicsScene::mouseDoubleClickEvent(event);
  // A text item only where the diagram is empty, never over an item that took no double-click.
  if (!event->isAccepted() && event->button() == Qt::LeftButton && under.isEmpty()) {
    // addNewTextItem takes its place from _menuPoint, which the context menu sets as well, so it
    // must be stored before the call.
    _menuPoint = event->scenePos();
    addNewTextItem();
  }
}

void Model::addNewTextItem() {
  if (isLocked()) {
    return;
  }
  _model->pushUndoAction(new actions::AddText(_model.get(), tr("New Text"), _menuPoint));
}

void Model::contextMenuEvent(QGraphicsSceneContextMenuEvent* event) {
  // No menu while a net is being drawn or the magnifier is on.
  if (_netItem->started() || Actions::singleton()->magnifierAction.isChecked()) {
    return;
  }
  event->ignore();
  QGraphicsScene::contextMenuEvent(event);
  // The scene's own menu needs both: no item took the event, and nothing lies at the point, not
  // even an item that ignored it.
  if (event->isAccepted() ||
      !items(event->scenePos(), Qt::IntersectsItemShape, Qt::DescendingOrder, viewTransform(event)).isEmpty()) {
    return;
  }
  // Stored before the menu runs, because the text and original-size commands read it while exec is
  // still waiting.
  _menuPoint = event->scenePos();
  QMenu menu;
  // A locked diagram offers only the view's own commands.
  if (!isLocked()) {
    QAction* const addText =
        menu.addAction(QIcon(QStringLiteral(":/canvo_lib/icons/add_text16.png")), tr("New &text item"));
    connect(addText, &QAction::triggered, this, &Model::addNewTextItem);
    menu.addSeparator();
    menu.addAction(&Actions::singleton()->pasteHereAction);
    menu.addSeparator();
  }
  QAction* const original =
      menu.addAction(QIcon(QStringLiteral(":/canvo_lib/icons/magnifier16.png")), tr("Original size"));
  connect(original, &QAction::triggered, this, &Model::on_originalSize_triggered);
  QAction* const fitting = menu.addAction(QIcon(QStringLiteral(":/canvo_lib/icons/fit16.png")), tr("Fit"));
  connect(fitting, &QAction::triggered, this, &Model::on_fit_triggered);
  event->accept();
  menu.exec(event->screenPos());
}

void Model::helpEvent(QGraphicsSceneHelpEvent* event) {
  // A hidden diagram gives nothing away, not even through tool tips.
  if (isHidden() && isLocked()) {
    event->ignore();
    return;
  }
  QGraphicsScene::helpEvent(event);
}

void Model::on_originalSize_triggered() { emit resetScale(_menuPoint); }
void Model::on_fit_triggered() { emit fit(); }

// Removing, copying and cutting.

void Model::removeSelection() {
  const QList<QGraphicsItem*> selected = selectedItems();
  if (selected.isEmpty() || isLocked()) {
    return;
  }
  ModelIndexList blocks;
  ModelIndexList nets;
  ModelIndexList lines;
  ModelIndexList texts;
  for (QGraphicsItem* const graphics : selected) {
    if (auto* const block = dynamic_cast<ActorItem*>(graphics)) {
      // Left before the macro is opened, so a single active block keeps the whole selection in
      // place and no empty undo step appears.
      if (block->isActive()) {
        return;
      }
      blocks << block->index();
    } else if (auto* const line = dynamic_cast<LineItem*>(graphics)) {
      // A line that reaches all targets stands for its net, which is listed once however many of
      // its lines are selected. Other lines are kept apart and handled after the nets.
      if (data(line->index(), LineReachesAllTargetsRole).toBool()) {
        const ModelIndex net = data(line->index(), LineNetRole).value<ModelIndex>();
        if (!nets.contains(net)) {
          nets << net;
        }
      } else {
        lines << line->index();
      }
    } else if (auto* const text = dynamic_cast<TextItem*>(graphics)) {
      texts << text->index();
    }
  }
  // The removals below open macros of their own; this outer one gathers them into a single undo
  // step.
  _model->beginUndoMacro(tr("Remove selection"));
  for (const ModelIndex& net : nets) {
    // Checked again at each step, as an earlier removal may already have taken the net, line or
    // text along.
    if (_model->item(net)) {
      removeNetItem(net);
    }
  }
  for (const ModelIndex& line : lines) {
    if (_model->item(line) && item(line)) {
      removeLineItem(line);
    }
  }
  for (const ModelIndex& block : blocks) {
    removeActorItem(block);
  }
  for (const ModelIndex& text : texts) {
    if (const ModelItemPtr found = _model->item(text)) {
      _model->pushUndoAction(new actions::RemoveText(_model.get(), found));
    }
  }
  _model->endUndoMacro(true);
}

// Takes the whole net that the line belongs to, so its other lines go too. A line whose net is
// already gone does nothing.
void Model::removeLineItem(const ModelIndex& line) {
  const ModelIndex net = data(line, LineNetRole).value<ModelIndex>();
  if (_model->item(net)) {
    removeNetItem(net);
  }
}

void Model::removeNetItem(const ModelIndex& net) {
  const ModelItemPtr found = _model->item(net);
  if (!found) {
    return;
  }
  _model->beginUndoMacro(tr("Remove net"));
  _model->pushUndoAction(new actions::RemoveNet(_model.get(), found));
  _model->pushUndoAction(new actions::RemoveDelay(_model.get()));
  _model->endUndoMacro(true);
}

void Model::removeActorItem(const ModelIndex& block) {
  const ModelItemPtr found = _model->item(block);
  if (!found) {
    return;
  }
  _model->beginUndoMacro(tr("Remove function block"));
  // The nets on the block's ports go before the block. An undo runs the macro backwards, so the
  // block is there again before its nets are reconnected.
  for (const ModelIndex& connector : data(block, ChildIndexesRole).value<ModelIndexList>()) {
    for (const ModelIndex& line : data(connector, LinesRole).value<ModelIndexList>()) {
      removeLineItem(line);
    }
  }
  _model->pushUndoAction(new actions::RemoveActor(_model.get(), found));
  _model->endUndoMacro(true);
}

bool Model::copySelection() {
  ModelIndexList blocks;
  ModelIndexList nets;
  ModelIndexList texts;
  const QList<QGraphicsItem*> selected = selectedItems();
  for (QGraphicsItem* const graphics : selected) {
    if (auto* const block = dynamic_cast<ActorItem*>(graphics)) {
      blocks << block->index();
    } else if (auto* const text = dynamic_cast<TextItem*>(graphics)) {
      texts << text->index();
    }
  }
  // A second pass, since the list of blocks must be complete first. A net is copied only if one of
  // its lines is selected and its source port sits on a selected block; a selected target alone is
  // not enough.
  for (QGraphicsItem* const graphics : selected) {
    auto* const line = dynamic_cast<LineItem*>(graphics);
    // The exact class is asked for, so items derived from LineItem are not taken for finished
    // connections.
    if (!line || typeid(*line) != typeid(LineItem)) {
      continue;
    }
    const ModelIndex net = data(line->index(), LineNetRole).value<ModelIndex>();
    const ModelIndex source = data(net, NetSourceRole).value<ModelIndex>();
    for (const ModelIndex& block : blocks) {
      if (data(block, ChildIndexesRole).value<ModelIndexList>().contains(source) && !nets.contains(net)) {
        nets << net;
      }
    }
  }
  _model->copy(blocks, nets, texts);
  // Nets do not count: with only lines selected the result is false, and cutSelection then removes
  // nothing.
  return !blocks.isEmpty() || !texts.isEmpty();
}

bool Model::cutSelection() {
  if (isLocked()) {
    return false;
  }
  const bool copied = copySelection();
  if (copied) {
    removeSelection();
  }
  return copied;
}

// Moving and resizing.

void Model::move(const ModelIndex& index, const QPointF& position, bool merge) {
  if (isLocked()) {
    return;
  }
  // Worked out before any action is pushed, since the first Move changes the position it is read
  // from. Moving the given item from (100, 40) to (120, 40) gives (20, 0), and a selected text at
  // (300, 200) goes to (320, 200).
  const QPointF delta = position - data(index, PositionRole).toPointF();
  _model->beginUndoMacro(tr("Move selection"));
  for (QGraphicsItem* const graphics : selectedItems()) {
    ModelItem* const moved = dynamic_cast<ModelItem*>(graphics);
    if (!moved) {
      continue;
    }
    const int type = data(moved->index(), ItemTypeRole).toInt();
    // Lines are passed over: their geometry follows from the ports of the blocks that move.
    if (type != ActorType && type != TextType) {
      continue;
    }
    if (const ModelItemPtr found = _model->item(moved->index())) {
      _model->pushUndoAction(new actions::Move(_model.get(), found,
                                               data(moved->index(), PositionRole).toPointF() + delta, merge));
    }
  }
  _model->endUndoMacro(false);
  growSceneRect();
}

void Model::resize(const ModelIndex& index, const QSize& size, const QPointF& position, bool merge) {
  const ModelItemPtr found = _model->item(index);
  Q_ASSERT(found);
  if (!found || isLocked()) {
    return;
  }
  _model->pushUndoAction(new actions::Resize(_model.get(), found, size, position, merge));
  // Lines follow the new size at once, not only at the next edit.
  if (_geometryPending && _routingEnabled) {
    processTransaction();
  }
}

// The group is fixed at the start of the drag, so a change of selection on the way neither adds
// items nor leaves one without its finish call.
void Model::startTemporaryMove() {
  _movingItems.clear();
  for (QGraphicsItem* const graphics : selectedItems()) {
    ModelItem* const moving = dynamic_cast<ModelItem*>(graphics);
    if (!moving) {
      continue;
    }
    const int type = data(moving->index(), ItemTypeRole).toInt();
    if (type == ActorType || type == TextType) {
      _movingItems << moving;
      moving->startTemporaryMove();
    }
  }
}

void Model::performTemporaryMove(const QPointF& delta) {
  const double grid = data(GridSizeRole).toDouble();
  // Nothing moves until one axis reaches a full grid step: with a grid of 10, (4, 7) is ignored
  // while (4, 12) is snapped and passed on.
  if (qAbs(delta.x()) < grid && qAbs(delta.y()) < grid) {
    return;
  }
  const QPointF snapped = onGrid(delta, grid);
  for (ModelItem* const moving : _movingItems) {
    moving->performTemporaryMove(snapped);
  }
}

void Model::finishTemporaryMove() {
  for (ModelItem* const moving : _movingItems) {
    moving->finishTemporaryMove();
  }
  _movingItems.clear();
}

// Nets.

void Model::createNet(const ModelIndex& connector) {
  // The selection is cleared even in a locked diagram, where the net itself is not started.
  clearSelection();
  if (!isLocked()) {
    _netItem->start(connector);
  }
  update();
}

void Model::addNet(const ModelIndex& a, const ModelIndex& b) {
  if (isLocked()) {
    return;
  }
  const ModelItemPtr first = _model->item(a);
  const ModelItemPtr second = _model->item(b);
  // Checked here too and not only by the port's hover colour, so no caller can push a net between
  // ports that do not match.
  if (!first || !second || !actions::AddNet::isCompatible(_model.get(), first, second)) {
    return;
  }
  // The net and its delay form one undo step, with the net added first.
  _model->beginUndoMacro(tr("Add net"));
  _model->pushUndoAction(new actions::AddNet(_model.get(), first, second));
  _model->pushUndoAction(new actions::AddDelay(_model.get(), first, second));
  _model->endUndoMacro(true);
}

void Model::actorItemDoubleClickCallback(const ModelIndex& index, const QPoint& screenPos) {
  Q_UNUSED(screenPos);
  Q_ASSERT(data(index, ItemTypeRole).toInt() == ActorType);
  // Goes through the editing model, so the dialog's visibility is a piece of model data and not a
  // state of the scene.
  _model->setData(index, true, DialogVisibleRole);
}

// Blocks dragged in.

bool Model::actorDragEnter(const DragActorDescriptor& payload, const QPointF& point) {
  // A block dragged from another diagram's model is refused, and so is any block while this one is
  // locked.
  if (isLocked() || payload.model() != _model.get()) {
    return false;
  }
  if (!_model->temporaryActorCreate(payload.actorId(), payload.variantId(), point)) {
    return false;
  }
  // Only a preview that exists stops routing, so that a refused drag leaves routing on.
  _routingEnabled = false;
  return true;
}

void Model::actorDragMove(const QPointF& point) {
  if (_model->temporaryActor()) {
    _model->temporaryActorMove(point);
  }
}

// The preview is removed while routing is still off, so taking it away costs no transaction.
void Model::actorDragLeave() {
  if (_model->temporaryActor()) {
    _model->temporaryActorRemove();
  }
  _routingEnabled = true;
}

void Model::actorDropped(const QPointF& point) {
  if (_model->temporaryActor()) {
    // Added with routing still off; the one transaction below then routes the lines around the
    // block at its final place.
    _model->temporaryActorAdd(point);
  }
  _routingEnabled = true;
  processTransaction();
}

// Display modes and other slots.

void Model::setShowData(bool enable) {
  // When tool tips are on, the value items are hidden before the mode changes, so that the second
  // loop shows them afresh in the new mode. setShowToolTips does the same the other way round.
  const QList<ActorItem*> blocks = actorItems();
  if (enable && _model->showToolTips()) {
    for (ActorItem* const block : blocks) {
      block->setShowValues(false);
    }
  }
  _model->setShowData(enable);
  for (ActorItem* const block : blocks) {
    block->setShowValues(_model->showValues());
  }
}

void Model::setShowToolTips(bool enable) {
  const QList<ActorItem*> blocks = actorItems();
  if (enable && _model->showData()) {
    for (ActorItem* const block : blocks) {
      block->setShowValues(false);
    }
  }
  _model->setShowToolTips(enable);
  for (ActorItem* const block : blocks) {
    block->setShowValues(_model->showValues());
  }
}

void Model::on_selectionChanged() {
  for (QGraphicsItem* const graphics : selectedItems()) {
    graphics->update();
  }
}

void Model::selectAll() {
  clearSelection();
  for (ModelItem* const found : _itemLookup) {
    if (auto* const graphics = dynamic_cast<QGraphicsItem*>(found)) {
      // Called through QGraphicsItem, so a port's own setSelected is not involved, and items
      // without the selectable flag ignore it.
      graphics->setSelected(true);
    }
  }
}

void Model::showDynamicHelp() {
  const QList<QGraphicsItem*> selected = selectedItems();
  if (!HelpSystem::singleton()) {
    return;
  }
  // With nothing selected, the page of the diagram editor.
  if (selected.isEmpty()) {
    HelpSystem::singleton()->helpAction(QStringLiteral("diagram_editor"))->trigger();
    return;
  }
  // Several selected items have no single help page, so nothing is opened.
  if (selected.size() != 1) {
    return;
  }
  if (auto* const block = dynamic_cast<ActorItem*>(selected.first())) {
    if (QAction* const help = HelpSystem::singleton()->helpAction(data(block->index(), HelpContextRole).toString())) {
      help->trigger();
    }
  }
}

// Only items that already exist need this: a new line reads the action's state in its constructor.
void Model::on_showShadow_triggered(bool state) {
  for (ActorItem* const block : actorItems()) {
    ModelItem::setShadow(block, state);
  }
  for (LineItem* const line : lineItems()) {
    ModelItem::setShadow(line, state);
  }
}

} // namespace schematic
} // namespace sdf
} // namespace canvo
