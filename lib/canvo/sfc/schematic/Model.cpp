/*
 * Turns the chart model's notifications into graphics items, and mouse, key and edit requests into
 * commands on that model. A dataChanged notification adds, deletes or refreshes one item, found in
 * _items by the number of its index, while clearItems empties the scene. The selection lives in
 * _selection, apart from QGraphicsScene's own, and supplies the indexes on which the structural
 * edits work. An edit does not touch the items itself: it pushes an undo command, and the scene
 * follows through the notifications. Both containers hold plain pointers, so they must let go of
 * an item before it is deleted.
 */
#include "canvo/sfc/schematic/Model.h"

#include <algorithm>

#include <QGraphicsRectItem>
#include <QGraphicsSceneHelpEvent>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QKeyEvent>
#include <QPointer>
#include <QSettings>

#include "canvo/Actions.h"
#include "canvo/HelpSystem.h"
#include "canvo/sfc/model/actions/InsertBranch.h"
#include "canvo/sfc/model/actions/InsertJump.h"
#include "canvo/sfc/model/actions/InsertStepTransition.h"
#include "canvo/sfc/model/actions/RemoveItem.h"
#include "canvo/sfc/schematic/AlternativeBranchCloseItem.h"
#include "canvo/sfc/schematic/AlternativeBranchOpenItem.h"
#include "canvo/sfc/schematic/JumpItem.h"
#include "canvo/sfc/schematic/ParallelBranchCloseItem.h"
#include "canvo/sfc/schematic/ParallelBranchOpenItem.h"
#include "canvo/sfc/schematic/StepItem.h"
#include "canvo/sfc/schematic/TransitionItem.h"
#include "canvo/sfc/schematic/TransitionItemEditor.h"

