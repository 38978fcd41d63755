// The robot's World window and the robot dialog in the real main window on the X server of the
// Xvfb fixture, the main window over most of the screen as most users have it: both open inside
// the main window's work area, over neither its menu nor its tool bar (the Start and Stop buttons);
// the World window moved, closed and opened again comes back where it was left, also from the tool
// bar of the next project, whose File, New also clears the last run's figures from the status bar.
// The World window belongs to the main window: a click that brings the
// main window to the front leaves it above, and Ctrl+S pressed in it saves the project.
// Screenshots of the whole screen go to the test artefacts.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMenuBar>
#include <QMessageBox>
#include <QScreen>
#include <QStatusBar>
#include <QTest>
#include <QToolButton>
#include <QUndoStack>

#include <gtest/gtest.h>

#include "DiagramWindowFixture.h"
#include "MainWindowFixture.h"
#include "ScreenPicture.h"
#include "canvo/project/Device.h"
#include "canvo/project/Manager.h"
#include "canvo/project/Project.h"
#include "canvo/sdf/schematic/Model.h"
#include "canvo/sdf/schematic/NetItem.h"
#include "canvo/sdf/schematic/View.h"
#include "canvo/tests/xvfb/Xdotool.h"
#include "tyk/qt/tests/WaitFor.h"
#include "vantel/MainWindow.h"
#include "vantel/toolbar/Bar.h"

namespace {

using ToolWindowsWindowTest = mainwindowtest::MainWindowFixture;

QRect onScreen(const QWidget* widget) { return QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size()); }

void keepScreen(const QString& name) {
  QDir().mkpath(QStringLiteral(VANTEL2_TEST_ARTEFACTS));
  QScreen* const screen = QGuiApplication::primaryScreen();
  ASSERT_TRUE(screen);
  EXPECT_TRUE(screen->grabWindow(0).save(QStringLiteral(VANTEL2_TEST_ARTEFACTS "/%1.png").arg(name)));
}

QWidget* worldWindow() {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (widget->isVisible() && widget->windowTitle() == QLatin1String("Robot world")) {
      return widget;
    }
  }
  return nullptr;
}

QToolButton* worldButton(vantel::MainWindow* window) {
  return window->toolBar()->findChild<QToolButton*>(QStringLiteral("TYK GmbH Rovalo WorldButton"));
}

/// The World window opened with its button on the window's tool bar, shown.
void openWorld(vantel::MainWindow* window, QWidget*& world) {
  QToolButton* const button = worldButton(window);
  ASSERT_TRUE(button);
  QTest::mouseClick(button, Qt::LeftButton);
  ASSERT_WAIT_TRUE(worldWindow());
  world = worldWindow();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(world));
}

// The window covers neither the menu nor the tool bar and starts inside the work area's height.
void expectClearOfTheBars(vantel::MainWindow* window, const QWidget* tool, const char* what) {
  const QRect frame = tool->frameGeometry();
  EXPECT_FALSE(frame.intersects(onScreen(window->toolBar()))) << what << " over the tool bar";
  EXPECT_FALSE(frame.intersects(onScreen(window->menuWidget()))) << what << " over the menu";
  EXPECT_GE(frame.top(), onScreen(window->centralWidget()).top()) << what;
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  EXPECT_TRUE(screen.contains(frame)) << what << " on the screen";
}

