// The Edit menu: its entries follow the active project, and while it is open it offers only the
// clipboard commands the current tab can carry out.
#include <array>

#include <QAction>
#include <QMenu>

#include "BarFixture.h"
#include "canvo/Actions.h"
#include "canvo/project/Manager.h"
#include "canvo/project/SDFView.h"
#include "canvo/project/SFCView.h"
#include "canvo/sdf/model/Model.h"
#include "canvo/sdf/schematic/Model.h"
#include "canvo/sfc/schematic/Model.h"
#include "canvo/sfc/schematic/StepItem.h"
#include "morlin/sdf/model/Model.h"
#include "morlin/sfc/model/Model.h"
#include "vantel/menu/Edit.h"

namespace menutest {
namespace {

canvo::Actions& actions() { return *canvo::Actions::singleton(); }

/// Paste, Cut, Copy, Delete enabled.
using Clipboard = std::array<bool, 4>;

// The order must match that of Clipboard, because the states are read, restored and described by
// index.
std::array<QAction*, 4> clipboardActions() {
  return {&actions().pasteAction, &actions().cutAction, &actions().copyGlobalAction, &actions().removeAction};
}

Clipboard clipboardStates() {
  Clipboard states;
  for (size_t i = 0; i < states.size(); ++i) {
    states[i] = clipboardActions()[i]->isEnabled();
  }
  return states;
}

// Gives the four actions a known state, so that a later check shows whether opening or closing the
// menu changed it.
void setClipboardStates(bool enabled) {
  for (QAction* action : clipboardActions()) {
    action->setEnabled(enabled);
  }
}

// Turns the states into text so that a failed comparison names the commands: {false, true, true,
// true} becomes "Paste- Cut+ Copy+ Delete+ ".
std::string describe(const Clipboard& states) {
  std::string text;
  const char* const names[] = {"Paste", "Cut", "Copy", "Delete"};
  for (size_t i = 0; i < states.size(); ++i) {
    text += std::string(names[i]) + (states[i] ? "+ " : "- ");
  }
  return text;
}

class EditTest : public BarFixture {
protected:
  void TearDown() override {
    // The base goes first, so that whatever dropping the view and project does to the actions is
    // overwritten by the saved states.
    BarFixture::TearDown();
    // The four actions are shared by every test of the program.
    for (size_t i = 0; i < saved.size(); ++i) {
      clipboardActions()[i]->setEnabled(saved[i]);
    }
  }

  // Declared before the menu, and members are initialised in that order, so the states are read
  // before the menu exists and could change them.
  const Clipboard saved = clipboardStates();
  // Made with the fixture and thus before SetUp creates the project, so the menu has to pick up
  // the project when it becomes active.
  vantel::menu::Edit menu;

