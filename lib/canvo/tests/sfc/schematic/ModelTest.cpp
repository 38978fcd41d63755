// The chart scene: one item per chart item placed on the grid, rebuilt by every structural
// command, the selection kept in click order and reported in chart order, the edits the
// selection allows, and the item menus.
#include <QGraphicsRectItem>
#include <QGraphicsSceneMouseEvent>
#include <QPointer>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include "SceneFixture.h"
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
#include "canvo/sfc/schematic/StepItemEditor.h"
#include "canvo/sfc/schematic/TransitionItem.h"
#include "canvo/sfc/schematic/TransitionItemEditor.h"

namespace {

using namespace canvo::sfc::schematic;
using canvo::sfc::model::ModelIndex;
namespace cm = canvo::sfc::model;
using scenetest::SceneTest;

// Counts by runtime class, so objects of a class derived from T are included.
template <class T> int countOf(const QList<ModelItem*>& items) {
  int n = 0;
  for (ModelItem* each : items) {
    n += dynamic_cast<T*>(each) ? 1 : 0;
  }
  return n;
}

TEST_F(SceneTest, OneItemPerChartItemOfTheClassOfItsType) {
  makeScene();
  const QList<ModelItem*> all = scene->modelItems();
  // The model's own count catches items that are missing as well as items made twice, which the
  // checks by name below would not notice.
  EXPECT_EQ(all.size(), model->numReachableItems());
  for (const char* name : {"s0", "s1", "sa", "sb", "pa", "pb"}) {
    EXPECT_TRUE(itemAs<StepItem>(name)) << name;
  }
  for (const char* name : {"t0", "t1", "ta", "tb", "t2", "t3"}) {
    EXPECT_TRUE(itemAs<TransitionItem>(name)) << name;
  }
  EXPECT_TRUE(itemAs<JumpItem>("j"));
  EXPECT_TRUE(itemAs<AlternativeBranchOpenItem>("A"));
  EXPECT_TRUE(itemAs<ParallelBranchOpenItem>("P"));
  EXPECT_EQ(countOf<AlternativeBranchCloseItem>(all), 1);
  EXPECT_EQ(countOf<ParallelBranchCloseItem>(all), 1);
  // The six names above are all the steps there are; none was made in addition.
  EXPECT_EQ(countOf<StepItem>(all), 6);
  EXPECT_TRUE(itemAs<StepItem>("s0")->isInitial());
  EXPECT_FALSE(itemAs<StepItem>("s1")->isInitial());
}

TEST_F(SceneTest, NameAndProtectionComeFromTheChartModel) {
  makeScene();
  EXPECT_EQ(scene->name(), "Main program");
  EXPECT_EQ(scene->displayName(), "Main program");
  EXPECT_EQ(scene->model(), model);
  EXPECT_EQ(scene->data(indexOf(e["s1"]), cm::NameRole).toString(), "S1");
  // One row for each protection level, with the columns protected, read only and hidden. Level 0
  // sets none of them, 1 makes the chart read only and 2 hides it; both count as protected.
  const bool levels[3][3] = {{false, false, false}, {true, true, false}, {true, false, true}};
  for (int level = 0; level < 3; ++level) {
    // The scene is not rebuilt between the levels, so its answers must come from the chart's
    // current state.
    chart->setProtection(morlin::Protection_t(level));
    EXPECT_EQ(scene->isProtected(), levels[level][0]) << level;
    EXPECT_EQ(scene->isReadOnly(), levels[level][1]) << level;
    EXPECT_EQ(scene->isHidden(), levels[level][2]) << level;
  }
}

TEST_F(SceneTest, ItemsSitOnTheGridAndAnAnchorKeepsTheTopLeftCorner) {
  makeScene();
  for (ModelItem* each : scene->modelItems()) {
    const int row = model->data(each->index(), cm::RowRole).toInt();
    const int col = model->data(each->index(), cm::ColumnRole).toInt();
    // A cell is 100 by 40 units: column 1, row 3 would be at (100, 120). Steps are 80 wide, which
    // leaves a gap of 20 between columns.
    EXPECT_EQ(each->pos(), QPointF(col * 100.0, row * 40.0)) << each->index().toString();
    EXPECT_EQ(each->position(), each->pos());
  }
  EXPECT_EQ(item("sb")->pos(), QPointF(100, item("sa")->pos().y()));
  bool anchor = false;
  for (QGraphicsItem* each : scene->items()) {
    // The anchor is a plain rectangle and not a chart item, so it has to be looked for among all
    // the scene's items.
    if (auto* rect = dynamic_cast<QGraphicsRectItem*>(each)) {
      // Without a pen it shows no outline, yet it still counts for the scene's extent, which is
      // what holds the corner in place.
      anchor = anchor || (rect->rect() == QRectF(-10, -10, 1, 1) && rect->pen().style() == Qt::NoPen);
    }
  }
  EXPECT_TRUE(anchor);
  EXPECT_LE(scene->sceneRect().left(), -10);
  EXPECT_LE(scene->sceneRect().top(), -10);
}

TEST_F(SceneTest, EveryStructuralCommandUndoAndRedoRebuildsAllItems) {
  makeScene();
  // A QPointer turns null when its object is destroyed. Plain pointers would not do, as a new item
  // may get the address of a deleted one.
  auto guard = [this] {
    QList<QPointer<ModelItem>> items;
    for (ModelItem* each : scene->modelItems()) {
      items.append(each);
    }
    return items;
  };
  // True for an empty list as well, so the list has to be taken while the items still exist.
  auto allGone = [](const QList<QPointer<ModelItem>>& items) {
    for (const auto& each : items) {
      if (each) {
        return false;
      }
    }
    return true;
  };
  const int before = scene->modelItems().size();
  clickItem("s1");
  auto old = guard();
  scene->insertStepTransitionAfter();
  // The old items must be gone when the call returns, not some time later. Code that holds a
  // ModelItem pointer across a structural command is left with a dangling one.
  EXPECT_TRUE(allGone(old));
  // The command adds a step and a transition, hence two items more.
  EXPECT_EQ(scene->modelItems().size(), before + 2);
  EXPECT_EQ(scene->modelItems().size(), model->numReachableItems());
  // The list has to be taken afresh: the earlier one holds only null pointers by now and would
  // pass whatever undo does.
  old = guard();
  project.undoStack()->undo();
  EXPECT_TRUE(allGone(old));
  EXPECT_EQ(scene->modelItems().size(), before);
  old = guard();
  project.undoStack()->redo();
  EXPECT_TRUE(allGone(old));
  EXPECT_EQ(scene->modelItems().size(), before + 2);
  for (ModelItem* each : scene->modelItems()) {
    // Rebuilt items stand at their place on the grid at once, with no move still to come.
    EXPECT_EQ(each->pos(), each->position());
  }
}

TEST_F(SceneTest, NotificationsForIndexesWithoutItemAreIgnored) {
  makeScene();
  const int before = scene->modelItems().size();
  // A number far beyond those of the chart's items, so the scene has no item for it.
  const ModelIndex stranger = ModelIndex::fromUnsignedInt(0xFFFFFFF0u);
  for (int role :
       {int(cm::NameRole), int(cm::LayoutChangedRole), int(cm::ItemRemovedRole), int(cm::ActiveRole)}) {
    // Calls the slot directly, past the model. The layout and removal roles are included because
    // they concern the chart's structure, not just one item's values.
    scene->on_dataChanged(stranger, role);
  }
  EXPECT_EQ(scene->modelItems().size(), before);
}

TEST_F(SceneTest, SelectionKeepsClickOrderAndReportsChartOrder) {
  makeScene();
  // Has to listen before the first click, as the count further down covers all three.
  QSignalSpy changed(scene.get(), &QGraphicsScene::selectionChanged);
  clickItem("sb");
  clickItem("s1", Qt::ControlModifier);
  clickItem("t0", Qt::ControlModifier);
  // The entries are read by position below, so a wrong size must end the test here.
  ASSERT_EQ(scene->selection().size(), 3);
  EXPECT_EQ(scene->selection()[0], item("sb"));
  EXPECT_EQ(scene->selection()[2], item("t0"));
  // The same three items in the chart's order: t0, s1, sb, although they were clicked as sb, s1,
  // t0. Commands therefore get the same input however the user picked the items.
  EXPECT_EQ(scene->selectionIndexes(),
            (QList<ModelIndex>{indexOf(e["t0"]), indexOf(e["s1"]), indexOf(e["sb"])}));
  EXPECT_GE(changed.count(), 3);
  EXPECT_TRUE(item("s1")->isSelected());
  // Qt's selectedItems() is of no use for this scene; ask selection() or selectionIndexes()
  // instead.
  EXPECT_TRUE(scene->selectedItems().isEmpty()) << "the scene's own selection stays empty";
  EXPECT_TRUE(ModelItem::lessThan(item("t0"), item("sb")));
  EXPECT_FALSE(ModelItem::lessThan(item("sb"), item("t0")));

  // Clicking in reverse order gives the same indexes.
  clickItem("t0");
  // The plain click on t0 has replaced the old selection, so these two start from a single item.
  clickItem("s1", Qt::ControlModifier);
  clickItem("sb", Qt::ControlModifier);
  EXPECT_EQ(scene->selectionIndexes(),
            (QList<ModelIndex>{indexOf(e["t0"]), indexOf(e["s1"]), indexOf(e["sb"])}));

  // Ctrl-clicking a selected item unselects only it.
  clickItem("s1", Qt::ControlModifier);
  EXPECT_EQ(scene->selectionIndexes(), (QList<ModelIndex>{indexOf(e["t0"]), indexOf(e["sb"])}));
  EXPECT_FALSE(item("s1")->isSelected());

  // Empty space: with Ctrl the selection stays, without it goes; each press is announced.
  const QPointF empty(600, 20);
  // Drops the signals of the earlier clicks, so that the next count belongs to one press alone.
  changed.clear();
  click(empty, Qt::ControlModifier);
  EXPECT_EQ(scene->selectionIndexes().size(), 2);
  EXPECT_EQ(changed.count(), 1);
  changed.clear();
  click(empty);
  EXPECT_TRUE(scene->isSelectionEmpty());
  // At least one, because emptying the selection and the press itself may each send the signal.
  EXPECT_GE(changed.count(), 1);
}

TEST_F(SceneTest, SelectAllClearSelectionAndRecoverSelection) {
  makeScene();
  QSignalSpy changed(scene.get(), &QGraphicsScene::selectionChanged);
  scene->selectAll();
  EXPECT_EQ(scene->selection().size(), scene->modelItems().size());
  // One signal for the whole operation, not one for each item.
  EXPECT_EQ(changed.count(), 1);
  scene->clearSelection();
  EXPECT_TRUE(scene->isSelectionEmpty());
  EXPECT_FALSE(item("s1")->isSelected());
  // The indexes are given against the chart's order on purpose: the selection must keep the order
  // it is handed.
  scene->recoverSelection({indexOf(e["sa"]), indexOf(e["s1"])});
  EXPECT_EQ(scene->selection(), (QList<ModelItem*>{item("sa"), item("s1")}));
  EXPECT_TRUE(item("sa")->isSelected());
}

TEST_F(SceneTest, APressOnAStepsNameSelectsTheStepAndOneOnAConditionSelectsNothing) {
  makeScene();
  clickItem("s1");
  auto* step = itemAs<StepItem>("sa");
  // A point inside the step's name text, so the press lands on the editor and not on the bare box.
  const QPointF onName = step->mapToScene(QPointF(8, 10));
  click(onName, Qt::ControlModifier);
  EXPECT_EQ(scene->selectionIndexes(), (QList<ModelIndex>{indexOf(e["s1"]), indexOf(e["sa"])}));
  click(onName);
  EXPECT_EQ(scene->selectionIndexes(), QList<ModelIndex>{indexOf(e["sa"])});
  // A single click only selects; it takes a double click to open the name for editing, as the next
  // test does.
  EXPECT_FALSE(step->nameEditor()->isEditing());
  // A condition is typed over at once: a press on it selects nothing.
  auto* const condition = itemAs<TransitionItem>("t1")->editor();
  // The plain press also drops the step selected before, which leaves nothing selected.
  click(condition->mapToScene(condition->boundingRect().center()));
  EXPECT_TRUE(scene->isSelectionEmpty());
}

TEST_F(SceneTest, APressCommitsAnOpenStepNameEditButKeepsAConditionEdit) {
  makeScene();
  auto* step = itemAs<StepItem>("s1");
  QTest::mouseDClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, at(step->mapToScene(QPointF(8, 10))));
  ASSERT_TRUE(step->nameEditor()->isEditing());
  // Moves the cursor behind the existing text, so the typed letter is appended: "S1" becomes
  // "S1x".
  key(Qt::Key_End);
  type("x");
  // No Return key is sent: the press on another item is what ends the edit and stores the name.
  clickItem("sb");
  EXPECT_FALSE(step->nameEditor()->isEditing());
  EXPECT_EQ(model->data(indexOf(e["s1"]), cm::NameRole).toString(), "S1x");
  EXPECT_EQ(project.undoStack()->count(), 1);
  EXPECT_EQ(project.undoStack()->text(0), "Set step name to \"S1x\"");