TEST_F(ToolWindowsWindowTest,
       TheWorldWindowAndTheRobotDialogOpenInTheWorkAreaAndTheWorldWindowWhereItWasLeft) {
  makeWindow();
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  window->setGeometry(screen.adjusted(0, 0, -24, -24));
  window->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
  QToolButton* button = worldButton(window);
  ASSERT_TRUE(button);
  QTest::mouseClick(button, Qt::LeftButton);
  ASSERT_WAIT_TRUE(worldWindow());
  QWidget* world = worldWindow();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(world));
  expectClearOfTheBars(window, world, "the World window");
  keepScreen(QStringLiteral("world_window_first_place"));

  // Moved by the user, closed and opened again: where it was left.
  const QPoint left = world->pos() + QPoint(-120, 50);
  world->move(left);
  ASSERT_WAIT_EQ(world->pos(), left);
  world->close();
  ASSERT_WAIT_TRUE(!worldWindow());
  QTest::mouseClick(button, Qt::LeftButton);
  ASSERT_WAIT_TRUE(worldWindow());
  EXPECT_EQ(worldWindow(), world) << "the same window";
  ASSERT_TRUE(QTest::qWaitForWindowExposed(world));
  EXPECT_EQ(world->pos(), left);

  // The robot dialog: in the work area as well.
  canvo::project::Device* const robot = window->toolBar()->currentRovaloDevice();
  ASSERT_TRUE(robot);
  QWidget* const dialog = robot->widget("dialog", true);
  ASSERT_TRUE(dialog);
  dialog->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
  expectClearOfTheBars(window, dialog, "the robot dialog");
  keepScreen(QStringLiteral("world_window_and_robot_dialog"));
  dialog->hide();

  // The next project's tool bar makes a World window of its own: at the place the user left.
  world->close();
  ASSERT_WAIT_TRUE(!worldWindow());
  // The last run's figures in the status bar go with File, New.
  window->statusBar()->showMessage(QStringLiteral("Cycle figures: 120 steps, 0 late"));
  window->on_newProjectAction_triggered(false);
  EXPECT_EQ(QString(), window->statusBar()->currentMessage()) << "the last project's figures";
  button = worldButton(window);
  ASSERT_TRUE(button);
  QTest::mouseClick(button, Qt::LeftButton);
  ASSERT_WAIT_TRUE(worldWindow());
  world = worldWindow();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(world));
  EXPECT_EQ(world->pos(), left);
  world->close();
}

// A click in the main window, as a window manager takes it: the main window raised and active.
void clickIn(vantel::MainWindow* window) {
  window->raise();
  window->activateWindow();
  QTest::mouseClick(window->centralWidget(), Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
}

TEST_F(ToolWindowsWindowTest, TheWorldWindowStaysAboveTheMainWindowAndCtrlSInItSavesTheProject) {
  const QString file = writeProject(QStringLiteral("patrol.vtpx"));
  makeWindow();
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  window->setGeometry(screen.adjusted(0, 0, -24, -24));
  window->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
  window->open(file);
  canvo::project::Project* const project = canvo::project::Manager::singleton()->activeProject();
  ASSERT_TRUE(project);
  QWidget* world = nullptr;
  ASSERT_NO_FATAL_FAILURE(openWorld(window, world));
  EXPECT_TRUE(xvfbtest::belongsTo(world, window)) << "a window manager keeps it above the main window";
  ASSERT_WAIT_TRUE(xvfbtest::isStackedAbove(world, window)) << "opened above the main window";

  // A click in the main window (its Stop button, a tab) leaves the World window in sight.
  world->move(window->geometry().center() - QPoint(world->width() / 2, world->height() / 2));
  clickIn(window);
  ASSERT_TRUE(QTest::qWaitForWindowActive(window));
  EXPECT_TRUE(QTest::qWaitFor([&] { return xvfbtest::isStackedAbove(world, window); }, 5000))
      << "the World window fell behind the main window";
  keepScreen(QStringLiteral("world_window_after_a_click_in_the_main_window"));

  // Ctrl+S while the World window has the focus saves the project: the title loses its "*".
  // An edit of the project: a command on its undo stack.
  project->undoStack()->push(new QUndoCommand(QStringLiteral("an edit")));
  ASSERT_WAIT_TRUE(window->isWindowModified());
  // The file goes, so that what the save writes is seen; the save asks first whether to write it
  // again, and is told so.
  ASSERT_TRUE(QFile::remove(file));
  world->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(world));
  {
    mainwindowtest::ModalAnswerer answerer(QMessageBox::Save);
    QTest::keyClick(world, Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !window->isWindowModified(); }, 5000))
        << window->windowTitle().toStdString();
    ASSERT_EQ(1u, answerer.boxes().size());
    EXPECT_TRUE(answerer.boxes()[0].text.endsWith(
        "was deleted or moved away since this editor opened or last saved it."))
        << answerer.boxes()[0].text.toStdString();
  }
  EXPECT_TRUE(QFileInfo::exists(file)) << "written again";
  EXPECT_TRUE(world->isVisible());
  world->close();
}

