// A subprogram tab: its edit commands reach only the diagram the user works in, and its saved dock
// layout, whatever the file holds, keeps the tab as it is.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDockWidget>
#include <QMenu>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include "ViewFixture.h"
#include "canvo/Actions.h"
#include "canvo/project/Manager.h"
#include "canvo/project/Device.h"
#include "canvo/project/SDFView.h"
#include "canvo/project/settings/Skill.h"
#include "canvo/sdf/model/Model.h"
#include "canvo/sdf/schematic/ActorItem.h"
#include "canvo/sdf/schematic/Model.h"
#include "canvo/sdf/schematic/View.h"
#include "canvo/sdf/model/ActorItem.h"
#include "canvo/sdf/unitdialog/StateWidget.h"
#include "canvo/sdf/unitdialog/UnitDialog.h"
#include "morlin/device/model/DeviceInstance.h"
#include "morlin/sdf/model/ActorVariantDescriptor.h"
#include "morlin/sdf/model/Model.h"
#include "morlin/model/Project.h"
#include "morlin/sdf/model/ActorTypeRegistry.h"
#include "morlin/sdf/model/ActorVariantRegistry.h"

namespace viewtest {
namespace {

// The comments of the diagram: the example's diagrams have no placed blocks in this fixture.
int textCount(const boost::shared_ptr<canvo::sdf::model::Model>& model) {
  int blocks = 0;
  const auto all = model->data(canvo::sdf::model::ModelIndex::null, canvo::sdf::model::AllItemsRole)
                       .value<canvo::sdf::model::ModelIndexList>();
  for (const auto& index : all) {
    blocks += model->data(index, canvo::sdf::model::ItemTypeRole).toInt() == canvo::sdf::model::TextType;
  }
  return blocks;
}

using SDFViewTest = ViewFixture;

TEST_F(SDFViewTest, DeleteReachesOnlyTheCurrentTabOfTheActiveProject) {
  const auto count = subprogram("Count");
  const auto dbl = subprogram("Double");
  view->on_raiseView(count->subprogram(), false);
  view->on_raiseView(dbl->subprogram(), true);
  for (const auto& model : {count, dbl}) {
    model->addTextItem(QPointF(10, 10), QStringLiteral("first"));
    model->addTextItem(QPointF(10, 60), QStringLiteral("second"));
  }
  const int countBlocks = textCount(count);
  const int doubleBlocks = textCount(dbl);
  ASSERT_GT(countBlocks, 0);
  ASSERT_GT(doubleBlocks, 0);

  view->sdfView(count)->model()->selectAll();
  canvo::Actions::singleton()->removeAction.trigger();
  EXPECT_EQ(countBlocks, textCount(count)) << "the tab behind the current one is left alone";

  view->sdfView(dbl)->model()->selectAll();
  canvo::project::Manager::singleton()->setActiveProject(nullptr);
  canvo::Actions::singleton()->removeAction.trigger();
  EXPECT_EQ(doubleBlocks, textCount(dbl)) << "a project that is not active is left alone";

  canvo::project::Manager::singleton()->setActiveProject(project);
  view->sdfView(dbl)->model()->selectAll();
  canvo::Actions::singleton()->removeAction.trigger();
  EXPECT_EQ(0, textCount(dbl));
  EXPECT_EQ(countBlocks, textCount(count));
}

TEST_F(SDFViewTest, HidingTheTabKeepsItsDockLayoutInTheModel) {
  const auto count = subprogram("Count");
  view->on_raiseView(count->subprogram(), true);
  showActive();
  count->setViewLayoutData(QByteArray());
  view->setCurrentIndex(0);
  EXPECT_FALSE(count->viewLayoutData().isEmpty()) << "the layout is stored when the tab hides";
}

QList<canvo::sdf::unitdialog::UnitDialog*> unitDialogs(const canvo::project::SDFView* tab) {
  return tab->findChildren<canvo::sdf::unitdialog::UnitDialog*>();
}

/// The block's dialog in the tab, found by the name its diagram keeps for it; null while closed.
QWidget* dialogOf(const canvo::project::SDFView* tab, const boost::shared_ptr<canvo::sdf::model::Model>& diagram,
                  const canvo::sdf::model::ActorItemPtr& block) {
  const QString name = diagram->data(block->index(), canvo::sdf::model::DialogObjectNameRole).toString();
  return tab->findChild<canvo::sdf::unitdialog::UnitDialog*>(name);
}

// Opening a block's dialog (what a double click does): a floating dock of the block's tab, found
// again by its stored name; a block whose plug-in brings no dialog widget has one too, at every
// type-system level: the table of its inputs, outputs and state.
TEST_F(SDFViewTest, ABlocksDialogOpensAsAFloatingDockOfItsTab) {
  const auto count = subprogram("Count");
  view->on_raiseView(count->subprogram(), true);
  showActive();
  canvo::project::SDFView* const tab = view->sdfView(count);
  ASSERT_TRUE(tab);
  project->skill()->setTypeSystemFeatureSkillLevel(canvo::project::settings::Skill::SKILL_EASY);
  const auto addition = addBlock(*project, count, "TYK GmbH Basic Addition", "Addition", QPointF(60, 60));
  const auto greater = addBlock(*project, count, "TYK GmbH Basic Greater", "Greater", QPointF(60, 200));
  ASSERT_TRUE(addition && greater);
  project->setLayoutModified(false);

  count->setData(addition->index(), true, canvo::sdf::model::DialogVisibleRole);
  ASSERT_EQ(1, unitDialogs(tab).size());
  canvo::sdf::unitdialog::UnitDialog* const dialog = unitDialogs(tab).front();
  EXPECT_TRUE(dialog->isFloating());
  EXPECT_EQ(Qt::NoDockWidgetArea, dialog->allowedAreas());
  EXPECT_EQ(count->data(addition->index(), canvo::sdf::model::DialogObjectNameRole).toString(),
            dialog->objectName());
  EXPECT_FALSE(dialog->objectName().isEmpty());
  EXPECT_TRUE(project->isLayoutModified());
  EXPECT_TRUE(tab->dialogs().contains(dialog));

  count->setData(addition->index(), true, canvo::sdf::model::DialogVisibleRole);
  EXPECT_EQ(1, unitDialogs(tab).size()) << "the block's dialog is found again by its name";

  count->setData(greater->index(), true, canvo::sdf::model::DialogVisibleRole);
  ASSERT_EQ(2, unitDialogs(tab).size()) << "the state table alone below the advanced level";
  EXPECT_TRUE(dialogOf(tab, count, greater)->findChild<canvo::sdf::unitdialog::StateWidget*>());

  project->skill()->setTypeSystemFeatureSkillLevel(canvo::project::settings::Skill::SKILL_ADVANCED);
  count->setData(greater->index(), true, canvo::sdf::model::DialogVisibleRole);
  EXPECT_EQ(2, unitDialogs(tab).size()) << "the same dialog at the advanced level";

  count->setData(addition->index(), false, canvo::sdf::model::DialogVisibleRole);
  EXPECT_TRUE(QTest::qWaitFor([&] { return unitDialogs(tab).size() == 1; }, 5000))
      << "the role turning false closes and deletes the dialog";
}

// A dialog opens beside its block, not over it, and a second one below the first, not over it.
TEST_F(SDFViewTest, ADialogOpensBesideItsBlockAndASecondOneBesideTheFirst) {
  const auto count = subprogram("Count");
  view->on_raiseView(count->subprogram(), true);
  showActive();
  canvo::project::SDFView* const tab = view->sdfView(count);
  ASSERT_TRUE(tab);
  project->skill()->setTypeSystemFeatureSkillLevel(canvo::project::settings::Skill::SKILL_ADVANCED);
  const auto addition = addBlock(*project, count, "TYK GmbH Basic Addition", "Addition", QPointF(60, 60));
  const auto greater = addBlock(*project, count, "TYK GmbH Basic Greater", "Greater", QPointF(60, 120));
  ASSERT_TRUE(addition && greater);
  canvo::sdf::schematic::View* const diagram = tab->diagramView();
  const auto onScreen = [&](const canvo::sdf::model::ActorItemPtr& block) {
    const QRect shown = diagram->mapFromScene(diagram->blockArea(block->index())).boundingRect();
    return QRect(diagram->viewport()->mapToGlobal(shown.topLeft()), shown.size());
  };
  // The blocks near the view's top-left corner, so that two dialogs fit beside them on the screen.
  const QSizeF seen = diagram->mapToScene(diagram->viewport()->rect()).boundingRect().size();
  diagram->centerOn(QPointF(60, 60) + QPointF(seen.width() / 2 - 30, seen.height() / 2 - 30));

  count->setData(addition->index(), true, canvo::sdf::model::DialogVisibleRole);
  QWidget* const first = dialogOf(tab, count, addition);
  ASSERT_TRUE(first);
  ASSERT_TRUE(QTest::qWaitFor([&] { return first->isVisible(); }, 5000));
  EXPECT_FALSE(first->frameGeometry().intersects(onScreen(addition))) << "the dialog leaves its block free";
  EXPECT_GE(first->frameGeometry().left(), onScreen(addition).right()) << "right of the block";

  count->setData(greater->index(), true, canvo::sdf::model::DialogVisibleRole);
  QWidget* const second = dialogOf(tab, count, greater);
  ASSERT_TRUE(second && second != first);
  ASSERT_TRUE(QTest::qWaitFor([&] { return second->isVisible(); }, 5000));
  EXPECT_FALSE(second->frameGeometry().intersects(first->frameGeometry()))
      << "the second leaves the first free";
  EXPECT_FALSE(second->frameGeometry().intersects(onScreen(greater)));
}

// A block's dialog is deleted when it closes; opened again it stands where the user left it.
TEST_F(SDFViewTest, AClosedDialogOpensAgainWhereTheUserLeftIt) {
  const auto count = subprogram("Count");
  view->on_raiseView(count->subprogram(), true);
  showActive();
  canvo::project::SDFView* const tab = view->sdfView(count);
  ASSERT_TRUE(tab);
  project->skill()->setTypeSystemFeatureSkillLevel(canvo::project::settings::Skill::SKILL_ADVANCED);
  const auto addition = addBlock(*project, count, "TYK GmbH Basic Addition", "Addition", QPointF(60, 60));
  ASSERT_TRUE(addition);
  count->setData(addition->index(), true, canvo::sdf::model::DialogVisibleRole);
  QWidget* const first = dialogOf(tab, count, addition);
  ASSERT_TRUE(first);
  ASSERT_TRUE(QTest::qWaitFor([&] { return first->isVisible(); }, 5000));
  const QPoint beside = first->pos();
  const QPoint left = beside + QPoint(40, 30);
  first->move(left);
  ASSERT_TRUE(QTest::qWaitFor([&] { return first->pos() == left; }, 5000));

  count->setData(addition->index(), false, canvo::sdf::model::DialogVisibleRole);
  ASSERT_TRUE(QTest::qWaitFor([&] { return unitDialogs(tab).isEmpty(); }, 5000)) << "closed and deleted";
  count->setData(addition->index(), true, canvo::sdf::model::DialogVisibleRole);
  QWidget* const again = dialogOf(tab, count, addition);
  ASSERT_TRUE(again);
  ASSERT_TRUE(QTest::qWaitFor([&] { return again->isVisible(); }, 5000));
  EXPECT_EQ(left, again->pos()) << "where it was left, not beside the block again at " << beside.x() << ","
                                << beside.y();
}

// Where a block's dialog lands: with room on the screen its left edge sits a gap right of the
// block's right edge, level with the block's top; a block near the screen's right edge has its
// dialog moved back just inside the screen, as little as needed; and a dialog never rises above
// the tab's top edge, over the main window's menu and tool bar.
TEST_F(SDFViewTest, ADialogOpensLevelWithItsBlockAndStaysInsideTheScreenAndTheWorkArea) {
  const auto count = subprogram("Count");
  view->on_raiseView(count->subprogram(), true);
  showActive();
  canvo::project::SDFView* const tab = view->sdfView(count);
  ASSERT_TRUE(tab);
  project->skill()->setTypeSystemFeatureSkillLevel(canvo::project::settings::Skill::SKILL_ADVANCED);
  const auto addition = addBlock(*project, count, "TYK GmbH Basic Addition", "Addition", QPointF(60, 60));
  ASSERT_TRUE(addition);
  canvo::sdf::schematic::View* const diagram = tab->diagramView();
  const auto onScreen = [&] {
    const QRect shown = diagram->mapFromScene(diagram->blockArea(addition->index())).boundingRect();
    return QRect(diagram->viewport()->mapToGlobal(shown.topLeft()), shown.size());
  };
  const QScreen* const screen = QGuiApplication::primaryScreen();
  ASSERT_TRUE(screen);
  const QRect free = screen->availableGeometry();
  const QSizeF seen = diagram->mapToScene(diagram->viewport()->rect()).boundingRect().size();
  const auto open = [&]() -> QWidget* {
    count->setData(addition->index(), true, canvo::sdf::model::DialogVisibleRole);
    QWidget* const dialog = dialogOf(tab, count, addition);
    return dialog && QTest::qWaitFor([&] { return dialog->isVisible(); }, 5000) ? dialog : nullptr;
  };
  const auto close = [&] {
    count->setData(addition->index(), false, canvo::sdf::model::DialogVisibleRole);
    ASSERT_TRUE(QTest::qWaitFor([&] { return unitDialogs(tab).isEmpty(); }, 5000));
  };
  const int few = 12;

  // With room: the block near the view's top-left corner, the window at the screen's left edge.
  view->move(free.topLeft());
  const QRectF area = diagram->blockArea(addition->index());
  // The block's top left corner the given distance inside the viewport's top left corner.
  const auto scrollTo = [&](const QPointF& inside) {
    diagram->centerOn(area.topLeft() + QPointF(seen.width() / 2, seen.height() / 2) - inside);
    QApplication::processEvents();
  };
  scrollTo(QPointF(30, 30));
  QWidget* dialog = open();
  ASSERT_TRUE(dialog);
  QRect block = onScreen();
  ASSERT_LE(block.right() + few + dialog->frameGeometry().width(), free.right()) << "room beside the block";
  EXPECT_GE(dialog->frameGeometry().left(), block.right());
  EXPECT_LE(dialog->frameGeometry().left(), block.right() + few) << "beside the block, not across the screen";
  EXPECT_NEAR(dialog->frameGeometry().top(), block.top(), 2) << "level with the block";
  close();

  // Near the screen's right edge: the window moved so that the block ends 40 pixels before it;
  // the dialog comes back just inside the screen.
  view->move(view->pos() + QPoint(free.right() - 40 - block.right(), 40));
  QApplication::processEvents();
  dialog = open();
  ASSERT_TRUE(dialog);
  block = onScreen();
  ASSERT_GT(block.right() + dialog->frameGeometry().width(), free.right()) << "no room beside the block";
  EXPECT_NEAR(dialog->frameGeometry().right(), free.right(), 2) << "just inside the screen's right edge";
  EXPECT_NEAR(dialog->frameGeometry().top(), block.top(), 2) << "still level with the block";
  close();

  // A block scrolled above the tab's top edge: its dialog starts at the tab's top, not higher.
  scrollTo(QPointF(30, -20));
  dialog = open();
  ASSERT_TRUE(dialog);
  const int workTop = tab->mapToGlobal(QPoint(0, 0)).y();
  ASSERT_LT(onScreen().top(), workTop) << "the block starts above the tab";
  EXPECT_GE(dialog->frameGeometry().top(), workTop) << "inside the work area";
  close();
}

// "&Properties..." in a block's menu on the tab's diagram opens the block's dialog window.
TEST_F(SDFViewTest, PropertiesInABlocksMenuOpenItsDialog) {
  const auto count = subprogram("Count");
  view->on_raiseView(count->subprogram(), true);
  showActive();
  canvo::project::SDFView* const tab = view->sdfView(count);
  ASSERT_TRUE(tab);
  const auto addition = addBlock(*project, count, "TYK GmbH Basic Addition", "Addition", QPointF(60, 60));
  ASSERT_TRUE(addition);
  auto* const symbol = dynamic_cast<canvo::sdf::schematic::ActorItem*>(tab->model()->item(addition->index()));
  ASSERT_TRUE(symbol);
  QWidget* const viewport = tab->diagramView()->viewport();
  const QPoint point = tab->diagramView()->mapFromScene(symbol->mapToScene(symbol->clientRect().center()));
  bool chosen = false;
  QTimer poll;
  poll.setInterval(0);
  QObject::connect(&poll, &QTimer::timeout, [&chosen] {
    auto* const menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu || chosen) {
      return;
    }
    for (QAction* action : menu->actions()) {
      if (action->text() == "&Properties...") {
        chosen = true;
        menu->close();
        action->trigger();
        return;
      }
    }
    menu->close();
  });
  poll.start();
  QContextMenuEvent event(QContextMenuEvent::Mouse, point, viewport->mapToGlobal(point));
  QApplication::sendEvent(viewport, &event);
  poll.stop();
  ASSERT_TRUE(chosen) << "the block's menu offers its properties";
  ASSERT_EQ(1, unitDialogs(tab).size());
  EXPECT_EQ(count->data(addition->index(), canvo::sdf::model::DialogObjectNameRole).toString(),
            unitDialogs(tab).front()->objectName());
  EXPECT_TRUE(unitDialogs(tab).front()->isPluginDialogAvailable());
}

struct LayoutCase {
  const char* name;
  QByteArray bytes;
};

class SDFViewLayoutTest : public ViewFixture, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(SDFViewLayoutTest, ABadLayoutKeepsTheDefault) {
  const auto count = subprogram("Count");
  count->setViewLayoutData(GetParam().bytes);
  view->on_raiseView(count->subprogram(), true);
  canvo::project::SDFView* const tab = view->sdfView(count);
  ASSERT_TRUE(tab);
  EXPECT_TRUE(tab->dialogs().isEmpty()) << "nothing opens";
  EXPECT_TRUE(tab->diagramView());
  EXPECT_EQ(tab->centralWidget(), tab->diagramView()->parentWidget());
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, SDFViewLayoutTest,
    ::testing::Values(
        LayoutCase{"Empty", QByteArray()},
        LayoutCase{"Truncated", QByteArray::fromHex("000000ff00000000fd00")},
        LayoutCase{"Random", QByteArray::fromHex("5a17c0ffee0badf00d5a17c0ffee0badf00d")},
        // Two floating dialogs "first" and "second" that the tab does not have.
        LayoutCase{"UnknownDialogs",
                   QByteArray::fromHex(
                       "000000ff00000000fd00000001000000030000000000000000fc0100000002fb0000000a00660069"
                       "007200730074030000000200000002000000c800000064fb0000000c007300650063006f006e0064"
                       "030000000200000002000000c800000064000000c80000006400000004000000040000000800000008fc0"
                       "0000000")}),
    [](const ::testing::TestParamInfo<LayoutCase>& info) { return std::string(info.param.name); });

// A double click on a block after another block's dialog was closed opens the second block's
// dialog: the mouse's events as the window system brings them (press, release, press, double
// click, release), the first dialog closed with its close button, the main window active again.
TEST_F(SDFViewTest, ADoubleClickAfterAnotherBlocksDialogClosedOpensItsDialog) {
  const auto count = subprogram("Count");
  view->on_raiseView(count->subprogram(), true);
  showActive();
  canvo::project::SDFView* const tab = view->sdfView(count);
  ASSERT_TRUE(tab);
  const auto first = addBlock(*project, count, "TYK GmbH Basic Addition", "Addition", QPointF(60, 60));
  const auto second = addBlock(*project, count, "TYK GmbH Basic Greater", "Greater", QPointF(60, 220));
  ASSERT_TRUE(first && second);
  canvo::sdf::schematic::View* const diagram = tab->diagramView();
  const auto doubleClick = [&](const canvo::sdf::model::ActorItemPtr& block) {
    auto* const item = dynamic_cast<canvo::sdf::schematic::ActorItem*>(tab->model()->item(block->index()));
    ASSERT_TRUE(item);
    diagram->ensureVisible(item);
    QApplication::processEvents();
    const QPoint at = diagram->mapFromScene(item->mapToScene(item->clientRect().center()));
    QWidget* const viewport = diagram->viewport();
    QTest::mouseMove(viewport, at);
    QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, at);
    QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseDClick(viewport, Qt::LeftButton, Qt::NoModifier, at);
    // The release that ends the double click lets the block go: QTest's double click alone sends
    // none, and the block would keep the mouse, so that the next double click reopened its dialog.
    QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, at);
  };
  const auto shown = [&](const canvo::sdf::model::ActorItemPtr& block) {
    QWidget* const dialog = dialogOf(tab, count, block);
    return dialog && dialog->isVisible() ? dialog : nullptr;
  };

  ASSERT_NO_FATAL_FAILURE(doubleClick(first));
  ASSERT_TRUE(QTest::qWaitFor([&] { return shown(first) != nullptr; }, 5000)) << "the first dialog";
  QWidget* const dialog = shown(first);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
  dialog->activateWindow();
  static_cast<void>(QTest::qWaitForWindowActive(dialog, 2000));
  // Its close button, or the window's where the dock has none of its own.
  if (auto* const button = dialog->findChild<QAbstractButton*>(QStringLiteral("qt_dockwidget_closebutton"));
      button && button->isVisible()) {
    QTest::mouseClick(button, Qt::LeftButton);
  } else {
    dialog->close();
  }
  ASSERT_TRUE(QTest::qWaitFor([&] { return shown(first) == nullptr; }, 5000)) << "the first dialog closed";
  view->activateWindow();
  static_cast<void>(QTest::qWaitForWindowActive(view, 2000));

  ASSERT_NO_FATAL_FAILURE(doubleClick(second));
  EXPECT_TRUE(QTest::qWaitFor([&] { return shown(second) != nullptr; }, 5000)) << "the second dialog";
  auto* const opened = qobject_cast<canvo::sdf::unitdialog::UnitDialog*>(shown(second));
  EXPECT_TRUE(opened && opened->index() == second->index()) << "the second block's own dialog";
  EXPECT_FALSE(count->data(first->index(), canvo::sdf::model::DialogVisibleRole).toBool())
      << "the first dialog stays closed";
}

} // namespace
} // namespace viewtest
