// The project view as a person uses its tabs: opening, switching with the keys, the close button
// and Ctrl+Shift+W, the tab menu with lock and hide, names of new and renamed subprograms, the
// running marks and the undo of what the tabs did.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGraphicsItem>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QTabBar>
#include <QTest>
#include <QUndoStack>

#include "ViewFixture.h"
#include "canvo/Actions.h"
#include "canvo/project/Manager.h"
#include "canvo/project/SDFView.h"
#include "canvo/project/SFCToolBar.h"
#include "canvo/project/SFCView.h"
#include "canvo/sdf/model/Model.h"
#include "canvo/sdf/schematic/Model.h"
#include "canvo/sfc/model/ModelItem.h"
#include "canvo/sfc/schematic/Model.h"
#include "canvo/sfc/schematic/SDFEditor.h"
#include "canvo/sfc/schematic/StepItem.h"
#include "canvo/sfc/schematic/View.h"
#include "canvo/sdf/schematic/View.h"
#include "canvo/variablemanager/MainView.h"
#include "morlin/model/Project.h"
#include "morlin/sdf/model/Model.h"
#include "morlin/sfc/model/Model.h"
#include "morlin/sfc/model/SFCItem.h"
#include "morlin/sfc/model/SFCSimple.h"

using canvo::project::SDFView;
using canvo::project::SFCView;
using State = morlin::sim::ExecutionState;