  auto* transition = itemAs<TransitionItem>("t1");
  // Unlike a step's name, a condition is open for editing as soon as it has the focus.
  transition->editor()->setFocus(Qt::MouseFocusReason);
  ASSERT_TRUE(transition->editor()->isEditing());
  QSignalSpy changed(scene.get(), &QGraphicsScene::selectionChanged);
  // Sent straight to the scene and not through the view, so only the scene's own handling of a
  // press is at work.
  QGraphicsSceneMouseEvent press(QEvent::GraphicsSceneMousePress);
  press.setScenePos(QPointF(600, 20));
  press.setButton(Qt::LeftButton);
  press.setButtons(Qt::LeftButton);
  QApplication::sendEvent(scene.get(), &press);
  // sb is still selected from the click above. The press on empty space drops it, which gives one
  // signal, and then announces itself with another.
  EXPECT_EQ(changed.count(), 2) << "the cleared selection and the press";
}

TEST_F(SceneTest, InsertsRestoreTheSelectionAndRemovalsEmptyIt) {
  makeScene();
  clickItem("s1");
  clickItem("t1", Qt::ControlModifier);
  // Kept as indexes, because the items themselves are deleted when the insertion rebuilds the
  // scene.
  const QList<ModelIndex> before = scene->selectionIndexes();
  scene->insertStepTransitionBefore();
  EXPECT_EQ(scene->selectionIndexes(), before);
  EXPECT_TRUE(item("s1")->isSelected());
  scene->clearSelection();
  clickItem("pa");
  QList<ModelIndex> steps;
  // Tells beforehand which steps a removal would take and puts them in the list. The flag has the
  // same value as in the remove call below, so that both speak of the same removal.
  EXPECT_TRUE(scene->willRemoveStepItems(&steps, false));
  EXPECT_EQ(steps, QList<ModelIndex>{indexOf(e["pa"])});
  const int commands = project.undoStack()->count();
  scene->remove(false);
  // The whole removal is one command, so a single undo brings everything back.
  EXPECT_EQ(project.undoStack()->count(), commands + 1);
  EXPECT_TRUE(scene->isSelectionEmpty());
  EXPECT_FALSE(item("pa"));
}

