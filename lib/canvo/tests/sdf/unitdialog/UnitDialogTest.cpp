// The unit dialog as a person uses it: its title, body, help, closing and context menu.
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

#include "UnitDialogFixture.h"
#include "canvo/sdf/ActorTypeRegistry.h"
#include "canvo/sdf/unitdialog/ActorView.h"
#include "tyk/qt/tests/WaitFor.h"

namespace unitdialogtest {
namespace {

using namespace canvo::sdf::model;

/// The entries of the menu that a right click on `target` at `point` opens; empty without one.
QStringList rightClickMenu(QWidget* target, const QPoint& point) {
  // The press may not return while a menu is open, as with one run by exec(). The timer is
  // therefore started first: it fires inside the menu's own event loop, copies the entries and
  // closes the menu.
  QStringList texts;
  QTimer poll;
  poll.setInterval(0);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
      for (QAction* action : menu->actions()) {
        texts << action->text();
      }
      // Closing ends the menu's loop and lets the press return; it also keeps the next tick from
      // adding the same entries again.
      menu->close();
    }
  });
  poll.start();
  QTest::mousePress(target, Qt::RightButton, Qt::NoModifier, point);
  QTest::mouseRelease(target, Qt::RightButton, Qt::NoModifier, point);
  poll.stop();
  return texts;
}

TEST_F(UnitDialogTest, TitleFollowsRenamesWhileTheLabelKeepsTheTypeName) {
  const ActorItemPtr b = block(QPointF(60, 60), "TYK GmbH Basic Greater", "Greater");
  UnitDialog* const d = open(b);
  EXPECT_EQ(b->data(NameRole).toString(), d->windowTitle());
  const QString typeName =
      canvo::sdf::ActorTypeRegistry::singleton()->getName(morlin::sdf::ActorTypeId(b->data(TypeIdRole).toUInt()));
  EXPECT_EQ(typeName, d->titleLabel()->text());
  EXPECT_TRUE(d->titleLabel()->font().bold());
  EXPECT_EQ(12, d->titleLabel()->font().pointSize());

  // The rename goes through the scene's model and not through the dialog, so the new title shows
  // that the dialog listens to the block's data.
  scene->setData(b->index(), QString("Compare"), NameRole);
  EXPECT_EQ(QString("Compare"), d->windowTitle());
  EXPECT_EQ(typeName, d->titleLabel()->text());
}

TEST_F(UnitDialogTest, TheObjectNameIsStoredInTheBlockAndTakenByTheDock) {
  const ActorItemPtr b = block(QPointF(60, 60));
  // A name other than the default of open(), so that the checks cannot pass on the default.
  UnitDialog* const d = open(b, "UnitDialog_7");
  EXPECT_EQ(QString("UnitDialog_7"), d->objectName());
  EXPECT_EQ(QString("UnitDialog_7"), b->data(DialogObjectNameRole).toString());
  EXPECT_TRUE(b->data(DialogVisibleRole).toBool());
}

// One row: the block to make, the skill level and the body expected from them. Tabs are listed
// just in the rows where both plugin and state are true.
struct BodyCase {
  const char* name;
  const char* type;
  const char* variant;
  int typeSystemLevel;
  const char* pluginTitle; // set on the plug-in widget before the dialog is made; null: untouched
  bool plugin;
  bool state;
  QStringList tabs; // empty: no tab widget
};

class UnitDialogBodyTest : public UnitDialogTest, public ::testing::WithParamInterface<BodyCase> {};

TEST_P(UnitDialogBodyTest, ShowsThePluginDialogTheStateTableOrBothOnTabs) {
  const BodyCase& c = GetParam();
  // Replaces the SKILL_ANY from SetUp, and has to come before open(), since the body is built for
  // the level then in force.
  project.skill()->setTypeSystemFeatureSkillLevel(c.typeSystemLevel);
  const ActorItemPtr b = block(QPointF(60, 60), c.type, c.variant);
  if (c.pluginTitle) {
    // Fetches the plug-in's widget ahead of the dialog, so that its title is in place when the tab
    // gets its text: "Settings" is then expected as the first tab.
    QWidget* const widget = b->widget("dialog", true);
    ASSERT_TRUE(widget);
    widget->setWindowTitle(c.pluginTitle);
  }
  UnitDialog* const d = open(b);
  EXPECT_EQ(c.plugin, d->isPluginDialogAvailable());
  EXPECT_EQ(c.plugin, d->pluginDialog() != nullptr);
  EXPECT_EQ(c.state, d->stateWidget() != nullptr);
  // A body with a single part has no tab widget, so the checks below do not apply.
  if (c.tabs.isEmpty()) {
    EXPECT_FALSE(d->tabWidget());
    return;
  }
  QTabWidget* const tabs = d->tabWidget();
  ASSERT_TRUE(tabs);
  EXPECT_EQ(QTabWidget::West, tabs->tabPosition());
  EXPECT_EQ(QTabWidget::Triangular, tabs->tabShape());
  QStringList texts;
  for (int i = 0; i < tabs->count(); ++i) {
    texts << tabs->tabText(i);
  }
  // Comparing whole lists checks the number and the order of the tabs as well as their texts.
  EXPECT_EQ(c.tabs, texts);
  EXPECT_EQ(d->pluginDialog(), tabs->widget(0));
}