  /// A subprogram tab with two addition blocks.
  canvo::project::SDFView* diagramWithTwoBlocks() {
    const auto model = raiseSubprogram();
    addAddition(model, QPointF(60, 60));
    addAddition(model, QPointF(60, 200));
    return view->sdfView(model);
  }
};

TEST_F(EditTest, HoldsTheActiveProjectsUndoAndRedoOrThePlaceholders) {
  // These eight entries stay the same with and without a project; with undo and redo in front they
  // make the ten counted below.
  const QStringList tail{"-", "&Cut", "C&opy", "&Paste", "&Delete", "-", "Select &All", "C&lear Selection"};
  ASSERT_EQ(10, menu.actions().size());
  EXPECT_EQ(project->undoAction(), menu.actions().at(0));
  EXPECT_EQ(project->redoAction(), menu.actions().at(1));
  EXPECT_EQ(tail, entryTexts(&menu).mid(2));
  EXPECT_EQ("Clear the selection", menu.actions().last()->toolTip().toStdString());

  // With no active project, the first two places go to the disabled placeholders, which keep the
  // standard shortcuts.
  canvo::project::Manager::singleton()->setActiveProject(nullptr);
  ASSERT_EQ(10, menu.actions().size());
  EXPECT_EQ(QStringList({"Undo", "Redo"}) + tail, entryTexts(&menu));
  EXPECT_FALSE(menu.actions().at(0)->isEnabled());
  EXPECT_FALSE(menu.actions().at(1)->isEnabled());
  EXPECT_EQ(QKeySequence(QKeySequence::Undo), menu.undoPlaceholder()->shortcut());
  EXPECT_EQ(QKeySequence(QKeySequence::Redo), menu.redoPlaceholder()->shortcut());
  EXPECT_FALSE(menu.undoPlaceholder()->icon().isNull());

  canvo::project::Manager::singleton()->setActiveProject(project);
  EXPECT_EQ(project->undoAction(), menu.actions().at(0));
  EXPECT_EQ(10, menu.actions().size()) << "the rebuild starts from an empty menu";
  ASSERT_TRUE(menu.undoPlaceholder()) << "the placeholders survive the rebuilds";
}

TEST_F(EditTest, TwoSelectedBlocksAndAnEmptyClipboardOfferAllButPaste) {
  canvo::project::SDFView* const tab = diagramWithTwoBlocks();
  ASSERT_TRUE(tab);
  tab->model()->selectAll();
  ASSERT_EQ(2, tab->model()->selectedItems().size());
  ASSERT_TRUE(project->isClipboardEmpty());

  openMenu(&menu);
  // Paste is off because the project's clipboard is empty; the selection allows the other three.
  EXPECT_EQ(describe({false, true, true, true}), describe(clipboardStates()));
  closeMenu(&menu);
  EXPECT_EQ(describe({true, true, true, true}), describe(clipboardStates()))
      << "outside the menu the diagram decides what the keys do";
}

TEST_F(EditTest, ACopiedSelectionOffersPasteOnly) {
  canvo::project::SDFView* const tab = diagramWithTwoBlocks();
  tab->model()->selectAll();
  actions().copyAction.trigger();
  ASSERT_FALSE(project->isClipboardEmpty());
  // The copied blocks stay in the clipboard, so Paste remains possible while the three commands
  // that need a selection go off.
  tab->model()->clearSelection();

  openMenu(&menu);
  EXPECT_EQ(describe({true, false, false, false}), describe(clipboardStates()));
  closeMenu(&menu);
}

TEST_F(EditTest, AChartWithASelectedStepOffersOnlyDelete) {
  // Tab 0 shows the chart; the cast below fails the test if another kind of view is there.
  view->setCurrentIndex(0);
  auto* const tab = qobject_cast<canvo::project::SFCView*>(view->currentWidget());
  ASSERT_TRUE(tab);
  canvo::sfc::schematic::ModelItem* step = nullptr;
  // There is no early exit, so the last step found is used; any step would do.
  for (canvo::sfc::schematic::ModelItem* item : tab->model()->modelItems()) {
    if (dynamic_cast<canvo::sfc::schematic::StepItem*>(item)) {
      step = item;
    }
  }
  ASSERT_TRUE(step);
  tab->model()->recoverSelection({step->index()});
  ASSERT_FALSE(tab->model()->isSelectionEmpty());

  openMenu(&menu);
  EXPECT_EQ(describe({false, false, false, true}), describe(clipboardStates()));
  closeMenu(&menu);
  EXPECT_EQ(describe({true, true, true, true}), describe(clipboardStates()));

  // An empty list of indexes clears the selection, which leaves Delete with nothing to act on.
  tab->model()->recoverSelection({});
  openMenu(&menu);
  EXPECT_EQ(describe({false, false, false, false}), describe(clipboardStates())) << "nothing selected";
  closeMenu(&menu);
}

TEST_F(EditTest, AProtectedDiagramKeepsTheStateTheLastClosingGaveIt) {
  canvo::project::SDFView* const tab = diagramWithTwoBlocks();
  tab->model()->selectAll();
  tab->editorModel()->subprogram()->setProtection(1);
  ASSERT_TRUE(tab->model()->isProtected());

  // All four start enabled, so the check after opening can tell that the protected diagram left
  // them alone.
  setClipboardStates(true);
  openMenu(&menu);
  EXPECT_EQ(describe({true, true, true, true}), describe(clipboardStates())) << "left as they were";
  closeMenu(&menu);
  // Closing is what switches them off here. The second opening finds them off and leaves them so,
  // although both blocks are still selected.
  EXPECT_EQ(describe({false, false, false, false}), describe(clipboardStates()));
  openMenu(&menu);
  EXPECT_EQ(describe({false, false, false, false}), describe(clipboardStates()));
  closeMenu(&menu);
}

TEST_F(EditTest, AProtectedChartKeepsItsState) {
  view->setCurrentIndex(0);
  // The protection is set on the chart's underlying model, and the same pattern as for a diagram
  // is expected: opening changes nothing, closing switches all four off.
  project->sfcModel()->getModel()->setProtection(1);
  setClipboardStates(true);
  openMenu(&menu);
  EXPECT_EQ(describe({true, true, true, true}), describe(clipboardStates()));
  closeMenu(&menu);
  EXPECT_EQ(describe({false, false, false, false}), describe(clipboardStates()));
}

TEST_F(EditTest, WithoutAnActiveProjectTheClipboardCommandsAreOff) {
  canvo::project::Manager::singleton()->setActiveProject(nullptr);
  // Enabled first, so that opening has something to switch off.
  setClipboardStates(true);
  openMenu(&menu);
  EXPECT_EQ(describe({false, false, false, false}), describe(clipboardStates()));
  // Enabled again while the menu is open; if closing wrote any state of its own that was off, the
  // last check would show it.
  setClipboardStates(true);
  closeMenu(&menu);
  EXPECT_EQ(describe({true, true, true, true}), describe(clipboardStates())) << "closing leaves them";
}

} // namespace
} // namespace menutest