namespace viewtest {
namespace {

canvo::Actions& actions() { return *canvo::Actions::singleton(); }

// Fills a menu that is never shown, so no popup loop starts. Separators appear as "-".
QStringList menuTexts(canvo::project::View* view, int tab) {
  QMenu menu;
  view->fillTabMenu(&menu, tab);
  QStringList texts;
  for (QAction* action : menu.actions()) {
    texts.append(action->isSeparator() ? QStringLiteral("-") : action->text());
  }
  return texts;
}

// The entry runs before this function returns, including a dialog it opens, so the answer to that
// dialog has to be scheduled before the call. An entry that is not in the menu fails the test.
void triggerMenuEntry(canvo::project::View* view, int tab, const QString& text) {
  QMenu menu;
  view->fillTabMenu(&menu, tab);
  for (QAction* action : menu.actions()) {
    if (action->text() == text) {
      action->trigger();
      return;
    }
  }
  ADD_FAILURE() << "no entry " << text.toStdString();
}

// The lower bound keeps out black, which a transparent pixel or a missing icon gives: (128, 128,
// 128) is grey here, (0, 0, 0) is not.
bool isGrey(const QColor& c) { return c.red() == c.green() && c.green() == c.blue() && c.red() > 100; }
// A strong green such as (0, 200, 0) passes, a pale one such as (120, 220, 120) does not, because
// its red and blue are not below 100.
bool isGreen(const QColor& c) { return c.green() > 150 && c.red() < 100 && c.blue() < 100; }
// Blue has to exceed both other channels, so (80, 120, 255) passes and white, with three equal
// channels, fails.
bool isBlue(const QColor& c) { return c.blue() > 200 && c.red() < c.blue() && c.green() < c.blue(); }

using ViewTest = ViewFixture;

TEST_F(ViewTest, AFreshViewShowsOnlyTheMainProgramBoundToTheChart) {
  EXPECT_EQ("ProjectView", view->objectName().toStdString());
  EXPECT_TRUE(view->testAttribute(Qt::WA_DeleteOnClose));
  ASSERT_EQ(1, view->count());
  EXPECT_EQ("Main program", view->tabText(0).toStdString());
  EXPECT_TRUE(qobject_cast<SFCView*>(view->widget(0)));
  EXPECT_TRUE(isGrey(iconCentre(0))) << iconCentre(0).name().toStdString();
  EXPECT_FALSE(project->isModified()) << "building the view changes nothing of the project";
  showActive();
  // isVisible() is false for a child of a hidden window as well, so the view has to be shown
  // before the check says anything about the button.
  auto* const close = qobject_cast<QPushButton*>(view->cornerWidget(Qt::TopRightCorner));
  ASSERT_TRUE(close);
  EXPECT_FALSE(close->isVisible()) << "the main program cannot be closed";
  EXPECT_EQ("Close tab (Ctrl+Shift+W)", close->toolTip().toStdString());
  for (QAction* action : {&actions().showDataAction, &actions().showToolTipsAction}) {
    EXPECT_FALSE(action->isChecked());
    EXPECT_FALSE(action->isEnabled());
  }
  EXPECT_TRUE(actions().dynamicHelpAction.isEnabled()) << "F1 opens the chart's help";
  EXPECT_EQ(project->sfcModel(), project->activeProgram());

  auto* const chart = qobject_cast<SFCView*>(view->widget(0))->model().get();
  ASSERT_EQ(chart, view->currentScene());
  // The selection actions are shared by the whole editor and act on the scene of the current tab,
  // here the chart.
  actions().selectAllAction.trigger();
  EXPECT_FALSE(chart->selection().isEmpty()) << "select all reaches the chart";
  actions().clearSelectionAction.trigger();
  EXPECT_TRUE(chart->selection().isEmpty());
}

// on_raiseView takes the subprogram itself, while sdfView, getTab and isActive take its
// controller. Both have to lead to the same tab, so the second call finds tab 1 instead of adding
// a tab 2.
TEST_F(ViewTest, ASubprogramHasOneTabAndOnlyRaisingMakesItCurrent) {
  const auto count = subprogram("Count");
  view->on_raiseView(count->subprogram(), false);
  EXPECT_EQ(2, view->count());
  EXPECT_EQ(0, view->currentIndex()) << "opened without being made current";
  view->on_raiseView(count->subprogram(), true);
  EXPECT_EQ(2, view->count()) << "no second tab";
  EXPECT_EQ(1, view->currentIndex());
  EXPECT_EQ(view->sdfView(count), view->currentWidget());
  EXPECT_EQ("Count", view->tabText(1).toStdString());
  EXPECT_EQ(count, project->activeProgram());
  EXPECT_TRUE(view->isActive(count));
  EXPECT_EQ(view->sdfView(count)->model().get(), view->currentScene());
}

TEST_F(ViewTest, CtrlPageKeysWrapAroundTheTabs) {
  view->on_raiseView(subprogram("Count")->subprogram(), false);
  view->on_raiseView(subprogram("Double")->subprogram(), false);
  // The key events need an active window. With three tabs and tab 0 current, the keys below lead
  // from 0 to 2, back to 0 and on to 1.
  showActive();
  QTest::keyClick(view, Qt::Key_PageUp, Qt::ControlModifier);
  EXPECT_EQ(2, view->currentIndex()) << "from the first tab to the last";
  QTest::keyClick(view, Qt::Key_PageDown, Qt::ControlModifier);
  EXPECT_EQ(0, view->currentIndex()) << "from the last tab to the first";
  QTest::keyClick(view, Qt::Key_PageDown, Qt::ControlModifier);
  EXPECT_EQ(1, view->currentIndex());
  auto* const close = view->cornerWidget(Qt::TopRightCorner);
  EXPECT_TRUE(close->isVisible()) << "a subprogram tab can be closed";
}

TEST_F(ViewTest, TheConnectorActionsFollowTheSubprogramTab) {
  // The setting outlives the program, so a value left by an earlier run would decide the first
  // checks. Removing it gives the state of a new profile.
  QSettings().remove(QStringLiteral("Models/SDF/ShowConnectorValues"));
  const auto count = subprogram("Count");
  view->on_raiseView(count->subprogram(), true);
  SDFView* const tab = view->sdfView(count);
  EXPECT_TRUE(actions().showDataAction.isEnabled());
  EXPECT_TRUE(actions().dynamicHelpAction.isEnabled());
  EXPECT_TRUE(actions().showDataAction.isChecked()) << "a new profile shows the values";
  EXPECT_TRUE(tab->model()->showData());

  // On the chart's tab the action is unchecked, but this must not be written back to the
  // subprogram, or the return to tab 1 would find its values switched off.
  view->setCurrentIndex(0);
  EXPECT_FALSE(actions().showDataAction.isChecked());
  EXPECT_TRUE(tab->model()->showData()) << "leaving the tab keeps the subprogram's setting";
  view->setCurrentIndex(1);
  EXPECT_TRUE(actions().showDataAction.isChecked());
  EXPECT_FALSE(actions().showToolTipsAction.isChecked());

  // The user's choice reaches every diagram, this one at once and the next when it is shown.
  actions().showDataAction.trigger();
  EXPECT_FALSE(tab->model()->showData()) << "the action reaches the scene";
  // This diagram is opened after the choice was made and has to start with the values off. The
  // next trigger, made here, has to reach the first diagram when its tab is current again.
  const auto twice = subprogram("Double");
  view->on_raiseView(twice->subprogram(), true);
  EXPECT_FALSE(actions().showDataAction.isChecked());
  EXPECT_FALSE(view->sdfView(twice)->model()->showData());
  actions().showDataAction.trigger();
  view->setCurrentIndex(1);
  EXPECT_TRUE(tab->model()->showData());

  // Descriptions are one diagram's own; put away, they give the values back.
  actions().showToolTipsAction.trigger();
  EXPECT_TRUE(tab->model()->showToolTips());
  EXPECT_FALSE(actions().showDataAction.isChecked());
  // Tab 2 still shows its values, although the descriptions on tab 1 have unchecked the action
  // there. A description setting shared by the diagrams would fail here.
  view->setCurrentIndex(2);
  EXPECT_TRUE(view->sdfView(twice)->model()->showData());
  view->setCurrentIndex(1);
  EXPECT_TRUE(actions().showToolTipsAction.isChecked()) << "kept by its diagram";
  actions().showToolTipsAction.trigger();
  EXPECT_TRUE(actions().showDataAction.isChecked());
  EXPECT_TRUE(tab->model()->showData());
}

TEST_F(ViewTest, TheMainProgramTabCannotBeClosed) {
  QString title;
  QString text;
  // Scheduled first, because closeCurrentTab does not return before its message box is closed. If
  // no box opened, the title would stay empty and the comparison would fail.
  answerMessageBox(QMessageBox::Ok, &title, &text);
  view->closeCurrentTab();
  EXPECT_EQ("Close Tab", title.toStdString());
  EXPECT_EQ("The main program tab cannot be closed.", text.toStdString());
  EXPECT_EQ(1, view->count());
}

TEST_F(ViewTest, CtrlShiftWClosesOnlyTheTabOfAUsedSubprogram) {
  const auto count = subprogram("Count");
  view->on_raiseView(count->subprogram(), true);
  showActive();
  // "Count" is run by a step of the chart, so closing its tab must neither ask nor push a command.
  // The size of the undo stack before and after shows the latter.
  const int commands = project->undoStack()->count();
  QTest::keyClick(view, Qt::Key_W, Qt::ControlModifier | Qt::ShiftModifier);
  // The shortcut animates the button's click.
  EXPECT_TRUE(QTest::qWaitFor([this] { return view->count() == 1; }, 5000));
  EXPECT_EQ(-1, view->getTab(count));
  EXPECT_TRUE(subprogram("Count")) << "the subprogram stays in the project";
  EXPECT_EQ(commands, project->undoStack()->count());
  EXPECT_EQ(-1, view->runningTab());
}

TEST_F(ViewTest, ClosingAnUnusedSubprogramAsksAndRemovesItUndoably) {
  // Adding the subprogram also opens its tab and makes it current, as the two assertions below
  // require. The addition lies on the undo stack before the removal that follows.
  const auto spare = addUnused("Spare");
  ASSERT_EQ(1, view->getTab(spare));
  ASSERT_EQ(1, view->currentIndex());
  showActive();

  QString title;
  QString text;
  answerMessageBox(QMessageBox::No, &title, &text);
  view->closeCurrentTab();
  EXPECT_EQ("Close", title.toStdString());
  EXPECT_EQ("This will remove the subprogram from the project. Do you want to close the tab?",
            text.toStdString());
  EXPECT_EQ(2, view->count()) << "No changes nothing";

  const QStringList before = tabTexts();
  answerMessageBox(QMessageBox::Yes);
  // The click opens the question in a nested event loop, so the removal is complete when
  // mouseClick returns.
  QTest::mouseClick(qobject_cast<QPushButton*>(view->cornerWidget(Qt::TopRightCorner)), Qt::LeftButton);
  EXPECT_EQ(1, view->count());
  EXPECT_FALSE(subprogram("Spare")) << "removed from the project";

  // The removal is the last command, so one undo takes back just that and leaves the addition in
  // place. The subprogram and its current tab return together.
  project->undoStack()->undo();
  EXPECT_EQ(before, tabTexts()) << "undo reopens the tab";
  EXPECT_EQ(1, view->currentIndex());
  project->undoStack()->redo();
  EXPECT_EQ(QStringList{"Main program"}, tabTexts());
}

TEST_F(ViewTest, NewSubprogramsGetFreeNamesAndTheirTabsUndoably) {
  EXPECT_EQ("Subprogram", view->proposedSdfName().toStdString());
  QString title;
  QString proposed;
  bool ok = false;
  answerNameDialog(QStringLiteral("Motor control"), true, &ok, &title, &proposed);
  // The null index names no step, so the new subprogram is not assigned to one.
  view->newSdf(canvo::sfc::model::ModelIndex::null);
  EXPECT_EQ("New Subprogram", title.toStdString());
  EXPECT_EQ("Subprogram", proposed.toStdString());
  EXPECT_TRUE(ok);
  ASSERT_EQ(2, view->count());
  EXPECT_EQ("Motor control", view->tabText(1).toStdString());
  EXPECT_EQ(1, view->currentIndex());

  // Subprogram and tab belong to one command: a single undo removes both, and a single redo brings
  // both back with the tab current.
  project->undoStack()->undo();
  EXPECT_EQ(QStringList{"Main program"}, tabTexts());
  project->undoStack()->redo();
  EXPECT_EQ((QStringList{"Main program", "Motor control"}), tabTexts());
  EXPECT_EQ(1, view->currentIndex());

  // The proposal counts up until a name is free: with "Subprogram" taken it is "Subprogram 1", and
  // with that taken too it is "Subprogram 2".
  addUnused("Subprogram");
  EXPECT_EQ("Subprogram 1", view->proposedSdfName().toStdString());
  addUnused("Subprogram 1");
  EXPECT_EQ("Subprogram 2", view->proposedSdfName().toStdString());

  const int tabs = view->count();
  // The name itself is free, so the unchanged number of tabs comes from the cancelling alone.
  answerNameDialog(QStringLiteral("Other"), false);
  view->newSdf(canvo::sfc::model::ModelIndex::null);
  EXPECT_EQ(tabs, view->count()) << "a cancelled dialog changes nothing";
}

TEST_F(ViewTest, RenamingRetitlesTheTabAndRefusesTakenNames) {
  const auto count = subprogram("Count");
  view->on_raiseView(count->subprogram(), true);
  view->on_raiseView(subprogram("Double")->subprogram(), false);

  // Refused are the subprogram's present name, the name of another one, the word "nop", a leading
  // hyphen and a space at either end.
  for (const char* refused : {"Count", "Double", "nop", "-x", " x", "x "}) {
    // Starts as true, the opposite of the expected result, so a dialog that never opened would be
    // noticed. For a refused name the helper clicks Cancel, which is why the tab keeps its title.
    bool ok = true;
    answerNameDialog(QString::fromLatin1(refused), true, &ok);
    triggerMenuEntry(view, 1, QStringLiteral("Rename..."));
    EXPECT_FALSE(ok) << refused;
    EXPECT_EQ("Count", view->tabText(1).toStdString()) << refused;
  }
  QString title;
  answerNameDialog(QStringLiteral("Counting"), true, nullptr, &title);
  triggerMenuEntry(view, 1, QStringLiteral("Rename..."));
  EXPECT_EQ("Rename Subprogram", title.toStdString());
  EXPECT_EQ("Counting", view->tabText(1).toStdString());
  project->undoStack()->undo();
  EXPECT_EQ("Count", view->tabText(1).toStdString());
  project->undoStack()->redo();
  EXPECT_EQ("Counting", view->tabText(1).toStdString());
}

// One state of a tab and the menu it has to offer. The protection values are 0 for open, 1 for
// locked and 2 for hidden, as the entries Lock and Hide set them.
struct MenuCase {
  // Becomes the end of the test's name, where gtest accepts letters, digits and underscores and
  // requires each name to be unique.
  const char* name;
  bool subprogram;
  // Whether validatePassword has succeeded before the menu is filled. Without it the menu holds no
  // entry that changes the protection.
  bool validated;
  int protection;
  QStringList entries;
};

class ViewMenuTest : public ViewFixture, public ::testing::WithParamInterface<MenuCase> {};

TEST_P(ViewMenuTest, OffersTheEntriesOfTheTabAndItsProtection) {
  const MenuCase& c = GetParam();
  const auto count = subprogram("Count");
  // The tab is opened for the main program's cases too, so the indices are the same throughout: 0
  // for the chart, 1 for the subprogram.
  view->on_raiseView(count->subprogram(), false);
  if (c.validated) {
    ASSERT_TRUE(project->validatePassword(QString()));
  }
  if (c.subprogram) {
    count->subprogram()->setProtection(c.protection);
  } else {
    project->sfcModel()->getModel()->setProtection(c.protection);
  }
  EXPECT_EQ(c.entries, menuTexts(view, c.subprogram ? 1 : 0));
}

// With the password validated, an open tab offers Lock and Hide, while a protected one offers
// nothing but the way back, Unlock for 1 and Show for 2. Without validation those entries are
// missing, and a protected subprogram loses Rename and Close as well. The main program has neither
// Rename nor Close in any case.
INSTANTIATE_TEST_SUITE_P(
    Tabs, ViewMenuTest,
    ::testing::Values(
        MenuCase{"SubprogramValidatedReadOnly", true, true, 1, {"Unlock"}},
        MenuCase{"SubprogramValidatedHidden", true, true, 2, {"Show"}},
        MenuCase{"SubprogramValidatedOpen", true, true, 0, {"Rename...", "Lock", "Hide", "-", "Close"}},
        MenuCase{"SubprogramNotValidated", true, false, 0, {"Rename...", "-", "Close"}},
        MenuCase{"ProtectedSubprogramNotValidated", true, false, 1, {}},
        MenuCase{"MainNotValidated", false, false, 0, {}},
        MenuCase{"MainValidatedReadOnly", false, true, 1, {"Unlock"}},
        MenuCase{"MainValidatedHidden", false, true, 2, {"Show"}},
        MenuCase{"MainValidatedOpen", false, true, 0, {"Lock", "Hide"}}),
    [](const ::testing::TestParamInfo<MenuCase>& info) { return std::string(info.param.name); });

TEST_F(ViewTest, LockingFromTheMenuRaisesTheTabAndDisablesEditing) {
  const auto count = subprogram("Count");
  view->on_raiseView(count->subprogram(), false);
  // Without this the menu has no Lock entry and triggerMenuEntry would report a failure.
  ASSERT_TRUE(project->validatePassword(QString()));
  showActive();
  const int commands = project->undoStack()->count();
  triggerMenuEntry(view, 1, QStringLiteral("Lock"));
  EXPECT_EQ(1, count->subprogram()->protection());
  EXPECT_EQ(1, view->currentIndex()) << "the locked tab is raised";
  EXPECT_EQ(commands, project->undoStack()->count()) << "not undoable";
  // A locked subprogram cannot be copied from either: the copy and select actions are disabled
  // along with those that change the diagram.
  for (QAction* action :
       {&actions().pasteAction, &actions().pasteHereAction, &actions().cutAction, &actions().copyGlobalAction,
        &actions().removeAction, &actions().selectAllGlobalAction, &actions().clearSelectionGlobalAction,
        &actions().removeBranchAction}) {
    EXPECT_FALSE(action->isEnabled()) << action->text().toStdString();
  }
  // Unlocking has to bring the actions back at once, with no change of tab in between, since the
  // tab is already current.
  triggerMenuEntry(view, 1, QStringLiteral("Unlock"));
  EXPECT_EQ(0, count->subprogram()->protection());
  EXPECT_TRUE(actions().removeAction.isEnabled());
  EXPECT_TRUE(actions().copyGlobalAction.isEnabled());

  triggerMenuEntry(view, 1, QStringLiteral("Hide"));
  EXPECT_EQ(2, count->subprogram()->protection());
  triggerMenuEntry(view, 1, QStringLiteral("Show"));
  EXPECT_EQ(0, count->subprogram()->protection());
}

TEST_F(ViewTest, AProtectedUnusedSubprogramIsNotRemovedWithoutThePassword) {
  const auto spare = addUnused("Spare");
  // The password has not been validated in this test. An open unused subprogram would be removed
  // after a question, as the test with "Spare" above shows; the protection turns this into closing
  // the tab.
  spare->subprogram()->setProtection(1);
  // No answer is scheduled here, so a question would block the test instead of passing unnoticed.
  view->closeSDFTab(view->getTab(spare));
  EXPECT_EQ(-1, view->getTab(spare));
  EXPECT_TRUE(subprogram("Spare")) << "only the tab went";
}

TEST_F(ViewTest, TheRaiseFlagDecidesWhetherAChangeOpensATab) {
  // A used subprogram, so closing its tab asks nothing and leaves it in the project, where its
  // protection can still be changed.
  const auto count = subprogram("Count");
  view->on_raiseView(count->subprogram(), true);
  view->closeCurrentTab();
  ASSERT_EQ(-1, view->getTab(count));

  view->setRaiseTabOnModelChange(false);
  count->subprogram()->setProtection(1);
  EXPECT_EQ(-1, view->getTab(count)) << "no tab while raising is off";
  view->setRaiseTabOnModelChange(true);
  // Going back from 1 to 0 is a change like the one before. With the flag on, it opens the tab and
  // makes it current.
  count->subprogram()->setProtection(0);
  EXPECT_EQ(1, view->getTab(count));
  EXPECT_EQ(1, view->currentIndex());

  // The chart is made current first, otherwise a rename that raised the tab could not be told from
  // one that did not.
  view->setCurrentIndex(0);
  project->renameSDFModel(count->subprogram(), QStringLiteral("Counting"));
  EXPECT_EQ("Counting", view->tabText(1).toStdString());
  EXPECT_EQ(0, view->currentIndex()) << "a new name only retitles";
}

TEST_F(ViewTest, RunningMarksFollowTheExecution) {
  const auto count = subprogram("Count");
  view->on_raiseView(count->subprogram(), false);
  // The mark is set for the model, not for a tab index. The view finds the tab itself, and
  // runningTab() returns its index, 1 here.
  view->setTabActive(count.get(), true);
  EXPECT_TRUE(isGreen(iconCentre(1))) << iconCentre(1).name().toStdString();
  EXPECT_EQ(1, view->runningTab());

  // Started from tab 0 (and in start-all mode): the main program is marked too.
  view->on_executionStateChanged(State::RUNNING);
  EXPECT_TRUE(isGreen(iconCentre(0)));
  // Suspending recolours the marks but keeps them: the next RUNNING turns both tabs green again
  // without another setTabActive.
  view->on_executionStateChanged(State::SUSPENDED);
  EXPECT_TRUE(isBlue(iconCentre(0))) << iconCentre(0).name().toStdString();
  EXPECT_TRUE(isBlue(iconCentre(1)));
  view->on_executionStateChanged(State::RUNNING);
  EXPECT_TRUE(isGreen(iconCentre(0)));
  EXPECT_TRUE(isGreen(iconCentre(1)));
  // The end of the run clears the marks themselves, not just the icons, so runningTab() is back at
  // -1 and the model no longer counts as active.
  view->on_executionStateChanged(State::TERMINATED);
  EXPECT_TRUE(isGrey(iconCentre(0)));
  EXPECT_TRUE(isGrey(iconCentre(1)));
  EXPECT_EQ(-1, view->runningTab());
  EXPECT_FALSE(view->isTabActive(count.get()));
}

TEST_F(ViewTest, ATabOpenedDuringARunShowsThatItRuns) {
  const auto dbl = subprogram("Double");
  // There is no tab for the model yet. The view has to remember the mark and apply it when the tab
  // is created, which is what the icon shows.
  view->setTabActive(dbl.get(), true);
  EXPECT_TRUE(view->isTabActive(dbl.get()));
  view->on_raiseView(dbl->subprogram(), false);
  EXPECT_TRUE(isGreen(iconCentre(view->getTab(dbl))));
}

TEST_F(ViewTest, DeletingTheLastStepOfASubprogramOpensItsTabNotCurrent) {
  auto* const chart = qobject_cast<SFCView*>(view->widget(0));
  ASSERT_TRUE(chart);
  // A new step after "Count" that runs a subprogram of its own, whose tab is closed.
  const auto spare = addUnused("Spare");
  canvo::sfc::model::ModelIndex count = canvo::sfc::model::ModelIndex::null;
  for (const auto& item : project->sfcModel()->items()) {
    if (project->sfcModel()->data(item->index(), canvo::sfc::model::SubprogramRole).toString() == "Count") {
      count = item->index();
    }
  }
  ASSERT_NE(canvo::sfc::model::ModelIndex::null, count);
  // Kept to tell the inserted items from the old ones, because the insert action does not return
  // what it created.
  const auto before = project->sfcModel()->items();
  chart->model()->recoverSelection({count});
  chart->insertActions().at(1)->trigger();
  canvo::sfc::model::ModelIndex added = canvo::sfc::model::ModelIndex::null;
  for (const auto& item : project->sfcModel()->items()) {
    // One insertion can add more than a step, for example its transition. The new item wanted here
    // is a simple step that has a subprogram role.
    if (!before.contains(item) &&
        project->sfcModel()->data(item->index(), canvo::sfc::model::SubprogramRole).isValid() &&
        boost::dynamic_pointer_cast<morlin::sfc::SFCSimple>(item->getSFCItem())) {
      added = item->index();
    }
  }
  ASSERT_NE(canvo::sfc::model::ModelIndex::null, added) << "a step was inserted";
  // The role takes the subprogram by name. From here on "Spare" is used by exactly this step, so
  // deleting the step takes away its last use.
  project->sfcModel()->setData(added, QStringLiteral("Spare"), canvo::sfc::model::SubprogramRole);
  // Assigning the subprogram may have left its tab open or current, so the starting state is set
  // explicitly: no tab for "Spare", and the chart in front.
  view->removeSDFView(spare);
  view->setCurrentIndex(0);
  ASSERT_EQ(-1, view->getTab(spare));

  chart->model()->recoverSelection({added});
  QList<canvo::sfc::model::ModelIndex> steps;
  // Asks the model whether the deletion would take a step away, without deleting anything. If it
  // did not, the check after the trigger would prove nothing.
  ASSERT_TRUE(chart->model()->willRemoveStepItems(&steps, false));
  actions().removeAction.trigger();
  EXPECT_NE(-1, view->getTab(spare)) << "the subprogram that lost its last step has a tab";
  EXPECT_EQ(0, view->currentIndex()) << "not current";
}

/// The index of the chart's step that runs the subprogram.
canvo::sfc::model::ModelIndex stepRunning(canvo::project::Project& project, const QString& subprogram) {
  // Items that are not steps are passed over. The first step with this subprogram is returned, and
  // the null index when no step runs it.
  for (const auto& item : project.sfcModel()->items()) {
    if (item->isStep() &&
        project.sfcModel()->data(item->index(), canvo::sfc::model::SubprogramRole).toString() == subprogram) {
      return item->index();
    }
  }
  return canvo::sfc::model::ModelIndex::null;
}

TEST_F(ViewTest, AStepsListMakesANewSubprogramForTheStepInOneCommand) {
  auto* const chart = qobject_cast<SFCView*>(view->widget(0));
  ASSERT_TRUE(chart);
  showActive();
  // The step called "Finish" runs "Double" in the example. Its index is kept, because the same
  // step has to be found again after each change, undo and redo.
  const canvo::sfc::model::ModelIndex finish = stepRunning(*project, "Double");
  ASSERT_NE(canvo::sfc::model::ModelIndex::null, finish);
  canvo::sfc::schematic::View* const chartView = chart->chartView();
  const auto* const step = chart->model()->item(finish);
  ASSERT_TRUE(step);
  const auto* const stepItem = dynamic_cast<const canvo::sfc::schematic::StepItem*>(step);
  ASSERT_TRUE(stepItem);
  // The arrow at the end of the step's subprogram line opens its list.
  const QPoint arrow = chartView->mapFromScene(step->mapToScene(stepItem->listArrowRect().center()));
  const auto chooseNew = [&] {
    QTest::mouseClick(chartView->viewport(), Qt::LeftButton, Qt::NoModifier, arrow);
    QComboBox* list = nullptr;
    // The chart view can hold other combo boxes that are hidden, so the visible one is taken as
    // the list that the click opened.
    for (QComboBox* box : chartView->findChildren<QComboBox*>()) {
      list = box->isVisible() ? box : list;
    }
    ASSERT_TRUE(list) << "the step's list opened";
    ASSERT_EQ(list->itemText(list->count() - 1).toStdString(), "New subprogram…");
    list->setCurrentIndex(list->count() - 1);
    // Qt emits activated only for a choice made by the user, not for setCurrentIndex, so the
    // signal is invoked by name.
    QMetaObject::invokeMethod(list, "activated", Q_ARG(QString, list->currentText()));
  };

  // Cancelled: nothing changes.
  QString title;
  answerNameDialog(QStringLiteral("Stop robot"), false, nullptr, &title);
  chooseNew();
  // The dialog opens from the event loop after chooseNew has returned. The recorded title shows
  // that it was there, and processEvents below lets what is still pending run before the stack is
  // checked.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !title.isEmpty(); }, 5000)) << "no dialog";
  EXPECT_EQ("New Subprogram", title.toStdString());
  QApplication::processEvents();
  EXPECT_EQ(0, project->undoStack()->count());
  EXPECT_EQ(QStringList{"Main program"}, tabTexts());

  title.clear();
  answerNameDialog(QStringLiteral("Stop robot"), true, nullptr, &title);
  chooseNew();
  // Waits for the result itself instead of the dialog: the step at the old index now has to carry
  // the new name.
  ASSERT_TRUE(QTest::qWaitFor([&] { return stepRunning(*project, "Stop robot") == finish; }, 5000))
      << "the step runs the new subprogram";
  // Creating the subprogram and assigning it to the step make up one command, so the single undo
  // below has to restore "Double" and remove "Stop robot" together.
  EXPECT_EQ(1, project->undoStack()->count()) << "one command";
  EXPECT_EQ("Set subprogram name to \"Stop robot\"", project->undoStack()->text(0).toStdString());
  const auto made = subprogram("Stop robot");
  ASSERT_TRUE(made);
  EXPECT_EQ(view->sdfView(made), view->currentWidget()) << "the new subprogram's tab is raised";
  EXPECT_NE(-1, view->getTab(subprogram("Double"))) << "the subprogram the step left keeps a tab";
  EXPECT_EQ("Stop robot", qobject_cast<canvo::sfc::schematic::StepItem*>(chart->model()->item(finish))
                              ->subprogramEditor()
                              ->toPlainText()
                              .toStdString());

  project->undoStack()->undo();
  EXPECT_EQ(finish, stepRunning(*project, "Double"));
  EXPECT_FALSE(subprogram("Stop robot")) << "undo takes the new subprogram away";
  project->undoStack()->redo();
  EXPECT_EQ(finish, stepRunning(*project, "Stop robot"));

  // Saved and opened again: the step runs it still.
  const QString file = folder.path("new_subprogram.vtp2");
  ASSERT_TRUE(project->saveAs(QFileInfo(file)));
  canvo::project::Project reopened;
  ASSERT_TRUE(reopened.createExistingProject(QFileInfo(file)));
  // The step is looked up afresh in the reopened project, and its name "Finish" then shows that it
  // is the same step.
  const canvo::sfc::model::ModelIndex again = stepRunning(reopened, "Stop robot");
  ASSERT_NE(canvo::sfc::model::ModelIndex::null, again);
  EXPECT_EQ("Finish", reopened.sfcModel()->data(again, canvo::sfc::model::NameRole).toString().toStdString());
}

TEST_F(ViewTest, TheInsertToolBarFollowsTheChartSelection) {
  auto* const chart = qobject_cast<SFCView*>(view->widget(0));
  ASSERT_TRUE(chart);
  const QList<QAction*> inserts = chart->insertActions();
  // The position in this list matters: possibleActions() returns numbers that index it, which the
  // loop below checks one by one.
  ASSERT_EQ(7, inserts.size());
  EXPECT_EQ("Insert step/transition (before)", inserts.first()->text().toStdString());
  EXPECT_EQ("Insert jump (at the end of branch).", inserts.last()->text().toStdString());
  EXPECT_EQ(inserts, chart->toolBar()->actions());
  EXPECT_FALSE(chart->toolBar()->isMovable());
  EXPECT_EQ("Main program tools", chart->toolBar()->windowTitle().toStdString());
  for (QAction* action : inserts) {
    EXPECT_FALSE(action->isEnabled());
  }
  // Selects the first item with a subprogram, that is a step, through recoverSelection, so no
  // mouse position is involved.
  for (const auto& item : project->sfcModel()->items()) {
    if (!project->sfcModel()->data(item->index(), canvo::sfc::model::SubprogramRole).toString().isEmpty()) {
      chart->model()->recoverSelection({item->index()});
      break;
    }
  }
  ASSERT_EQ(1, chart->model()->selection().size()) << "one step selected";
  const QList<int> possible = chart->model()->possibleActions();
  EXPECT_FALSE(possible.isEmpty());
  for (int i = 0; i < inserts.size(); ++i) {
    // Each action has to be enabled exactly when its number is in the list. If the list held 0 and
    // 6, the first and the last of the seven would be enabled.
    EXPECT_EQ(possible.contains(i), inserts.at(i)->isEnabled()) << i;
  }
  // An empty selection leaves no place to insert at, so the actions return to their initial
  // disabled state.
  chart->model()->recoverSelection({});
  for (QAction* action : inserts) {
    EXPECT_FALSE(action->isEnabled());
  }
}

TEST_F(ViewTest, AProtectedChartDisablesTheToolBarAndTheVariables) {
  auto* const chart = qobject_cast<SFCView*>(view->widget(0));
  showActive();
  EXPECT_FALSE(actions().fitAction.isEnabled()) << "the chart does not fit";
  EXPECT_TRUE(chart->toolBar()->isEnabled());
  // The change is made on the model directly, not through the menu, so tool bar, variables and
  // actions have to follow the model's own notification.
  project->sfcModel()->getModel()->setProtection(1);
  EXPECT_FALSE(chart->toolBar()->isEnabled());
  EXPECT_FALSE(chart->variableManager()->isEnabled());
  EXPECT_FALSE(actions().removeAction.isEnabled());
  project->sfcModel()->getModel()->setProtection(0);
  EXPECT_TRUE(chart->variableManager()->isEnabled());
}

TEST_F(ViewTest, TheMagnifierReachesEveryTab) {
  view->on_raiseView(subprogram("Count")->subprogram(), false);
  view->setMagnifierEnabled(true);
  auto* const sdf = qobject_cast<SDFView*>(view->widget(1));
  // Qt sets WA_SetCursor while a widget has a cursor of its own, so the attribute tells whether
  // the magnifier is set on this viewport. The bitmap shape shows that it is a custom picture.
  // Switching it off has to clear the attribute, not merely choose another shape.
  EXPECT_TRUE(sdf->diagramView()->viewport()->testAttribute(Qt::WA_SetCursor));
  EXPECT_EQ(Qt::BitmapCursor, sdf->diagramView()->viewport()->cursor().shape());
  view->setMagnifierEnabled(false);
  EXPECT_FALSE(sdf->diagramView()->viewport()->testAttribute(Qt::WA_SetCursor));
}

// Does without the fixture, whose TearDown expects the view to delete the project. Here the order
// is reversed.
TEST(ViewLifetimeTest, TheProjectGoingFirstClosesTheView) {
  auto* const project = new canvo::project::Project;
  project->createPlainProject();
  // The pointer turns null when the view is deleted, so the test can observe a deletion it does
  // not perform itself.
  QPointer<canvo::project::View> view(new canvo::project::View(project));
  // A plain project already contains a subprogram, whose tab is open when the project goes.
  view->on_raiseView(*project->morlinProject()->getSDFModelsBegin(), true);
  delete project;
  // The tabs have to be gone as soon as the delete returns, since their models belong to the
  // project. The view itself is deleted later from the event loop, hence the wait below.
  EXPECT_EQ(0, view->count()) << "no tab outlives the project";
  EXPECT_EQ(nullptr, view->project());
  EXPECT_TRUE(QTest::qWaitFor([&view] { return view.isNull(); }, 5000)) << "and the view goes";
}

} // namespace
} // namespace viewtest