namespace canvo {
namespace sfc {
namespace schematic {

namespace actions = sfc::model::actions;
using sfc::model::ModelIndex;

// The constructor is private, so code outside the class gets a scene only from here, already owned
// by a shared pointer.
ModelPtr Model::create(const sfc::model::ModelPtr& model) { return ModelPtr(new Model(model)); }

Model::Model(const sfc::model::ModelPtr& model) : QGraphicsScene(nullptr), _model(model) {
  // Both connections come before layoutChanged(), so that whatever it announces already reaches
  // this scene.
  connect(_model.get(), &sfc::model::Model::dataChanged, this, &Model::on_dataChanged);
  connect(_model.get(), &sfc::model::Model::clearItems, this, &Model::on_clearItems);
  _model->layoutChanged();
  // Keeps the scene's area 10 units beyond the chart's top-left corner.
  addRect(QRectF(-10, -10, 1, 1), QPen(Qt::NoPen));
  setFocusItem(nullptr, Qt::OtherFocusReason);
}

Model::~Model() {
  // Disconnecting first keeps late notifications away from a scene that is being torn down. The
  // items are not deleted here: QGraphicsScene's destructor, which runs after this body, does
  // that.
  disconnect(_model.get(), nullptr, this, nullptr);
  _items.clear();
  _selection.clear();
}

QVariant Model::data(const ModelIndex& index, int role) const { return _model->data(index, role); }

void Model::setData(const ModelIndex& index, const QVariant& value, int role) {
  _model->setData(index, value, role);
}

// The level belongs to the whole chart, hence the null index. Level 1 is read-only and level 2
// hidden; both count as protected, so level 2 gives true for isProtected() but false for
// isReadOnly().
int Model::protection() const { return data(ModelIndex::null, sfc::model::ProtectionRole).toInt(); }
bool Model::isProtected() const { return protection() != 0; }
bool Model::isReadOnly() const { return protection() == 1; }
bool Model::isHidden() const { return protection() == 2; }
QString Model::name() const { return data(ModelIndex::null, sfc::model::NameRole).toString(); }
QString Model::displayName() const { return name(); }

bool Model::isMagnifierOn() { return Actions::singleton()->magnifierAction.isChecked(); }

ModelItem* Model::item(const ModelIndex& index) const { return _items.value(index.toUnsignedInt(), nullptr); }

// Notifications of the chart editor model.

void Model::on_dataChanged(canvo::sfc::model::ModelIndex index, int role) {
  // Handled before the lookup below, because an added item normally has no scene item yet and
  // would be dropped there.
  if (role == sfc::model::ItemAddedRole) {
    addItem(index);
    return;
  }
  ModelItem* const found = item(index);
  // Changes to an index that has no scene item are ignored.
  if (!found) {
    return;
  }
  if (role == sfc::model::ItemRemovedRole) {
    // The selection is cleared while the item is still alive, because clearSelection() calls
    // setSelected() on each selected item. This drops the whole selection, even if the removed
    // item was not in it. QGraphicsScene::removeItem() then hands ownership back, which is why the
    // item is deleted here.
    clearSelection();
    _items.remove(index.toUnsignedInt());
    removeItem(found);
    delete found;
    return;
  }
  // The notification carries only the role, so the value is read from the model at this point.
  found->dataChanged(_model->data(index, role), role);
  if (role == sfc::model::LayoutChangedRole) {
    // The items are laid out one by one: a condition to the left of this item in its row may
    // have taken the room this item now fills.
    for (ModelItem* const other : _items) {
      auto* const transition = dynamic_cast<TransitionItem*>(other);
      // Only transitions strictly to the left are refitted: an item laid out at row 3, column 2
      // affects those of row 3 in columns 0 and 1, but none in column 3 or in another row.
      if (transition && other->row() == found->row() && other->col() < found->col()) {
        transition->fitCondition();
      }
    }
  }
}

// Builds the scene item that matches the chart item's type. An index unknown to the model, or a
// type without a case below, adds nothing.
void Model::addItem(const ModelIndex& index) {
  const sfc::model::ModelItemPtr chartItem = _model->item(index);
  if (!chartItem) {
    return;
  }
  ModelItem* made = nullptr;
  switch (chartItem->type()) {
  case sfc::model::ModelItem::InitialStep:
  case sfc::model::ModelItem::Step: {
    auto* step = new StepItem(this, index);
    // A step's request to show its subprogram goes straight to the chart model; the scene takes no
    // part in it.
    connect(step, &StepItem::raiseSDFView, _model.get(), &sfc::model::Model::on_raiseSDFView);
    made = step;
    break;
  }
  case sfc::model::ModelItem::Transition:
    made = new TransitionItem(this, index);
    break;
  case sfc::model::ModelItem::ParallelBranchOpen:
    made = new ParallelBranchOpenItem(this, index);
    break;
  case sfc::model::ModelItem::ParallelBranchClose:
    made = new ParallelBranchCloseItem(this, index);
    break;
  case sfc::model::ModelItem::AlternativeBranchOpen:
    made = new AlternativeBranchOpenItem(this, index);
    break;
  case sfc::model::ModelItem::AlternativeBranchClose:
    made = new AlternativeBranchCloseItem(this, index);
    break;
  case sfc::model::ModelItem::Jump:
    made = new JumpItem(this, index);
    break;
  }
  if (!made) {
    return;
  }
  ModelItem* const previous = _items.value(index.toUnsignedInt(), nullptr);
  if (previous && previous != made) {
    // A second announcement of the same index replaces the item shown for it.
    _selection.removeAll(previous);
    removeItem(previous);
    delete previous;
  }
  _items.insert(index.toUnsignedInt(), made);
  QGraphicsScene::addItem(made);
  for (QGraphicsView* view : views()) {
    view->viewport()->update();
  }
}

void Model::on_clearItems() {
  // Emptied first, so listeners to the selectionChanged emitted by clearSelection() find no item
  // by index any more. The items themselves must still exist at that point, since clearSelection()
  // resets their flags; the deletes therefore come last.
  _items.clear();
  clearSelection();
  // Chart items first: each takes its editors with it, a lifted one included; then what else
  // is left at the top level (the anchor).
  for (int pass = 0; pass < 2; ++pass) {
    // The items are gathered before any is deleted, and only those without a parent: deleting an
    // item deletes its children, so a child in the list would be freed twice. The second pass asks
    // items() afresh and so sees only what survived the first.
    QList<QGraphicsItem*> doomed;
    for (QGraphicsItem* each : items()) {
      if (!each->parentItem() && (pass == 1 || dynamic_cast<ModelItem*>(each))) {
        doomed.append(each);
      }
    }
    for (QGraphicsItem* each : doomed) {
      removeItem(each);
      delete each;
    }
  }
}

// Selection.

void Model::clearSelection() {
  // Goes through the stored pointers, so an item must leave _selection before it is deleted.
  // selectionChanged is emitted even when nothing was selected.
  for (ModelItem* each : _selection) {
    each->setSelected(false);
  }
  _selection.clear();
  QGraphicsScene::clearSelection();
  emit selectionChanged();
}

void Model::selectAll() {
  _selection.clear();
  QGraphicsScene::clearSelection();
  // The items come in hash order, so selection() has no meaningful order after this;
  // selectionIndexes() sorts for itself. Old selection flags need no reset, because each item in
  // _items is flagged again.
  for (ModelItem* each : _items) {
    each->setSelected(true);
    _selection.append(each);
  }
  emit selectionChanged();
}

void Model::showDynamicHelp() {
  if (HelpSystem* const help = HelpSystem::singleton()) {
    help->helpAction(QStringLiteral("chart_editor"))->trigger();
  }
}

// Looks up the chart item behind each selected scene item, skips those the model does not find,
// and sorts the rest with the chart's own comparison. The order of clicks therefore does not reach
// the edits, except between items that compare equal, which the stable sort leaves in click order.
QList<ModelIndex> Model::selectionIndexes() const {
  std::vector<sfc::model::ModelItemPtr> chartItems;
  for (ModelItem* each : _selection) {
    if (const sfc::model::ModelItemPtr found = _model->item(each->index())) {
      chartItems.push_back(found);
    }
  }
  std::stable_sort(chartItems.begin(), chartItems.end(),
                   [](const sfc::model::ModelItemPtr& a, const sfc::model::ModelItemPtr& b) {
                     return sfc::model::ModelItem::lessThan(a.get(), b.get());
                   });
  QList<ModelIndex> indexes;
  for (const auto& each : chartItems) {
    indexes.append(each->index());
  }
  return indexes;
}

void Model::recoverSelection(const QList<ModelIndex>& indexes) {
  // This already emits selectionChanged with nothing selected, so listeners hear the signal twice:
  // once for the empty selection and once for the recovered one.
  clearSelection();
  for (const ModelIndex& index : indexes) {
    // Looked up by index because an edit may have put a new scene item in place of the old one.
    // Indexes that no longer have an item are skipped.
    if (ModelItem* found = item(index)) {
      _selection.append(found);
      found->setSelected(true);
    }
  }
  emit selectionChanged();
}

// Edits.

QList<int> Model::possibleActions() const {
  QList<int> possible;
  // A protected chart is locked for editing: no edit is offered.
  if (isProtected()) {
    return possible;
  }
  // The checks get the same sorted indexes that the edits below pass to their commands.
  const QList<ModelIndex> sel = selectionIndexes();
  sfc::model::Model* const model = _model.get();
  // The branch checks take no side, so left and right are offered or withheld as a pair.
  if (actions::InsertAlternativeBranch::isActionAllowed(model, sel)) {
    possible << AlternativeBranchLeft << AlternativeBranchRight;
  }
  if (actions::InsertParallelBranch::isActionAllowed(model, sel)) {
    possible << ParallelBranchLeft << ParallelBranchRight;
  }
  if (actions::InsertStepTransition::isActionAllowed(model, sel, actions::InsertStepTransition::Before)) {
    possible << StepTransitionBefore;
  }
  if (actions::InsertStepTransition::isActionAllowed(model, sel, actions::InsertStepTransition::After)) {
    possible << StepTransitionAfter;
  }
  if (actions::InsertJump::isActionAllowed(model, sel)) {
    possible << JumpAfter;
  }
  // The false asks about removing the selection alone; whether its whole branch could go is not
  // reported in this list.
  if (actions::RemoveItem::isActionAllowed(model, sel, false)) {
    possible << Remove;
  }
  return possible;
}

// Shared path of the insertions: pushes one Command built from the chart model, the selection and
// any extra arguments. The template can be defined outside the header because it is private and
// its uses are in this file.
template <class Command, class... Args> void Model::insert(Args... args) {
  if (isProtected()) {
    return;
  }
  // Kept as indexes, not item pointers, because the command may cause items to be deleted or
  // replaced, and a removal clears the selection. The same indexes then restore the selection.
  const QList<ModelIndex> sel = selectionIndexes();
  _model->pushUndoAction(new Command(_model.get(), sel, args...));
  recoverSelection(sel);
}

void Model::insertStepTransitionBefore() {
  insert<actions::InsertStepTransition>(int(actions::InsertStepTransition::Before));
}
void Model::insertStepTransitionAfter() {
  insert<actions::InsertStepTransition>(int(actions::InsertStepTransition::After));
}
void Model::insertAlternativeBranchLeft() {
  insert<actions::InsertAlternativeBranch>(int(actions::InsertBranch::Left));
}
void Model::insertAlternativeBranchRight() {
  insert<actions::InsertAlternativeBranch>(int(actions::InsertBranch::Right));
}
void Model::insertParallelBranchLeft() {
  // Read at each insertion, so a changed setting applies from the next branch on; a missing
  // setting counts as 0.0.
  const double time = QSettings().value("Models/SDF/DefaultTimeSlice", 0.0).toDouble();
  insert<actions::InsertParallelBranch>(int(actions::InsertBranch::Left), util::XTime(time).toSeconds());
}
void Model::insertParallelBranchRight() {
  const double time = QSettings().value("Models/SDF/DefaultTimeSlice", 0.0).toDouble();
  insert<actions::InsertParallelBranch>(int(actions::InsertBranch::Right), util::XTime(time).toSeconds());
}
void Model::insertJumpAfter() { insert<actions::InsertJump>(); }

void Model::remove(bool wholeBranch) {
  if (isProtected()) {
    return;
  }
  const QList<ModelIndex> sel = selectionIndexes();
  // A selection that may not be removed pushes nothing, so it leaves no empty step in the undo
  // history.
  if (!actions::RemoveItem::isActionAllowed(_model.get(), sel, wholeBranch)) {
    return;
  }
  // Unlike insert(), this restores no selection, since the selected items are the ones to be
  // removed.
  _model->pushUndoAction(new actions::RemoveItem(_model.get(), sel, wholeBranch));
}

bool Model::willRemoveStepItems(QList<ModelIndex>* steps, bool wholeBranch) const {
  return actions::RemoveItem::willRemoveStepItems(_model.get(), selectionIndexes(), steps, wholeBranch);
}

// Mouse and keys.

void Model::mousePressEvent(QGraphicsSceneMouseEvent* event) {
  // The press ends here: it neither changes the selection nor reaches an item.
  if (isMagnifierOn()) {
    event->accept();
    return;
  }
  // Descending order puts the topmost item first, and only that one decides what the press means.
  const QList<QGraphicsItem*> under = items(event->scenePos(), Qt::IntersectsItemShape, Qt::DescendingOrder);
  QGraphicsItem* const top = under.isEmpty() ? nullptr : under.first();
  QGraphicsItem* const focused = focusItem();
  const bool right = event->button() == Qt::RightButton;
  const bool left = event->button() == Qt::LeftButton;
  // Only a chart item on top is selected; an editor or empty space is not. A press on a step's
  // name or subprogram line that is not being edited is a press on the step: it selects the step
  // (the palette then acts on it) and starts no edit and opens no list; a right press is followed
  // by the step's own menu. A double click on the name renames the step, one on the subprogram
  // line opens its list, as does a press on the line's arrow.
  auto* const stepOfText =
      (right || left) && top && top != focused ? dynamic_cast<StepItem*>(top->parentItem()) : nullptr;
  auto* const stepOfArrow = left && !stepOfText ? dynamic_cast<StepItem*>(top) : nullptr;
  // The arrow's rectangle is in the step's own coordinates, so the scene position is mapped into
  // them first.
  const bool onArrow = stepOfArrow && stepOfArrow->listArrowRect().contains(stepOfArrow->mapFromScene(event->scenePos()));
  // A guarded pointer, because the focus change and the selectionChanged listeners below can run
  // other code. If that deletes the item, the pointer becomes null and the press selects nothing.
  QPointer<ModelItem> pressed = stepOfText ? stepOfText : dynamic_cast<ModelItem*>(top);
  // The text being edited keeps its edit on a right press, for its own menu.
  const bool onEditedText = right && top && top == focused;
  // A transition's editor keeps the focus here; other focused items lose it before the selection
  // changes.
  if (focused && !dynamic_cast<TransitionItemEditor*>(focused) && !onEditedText) {
    setFocusItem(nullptr, Qt::OtherFocusReason);
  }
  const bool ctrl = event->modifiers() & Qt::ControlModifier;
  // With A and B selected, a plain press on B clears both and selects B again, leaving B alone; a
  // Ctrl press on B takes out B and leaves A. A Ctrl press on empty space changes nothing, while a
  // plain one clears the selection.
  if (!ctrl) {
    clearSelection();
  }
  if (pressed) {
    if (pressed->isSelected() && ctrl) {
      _selection.removeAll(pressed);
      pressed->setSelected(false);
    } else if (!pressed->isSelected()) {
      _selection.append(pressed);
      pressed->setSelected(true);
    }
  }
  emit selectionChanged();
  if (stepOfText) {
    event->accept();
    return;
  }
  if (onArrow) {
    event->accept();
    // By now the step is selected and selectionChanged has been sent, so the list opens on a step
    // that the rest of the program already treats as current.
    stepOfArrow->openSubprogramList(event->widget());
    return;
  }
  QGraphicsScene::mousePressEvent(event);
}

void Model::mouseMoveEvent(QGraphicsSceneMouseEvent* event) {
  if (isMagnifierOn()) {
    event->accept();
    return;
  }
  QGraphicsScene::mouseMoveEvent(event);
}

void Model::mouseReleaseEvent(QGraphicsSceneMouseEvent* event) {
  if (isMagnifierOn()) {
    event->accept();
    return;
  }
  QGraphicsScene::mouseReleaseEvent(event);
}

void Model::mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event) {
  if (isMagnifierOn()) {
    event->accept();
    return;
  }
  // Only single presses on a step's text lines are held back by mousePressEvent(). A double click
  // is passed on to them, which is how the subprogram line gets to open its list.
  QGraphicsScene::mouseDoubleClickEvent(event);
}

void Model::keyPressEvent(QKeyEvent* event) {
  // The shortcuts of a step's own actions act on the one selected step, unless an editor has
  // the keys.
  if (!focusItem() && _selection.size() == 1) {
    // Modifiers and key are joined into one sequence, so Ctrl held with D equals a shortcut of
    // Ctrl+D but not one of plain D.
    const QKeySequence pressed(int(event->modifiers()) | event->key());
    for (QAction* action : _selection.first()->contextActions()) {
      if (action->isEnabled() && !action->shortcut().isEmpty() && action->shortcut() == pressed) {
        event->accept();
        action->trigger();
        // Leaves the loop at once: the action may have changed the chart, and with it the item
        // whose action list is being walked.
        return;
      }
    }
  }
  QGraphicsScene::keyPressEvent(event);
}

void Model::helpEvent(QGraphicsSceneHelpEvent* event) {
  // A hidden chart tells nothing about its items.
  if (isHidden()) {
    event->ignore();
    return;
  }
  QGraphicsScene::helpEvent(event);
}

} // namespace schematic
} // namespace sfc
} // namespace canvo