// Addition is the block whose body depends on the level: the plug-in dialog alone at SKILL_EASY,
// both parts at SKILL_ADVANCED and SKILL_ANY. The generator shows both even at SKILL_EASY, and
// Greater has no plug-in dialog at all. The row's name becomes part of the test's name, so it must
// be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Bodies, UnitDialogBodyTest,
    ::testing::Values(
        BodyCase{"NoPluginGivesTheTableAlone", "TYK GmbH Basic Greater", "Greater", Skill::SKILL_ANY, nullptr, false, true, {}},
        BodyCase{"PluginWithoutAdvancedFeaturesAlone", "TYK GmbH Basic Addition", "Addition", Skill::SKILL_EASY, nullptr, true,
                 false, {}},
        BodyCase{"PluginAndInternalStateOnTabsAtEveryLevel", "TYK GmbH ARB generator", "Arbitrary Generator",
                 Skill::SKILL_EASY, nullptr, true, true, {"Simple", "Advanced"}},
        BodyCase{"PluginWithAdvancedFeaturesOnTabs", "TYK GmbH Basic Addition", "Addition", Skill::SKILL_ANY, "", true, true,
                 {"Simple", "Advanced"}},
        BodyCase{"PluginTabNamedByItsTitle", "TYK GmbH Basic Addition", "Addition", Skill::SKILL_ADVANCED, "Settings", true, true,
                 {"Settings", "Advanced"}}),
    [](const ::testing::TestParamInfo<BodyCase>& info) { return std::string(info.param.name); });

// The shown flag says what the level alone asks for; the test combines it with whether the type
// has a description.
struct DescriptionCase {
  const char* name;
  int unitLevel;
  bool shown;
};

class UnitDialogDescriptionTest : public UnitDialogTest, public ::testing::WithParamInterface<DescriptionCase> {};

TEST_P(UnitDialogDescriptionTest, ShownOnlyBelowTheAdvancedUnitLevelAndDecidedOnce) {
  project.skill()->setUnitSkillLevel(GetParam().unitLevel);
  const ActorItemPtr b = block(QPointF(60, 60), "TYK GmbH Basic Greater", "Greater");
  const QString description = canvo::sdf::ActorTypeRegistry::singleton()->getDescription(
      morlin::sdf::ActorTypeId(b->data(TypeIdRole).toUInt()));
  UnitDialog* const d = open(b);
  // A type with an empty description gets no label at any level, so the flag alone would expect
  // too much.
  const bool shown = GetParam().shown && !description.isEmpty();
  ASSERT_EQ(shown, d->descriptionLabel() != nullptr);
  if (shown) {
    EXPECT_EQ(description, d->descriptionLabel()->text());
    EXPECT_TRUE(d->descriptionLabel()->wordWrap());
    EXPECT_TRUE(d->descriptionLabel()->font().bold());
  }
  // Moves the level to the other side of the limit. "Medium" opens with the label and goes to
  // SKILL_ADVANCED, where it must stay; "Advanced" opens without one and goes to SKILL_EASY, where
  // none may appear.
  project.skill()->setUnitSkillLevel(GetParam().shown ? Skill::SKILL_ADVANCED : Skill::SKILL_EASY);
  EXPECT_EQ(shown, d->descriptionLabel() != nullptr) << "a later level change adds or removes nothing";
}

// The label is expected for SKILL_EASY and SKILL_MEDIUM only; SKILL_ANY gives the same result as
// SKILL_ADVANCED.
INSTANTIATE_TEST_SUITE_P(Levels, UnitDialogDescriptionTest,
                         ::testing::Values(DescriptionCase{"Any", Skill::SKILL_ANY, false},
                                           DescriptionCase{"Easy", Skill::SKILL_EASY, true},
                                           DescriptionCase{"Medium", Skill::SKILL_MEDIUM, true},
                                           DescriptionCase{"Advanced", Skill::SKILL_ADVANCED, false},
                                           DescriptionCase{"Above", 15, false}),
                         [](const ::testing::TestParamInfo<DescriptionCase>& info) {
                           return std::string(info.param.name);
                         });

