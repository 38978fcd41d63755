// The robot's World window and the robot dialog in the real main window on the X server of the
// Xvfb fixture, the main window over most of the screen as most users have it: both open inside
// the main window's work area, over neither its menu nor its tool bar (the Start and Stop buttons);
// the World window moved, closed and opened again comes back where it was left, also from the tool
// bar of the next project. Screenshots of the whole screen go to the test artefacts.
#include <QApplication>
#include <QDir>
#include <QGuiApplication>
#include <QMenuBar>
#include <QScreen>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include "MainWindowFixture.h"
#include "canvo/project/Device.h"
#include "canvo/project/Project.h"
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

// The window covers neither the menu nor the tool bar and starts inside the work area's height.
void expectClearOfTheBars(vantel::MainWindow* window, const QWidget* tool, const char* what) {
  const QRect frame = tool->frameGeometry();
  EXPECT_FALSE(frame.intersects(onScreen(window->toolBar()))) << what << " over the tool bar";
  EXPECT_FALSE(frame.intersects(onScreen(window->menuWidget()))) << what << " over the menu";
  EXPECT_GE(frame.top(), onScreen(window->centralWidget()).top()) << what;
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  EXPECT_TRUE(screen.contains(frame)) << what << " on the screen";
}

TEST_F(ToolWindowsWindowTest, TheWorldWindowAndTheRobotDialogOpenInTheWorkAreaAndTheWorldWindowWhereItWasLeft) {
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
  window->on_newProjectAction_triggered(false);
  button = worldButton(window);
  ASSERT_TRUE(button);
  QTest::mouseClick(button, Qt::LeftButton);
  ASSERT_WAIT_TRUE(worldWindow());
  world = worldWindow();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(world));
  EXPECT_EQ(world->pos(), left);
  world->close();
}

} // namespace