// A net drawn with the real pointer (xdotool: press on the Constant's output, the pointer carried to
// the Drive System's input, release) while the World window lies over the diagram's far corner:
// the net is made, and the World window neither moves nor changes its place in the stack (it rose
// over the diagram during such a drag while it had no owner).
using NetDragWindowTest = mainwindowtest::DiagramWindowFixture;

TEST_F(NetDragWindowTest, ANetDrawnWithTheRealPointerLeavesTheWorldWindowAsItWas) {
  showNewProjectWindow();
  showDiagram(subprogram(QStringLiteral("Step1")));
  const canvo::sdf::model::ActorItemPtr speed =
      drop("TYK GmbH Constant", "Constant", generic(), QPointF(0, 0));
  const canvo::sdf::model::ActorItemPtr drive =
      drop("TYK GmbH Rovalo Drive System", "Drive System", robot->deviceInstance().get(), QPointF(220, 0));
  ASSERT_TRUE(speed && drive);
  view->centerOn(QPointF(110, 40));
  QWidget* world = nullptr;
  ASSERT_NO_FATAL_FAILURE(openWorld(window, world));
  const QRect diagram = onScreen(view->viewport());
  // In the diagram's bottom right corner, as the editor places it where the screen has no room
  // beside the main window.
  world->resize(320, 260);
  world->move(diagram.bottomRight() -
              QPoint(world->frameGeometry().width(), world->frameGeometry().height()));
  ASSERT_WAIT_TRUE(world->frameGeometry().intersects(diagram)) << "over the diagram's corner";
  ASSERT_WAIT_TRUE(xvfbtest::isStackedAbove(world, window));
  const QRect place = world->frameGeometry();
  const QPoint from = view->viewport()->mapToGlobal(at(portOf(speed, "out", true)));
  const QPoint to = view->viewport()->mapToGlobal(at(portOf(drive, "vx_set", false)));
  ASSERT_FALSE(place.contains(from) || place.contains(to)) << "the drag's ends are in sight";

  ASSERT_NO_FATAL_FAILURE(xvfbtest::xdotool(
      {"mousemove", QString::number(from.x()), QString::number(from.y()), "mousedown", "1"}));
  const int steps = 6;
  for (int i = 1; i <= steps; ++i) {
    const QPoint p = from + (to - from) * i / steps + QPoint(0, i < steps ? 30 : 0);
    ASSERT_NO_FATAL_FAILURE(xvfbtest::xdotool({"mousemove", QString::number(p.x()), QString::number(p.y())}));
    QApplication::processEvents();
    EXPECT_TRUE(xvfbtest::isStackedAbove(world, window)) << "step " << i;
  }
  ASSERT_NO_FATAL_FAILURE(xvfbtest::xdotool({"mouseup", "1"}));
  ASSERT_WAIT_EQ(editor->data(drive->getInConnector("vx_set"), canvo::sdf::model::LineCountRole).toInt(), 1);
  EXPECT_FALSE(scene->netItem()->started());
  EXPECT_EQ(place, world->frameGeometry()) << "the World window moved";
  EXPECT_TRUE(xvfbtest::isStackedAbove(world, window)) << "the World window fell behind";
  keepScreen(QStringLiteral("net_drag_beside_world_window"));
  world->close();
}

} // namespace
