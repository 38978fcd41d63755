// The Window menu lists the open block dialogs each time it opens and brings the chosen one forward.
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTest>

#include "BarFixture.h"
#include "canvo/Actions.h"
#include "canvo/project/Manager.h"
#include "canvo/project/settings/Skill.h"
#include "canvo/sdf/model/Model.h"
#include "vantel/menu/Window.h"

namespace menutest {
namespace {

// The close-all action belongs to a singleton and outlives each test, so its enabled state is
// saved when the fixture is constructed and put back in TearDown.
class WindowTest : public BarFixture {
protected:
  /// Three addition blocks with their dialogs open.
  QList<QWidget*> openThreeDialogs() {
    const auto model = raiseSubprogram();
    project->skill()->setTypeSystemFeatureSkillLevel(canvo::project::settings::Skill::SKILL_EASY);
    for (int i = 0; i < 3; ++i) {
      // The blocks are placed 120 apart, at y = 60, 180 and 300, so they do not lie on one point.
      const auto block = addAddition(model, QPointF(60, 60 + 120 * i));
      // Setting the dialog role on a block's index opens its dialog; the view then lists it in
      // dialogs().
      model->setData(block->index(), true, canvo::sdf::model::DialogVisibleRole);
    }
    return view->dialogs();
  }

  void TearDown() override {
    BarFixture::TearDown();
    closeAll()->setEnabled(closeAllWasEnabled);
  }

  static QAction* closeAll() { return &canvo::Actions::singleton()->closeAllDialogsAction; }

  // Members are initialised in the order they are declared, so this reads the state before the
  // menu below is constructed.
  const bool closeAllWasEnabled = closeAll()->isEnabled();
  vantel::menu::Window menu;
};

TEST_F(WindowTest, ThreeOpenDialogsAreListedFromOne) {
  const QList<QWidget*> dialogs = openThreeDialogs();
  ASSERT_EQ(3, dialogs.size());
  openMenu(&menu);
  EXPECT_EQ(QStringList({"Close All D&ialogs", "-", "Dialogs>"}), entryTexts(&menu));
  EXPECT_TRUE(closeAll()->isEnabled());
  ASSERT_TRUE(menu.dialogsMenu());
  QStringList expected;
  for (int i = 0; i < 3; ++i) {
    ASSERT_FALSE(dialogs[i]->windowTitle().isEmpty());
    // The number is the position plus one: the dialog at index 0 is listed as "1 " followed by its
    // window title.
    expected.append(QStringLiteral("%1 %2").arg(i + 1).arg(dialogs[i]->windowTitle()));
  }
  EXPECT_EQ(expected, entryTexts(menu.dialogsMenu()));
  closeMenu(&menu);

  openMenu(&menu);
  EXPECT_EQ(QStringList({"Close All D&ialogs", "-", "Dialogs>"}), entryTexts(&menu))
      << "rebuilt, not added to";
  EXPECT_EQ(3, menu.dialogsMenu()->actions().size());
  // findChildren also finds a sub-menu that is still owned but no longer listed, so one left from
  // the first opening would make this 2.
  EXPECT_EQ(1, menu.findChildren<QMenu*>().size()) << "the previous sub-menu is gone";
  closeMenu(&menu);
}

TEST_F(WindowTest, ChoosingAnEntryActivatesItsDialog) {
  const QList<QWidget*> dialogs = openThreeDialogs();
  ASSERT_EQ(3, dialogs.size());
  openMenu(&menu);
  ASSERT_TRUE(menu.dialogsMenu());
  // The entry is fetched while the menu is open and triggered after it has closed, so closing must
  // not delete the entries; they have to last until the next opening.
  QAction* const second = menu.dialogsMenu()->actions().at(1);
  // A chosen entry first closes the menu.
  closeMenu(&menu);
  second->trigger();
  // The window system activates a window some time after the request, so the test waits up to five
  // seconds instead of checking once.
  EXPECT_TRUE(QTest::qWaitFor([&] { return dialogs[1]->isActiveWindow(); }, 5000));
  EXPECT_FALSE(dialogs[0]->isActiveWindow());
}

TEST_F(WindowTest, AnEntryWhoseDialogClosedDoesNothing) {
  const QList<QWidget*> dialogs = openThreeDialogs();
  ASSERT_EQ(3, dialogs.size());
  openMenu(&menu);
  QAction* const entry = menu.dialogsMenu()->actions().at(0);
  // The dialog goes while the open menu still lists it. The entry is not rebuilt in between, so
  // triggering it must cope with a target that no longer exists.
  delete dialogs[0];
  entry->trigger();
  closeMenu(&menu);
  SUCCEED() << "no crash";
}

TEST_F(WindowTest, WithoutDialogsOnlyADisabledCloseAllIsShown) {
  openMenu(&menu);
  EXPECT_EQ(QStringList({"Close All D&ialogs"}), entryTexts(&menu));
  EXPECT_FALSE(closeAll()->isEnabled());
  EXPECT_FALSE(menu.dialogsMenu());
  closeMenu(&menu);
}

TEST_F(WindowTest, ClosingTheDialogsEmptiesTheMenuAtTheNextOpening) {
  ASSERT_EQ(3, openThreeDialogs().size());
  openMenu(&menu);
  ASSERT_TRUE(menu.dialogsMenu());
  closeMenu(&menu);
  closeAll()->trigger();
  // The dialogs may take some turns of the event loop to go, and the menu must not be reopened
  // before the view has none left.
  ASSERT_TRUE(QTest::qWaitFor([&] { return view->dialogs().isEmpty(); }, 5000));
  openMenu(&menu);
  EXPECT_EQ(QStringList({"Close All D&ialogs"}), entryTexts(&menu));
  EXPECT_FALSE(closeAll()->isEnabled());
  closeMenu(&menu);
}

TEST_F(WindowTest, WithoutAProjectViewCloseAllIsDisabled) {
  canvo::project::Manager::singleton()->setActiveProject(nullptr);
  // Enabled by hand, so that the disabled state checked below can only come from opening the menu
  // and not from an earlier test.
  closeAll()->setEnabled(true);
  openMenu(&menu);
  EXPECT_EQ(QStringList({"Close All D&ialogs"}), entryTexts(&menu));
  EXPECT_FALSE(closeAll()->isEnabled());
  closeMenu(&menu);
}

} // namespace
} // namespace menutest