TEST_F(SceneTest, PossibleActionsFollowTheCommandsInOrder) {
  makeScene();
  namespace ca = canvo::sfc::model::actions;
  // The empty name stands for the case with nothing selected.
  for (const char* name : {"", "s0", "s1", "t1", "sa", "pa", "j", "A", "P"}) {
    // Needed for that case, which calls no recoverSelection and would otherwise keep the item of
    // an earlier round.
    scene->clearSelection();
    if (*name) {
      scene->recoverSelection({indexOf(e[name])});
    }
    const QList<ModelIndex> sel = scene->selectionIndexes();
    // The lists are compared with their order, so the checks below must run in the scene's order:
    // alternative branch 2 and 3, parallel branch 4 and 5, step before 0, step after 1, jump 6,
    // removal 7.
    QList<int> expected;
    if (ca::InsertAlternativeBranch::isActionAllowed(model.get(), sel)) {
      expected << 2 << 3;
    }
    if (ca::InsertParallelBranch::isActionAllowed(model.get(), sel)) {
      expected << 4 << 5;
    }
    if (ca::InsertStepTransition::isActionAllowed(model.get(), sel, ca::InsertStepTransition::Before)) {
      expected << 0;
    }
    if (ca::InsertStepTransition::isActionAllowed(model.get(), sel, ca::InsertStepTransition::After)) {
      expected << 1;
    }
    if (ca::InsertJump::isActionAllowed(model.get(), sel)) {
      expected << 6;
    }
    if (ca::RemoveItem::isActionAllowed(model.get(), sel, false)) {
      expected << 7;
    }
    const QList<int> possible = scene->possibleActions();
    EXPECT_EQ(possible, expected) << name;
    // Both sides of a branch hang on one check, so the scene offers them together or not at all.
    EXPECT_EQ(possible.contains(2), possible.contains(3)) << name;
    EXPECT_EQ(possible.contains(4), possible.contains(5)) << name;
  }
  scene->recoverSelection({indexOf(e["s1"])});
  // Two empty lists would have matched above as well; this makes sure that a plain step really
  // offers something.
  EXPECT_TRUE(scene->possibleActions().contains(1));
  EXPECT_TRUE(scene->possibleActions().contains(7));
}