TEST_F(UnitDialogTest, ClosingHidesTheDialogInTheModelWithoutUndoAndMarksTheLayout) {
  const ActorItemPtr b = block(QPointF(60, 60));
  UnitDialog* const d = open(b);
  // Opening and placing the dialog may already have marked the layout, so the flag is cleared to
  // let the close alone set it.
  project.setLayoutModified(false);
  const int commands = project.undoStack()->count();
  d->close();
  // Read straight after close(), with no event loop between: the model has to be up to date at
  // once. The deletion comes later, which is why it is waited for at the end, and d must not be
  // used after that.
  EXPECT_FALSE(b->data(DialogVisibleRole).toBool());
  EXPECT_TRUE(project.isLayoutModified());
  EXPECT_EQ(commands, project.undoStack()->count());
  ASSERT_WAIT_TRUE(dialog.isNull());
}

TEST_F(UnitDialogTest, MovingMarksTheLayout) {
  UnitDialog* const d = open(block(QPointF(60, 60)));
  ASSERT_WAIT_TRUE(d->isVisible());
  project.setLayoutModified(false);
  // The offset is taken from the present position because a move to the same place would send no
  // move event.
  d->move(d->pos() + QPoint(30, 20));
  ASSERT_WAIT_TRUE(project.isLayoutModified());
}

TEST_F(UnitDialogTest, RemovingTheBlockClosesAndDeletesItsDialog) {
  const ActorItemPtr b = block(QPointF(60, 60));
  open(b);
  // removeSelection() works on the selection, so the block has to be selected first.
  actor(b)->setSelected(true);
  scene->removeSelection();
  ASSERT_WAIT_TRUE(dialog.isNull());
  // The test still holds b, so its index can be used to look for the block after the undo.
  project.undoStack()->undo();
  EXPECT_TRUE(scene->item(b->index()));
  EXPECT_FALSE(b->data(DialogVisibleRole).toBool()) << "undo brings the block back, not its dialog";
}

TEST_F(UnitDialogTest, TheHelpButtonOpensTheHelpOfTheBlocksDialog) {
  const ActorItemPtr b = block(QPointF(60, 60));
  UnitDialog* const d = open(b);
  QAction* const help = d->helpAction();
  ASSERT_TRUE(help);
  // Checked before the click: opening the dialog is enough to set the help context.
  EXPECT_EQ(b->data(HelpContextRole).toString() + "/dialog", canvo::HelpSystem::singleton()->lastContext());
  EXPECT_FALSE(d->helpButton()->icon().isNull());
  // Equal cache keys mean that both icons share the same data, so the button shows the action's
  // own icon and not a lookalike.
  EXPECT_EQ(help->icon().cacheKey(), d->helpButton()->icon().cacheKey());
  QSignalSpy triggered(help, &QAction::triggered);
  QTest::mouseClick(d->helpButton(), Qt::LeftButton);
  EXPECT_EQ(1, triggered.count());
  // 9 is the "dialog" entry of the fixture's context file; 3 would be the block's main topic.
  EXPECT_EQ(9, canvo::HelpSystem::singleton()->currentTopic());
  EXPECT_EQ(1, recorder.urls.size());
}

TEST_F(UnitDialogTest, ARightClickOpensTheHelpMenuExceptOnThePluginDialog) {
  const ActorItemPtr b = block(QPointF(60, 60));
  UnitDialog* const d = open(b);
  ASSERT_TRUE(d->tabWidget()) << "the plug-in widget sits in the tab widget";
  // The points below are computed from the widget's size and place, so it has to be shown first.
  ASSERT_WAIT_TRUE(d->pluginDialog()->isVisible());
  const QString helpText = d->helpAction()->text();

  EXPECT_EQ(QStringList{helpText}, rightClickMenu(d->actorView(), d->actorView()->rect().center()))
      << "the preview lets the press through to the dock";
  EXPECT_EQ(QStringList{helpText}, rightClickMenu(d->titleLabel(), QPoint(2, 2)));
  // A press that reaches the dock itself inside the plug-in widget's area (the widget sits in the
  // tab widget, so only a mapping through the dock finds it) opens no menu of the dock.
  QWidget* const plugin = d->pluginDialog();
  EXPECT_EQ(QStringList(), rightClickMenu(d, plugin->mapTo(d, QPoint(5, 5))));
  // The point near the opposite corner: a widget 200 wide and 100 high gives (197, 97). With (5,
  // 5) above, both ends of the area are covered.
  EXPECT_EQ(QStringList(), rightClickMenu(d, plugin->mapTo(d, QPoint(plugin->width() - 3, plugin->height() - 3))));
  // The counterpart to the two empty results: the press goes to the dock again, but over the
  // title, so the place and not the target decides.
  EXPECT_EQ(QStringList{helpText}, rightClickMenu(d, d->titleLabel()->mapTo(d, QPoint(2, 2))));
}

} // namespace
} // namespace unitdialogtest