TEST_F(SceneTest, EveryInsertOperationPushesOneCommand) {
  makeScene();
  // Pairs each scene operation with the item it starts from. The jump starts from sb, the others
  // from s1.
  const std::vector<std::pair<const char*, void (Model::*)()>> inserts{
      {"s1", &Model::insertStepTransitionBefore},
      {"s1", &Model::insertStepTransitionAfter},
      {"s1", &Model::insertAlternativeBranchLeft},
      {"s1", &Model::insertAlternativeBranchRight},
      {"s1", &Model::insertParallelBranchLeft},
      {"s1", &Model::insertParallelBranchRight},
      {"sb", &Model::insertJumpAfter}};
  for (const auto& insert : inserts) {
    // The insertions are not undone, so the chart grows from round to round; both counts are
    // therefore taken anew each time.
    scene->recoverSelection({indexOf(e[insert.first])});
    const int commands = project.undoStack()->count();
    const int items = scene->modelItems().size();
    (scene.get()->*insert.second)();
    EXPECT_EQ(project.undoStack()->count(), commands + 1);
    // How many items are added differs between the operations, so only growth is checked.
    EXPECT_GT(scene->modelItems().size(), items);
    // The items were all replaced in between, so the selection must have been restored from its
    // indexes.
    EXPECT_EQ(scene->selectionIndexes(), QList<ModelIndex>{indexOf(e[insert.first])});
  }
}

TEST_F(SceneTest, ItemMenusOfferTheItemsActionsAndTheAllowedDeletions) {
  makeScene();
  const QStringList stepMenu = menuAt(inside("s1"));
  // The entries are read by position below, so a shorter menu must end the test here.
  ASSERT_GE(stepMenu.size(), 5);
  EXPECT_EQ(stepMenu[0], "&Go to subprogram");
  EXPECT_EQ(stepMenu[1], "Set &timeslice...");
  EXPECT_EQ(stepMenu[2], "&Rename step");
  EXPECT_EQ(stepMenu[3], "&Insert step after");
  // A separator appears in the list as "|".
  EXPECT_EQ(stepMenu[4], "|");
  EXPECT_TRUE(stepMenu.contains("&Delete"));
  EXPECT_EQ(scene->selectionIndexes(), QList<ModelIndex>{indexOf(e["s1"])}) << "the right press selected it";

  namespace ca = canvo::sfc::model::actions;
  for (const char* name : {"t0", "t1", "tb", "j", "A", "P", "s0"}) {
    const QList<ModelIndex> only{indexOf(e[name])};
    QStringList expected;
    // The last argument tells the two deletions apart: false for the item alone, true for the
    // whole branch.
    const bool single = ca::RemoveItem::isActionAllowed(model.get(), only, false);
    const bool whole = ca::RemoveItem::isActionAllowed(model.get(), only, true);
    const QStringList menu = menuAt(inside(name));
    SCOPED_TRACE(name + (": " + menu.join(",").toStdString()));
    EXPECT_EQ(menu.contains("&Delete"), single) << name;
    EXPECT_EQ(menu.contains("D&elete whole branch"), whole) << name;
    // s0 is a step and has entries of its own, such as renaming, so its menu is never empty. The
    // other items here offer nothing but deletions and show no menu if neither is allowed.
    if (std::string(name) != "s0") {
      EXPECT_EQ(menu.isEmpty(), !single && !whole) << name;
    }
  }
}

TEST_F(SceneTest, TheMagnifierKeepsPressesAndMenusAwayFromTheItems) {
  makeScene();
  clickItem("s1");
  // The magnifier is switched by an action shared across the application, not by a setting of this
  // scene.
  canvo::Actions::singleton()->magnifierAction.setChecked(true);
  QGraphicsSceneMouseEvent press(QEvent::GraphicsSceneMousePress);
  press.setScenePos(inside("sb"));
  press.setButton(Qt::LeftButton);
  press.setButtons(Qt::LeftButton);
  QApplication::sendEvent(scene.get(), &press);
  // Without the magnifier this press on sb would have replaced the selection.
  EXPECT_EQ(scene->selectionIndexes(), QList<ModelIndex>{indexOf(e["s1"])});
  EXPECT_TRUE(menuAt(inside("sb")).isEmpty());
}

} // namespace
