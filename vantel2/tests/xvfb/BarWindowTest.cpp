// The robot's connection control on the main window's tool bar and on the robot dialog's Base tab,
// in the real main window on the X server of the Xvfb fixture with the robot device connected to
// the simulated robot: the connection pictures are found on screen by their pixels, in both
// places, while connected and after a click on the tab's button disconnects; an address where no
// robot is known gives its reason in the Messages window and the button's tool tip. Screenshots of
// the bar and the tab go to the test artefacts. Connecting to the address a saved project holds
// changes nothing of the project.
#include <QApplication>
#include <QDir>
#include <QIcon>
#include <QImage>
#include <QLineEdit>
#include <QComboBox>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QUndoStack>

#include <gtest/gtest.h>

#include "MainWindowFixture.h"
#include "ScreenPicture.h"
#include "canvo/project/Device.h"
#include "canvo/project/Manager.h"
#include "canvo/project/Project.h"
#include "tyk/qt/log/View.h"
#include "tyk/qt/log/Window.h"
#include "tyk/qt/tests/WaitFor.h"
#include "vantel/MainWindow.h"
#include "vantel/toolbar/Bar.h"

namespace {

void keep(QWidget* widget, const QString& name) {
  QDir().mkpath(QStringLiteral(VANTEL2_TEST_ARTEFACTS));
  EXPECT_TRUE(widget->grab().save(QStringLiteral(VANTEL2_TEST_ARTEFACTS "/%1.png").arg(name)));
}

/// Whether the button's area in a screenshot of the whole widget shows the picture: the style
/// draws it inside the button's frame, smaller than the icon size, so the picture is recognised
/// by its own colour (a tenth of its pixels of that colour at least).
bool shows(QWidget* widget, const QIcon& icon, const QToolButton* button) {
  const QImage shot = widget->grab().toImage();
  const QRect area(button->mapTo(widget, QPoint(0, 0)), button->size());
  const QColor colour = xvfbtest::signatureColour(icon, button->iconSize());
  const int inPicture = xvfbtest::pixelsOfColour(icon.pixmap(button->iconSize()).toImage(), colour);
  return xvfbtest::pixelsOfColour(shot.copy(area), colour) * 10 >= inPicture;
}

using BarWindowTest = mainwindowtest::MainWindowFixture;

TEST_F(BarWindowTest, TheConnectionPicturesShowOnTheBarAndOnTheBaseTab) {
  makeWindow();
  window->resize(1100, 700);
  window->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
  vantel::toolbar::Bar* const bar = window->toolBar();
  canvo::project::Device* const robot = bar->currentRovaloDevice();
  ASSERT_TRUE(robot);
  QComboBox* const field = robotControl().field;
  QToolButton* const button = robotControl().button;
  ASSERT_TRUE(field && button);
  const QIcon disconnected(QStringLiteral(":/dev_rovalo_gui/icons/wifi_disconnect.png"));
  const QIcon connected(QStringLiteral(":/dev_rovalo_gui/icons/wifi_connect3.png"));
  ASSERT_FALSE(disconnected.isNull());
  ASSERT_FALSE(connected.isNull());
  ASSERT_WAIT_TRUE(shows(bar, disconnected, button));
  EXPECT_FALSE(shows(bar, connected, button));
  keep(bar, QStringLiteral("toolbar_disconnected"));

  QTest::mouseClick(field->lineEdit(), Qt::LeftButton);
  field->lineEdit()->selectAll();
  QTest::keyClicks(field, QStringLiteral("sim"));
  QTest::keyClick(field, Qt::Key_Return);
  ASSERT_WAIT_EQ(button->toolTip(), QStringLiteral("Connected to sim.\nA click disconnects."));
  ASSERT_WAIT_TRUE(shows(bar, connected, button));
  EXPECT_FALSE(shows(bar, disconnected, button));
  keep(bar, QStringLiteral("toolbar_connected"));

  QWidget* const dialog = robot->widget("dialog", true);
  ASSERT_TRUE(dialog);
  dialog->resize(420, 360);
  dialog->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
  auto* const tabs = dialog->findChild<QTabWidget*>();
  ASSERT_TRUE(tabs);
  QWidget* const base = tabs->widget(0);
  auto* const tabButton = base->findChild<QToolButton*>(QStringLiteral("TYK GmbH Rovalo ConnectButton"));
  ASSERT_TRUE(tabButton);
  ASSERT_WAIT_EQ(tabButton->toolTip(), QStringLiteral("Connected to sim.\nA click disconnects."));
  ASSERT_WAIT_TRUE(shows(base, connected, tabButton));
  keep(base, QStringLiteral("base_tab_connected"));

  QTest::mouseClick(tabButton, Qt::LeftButton);
  ASSERT_WAIT_EQ(button->toolTip(), QStringLiteral("Not connected."));
  ASSERT_WAIT_TRUE(shows(base, disconnected, tabButton));
  EXPECT_FALSE(shows(base, connected, tabButton));
  ASSERT_WAIT_TRUE(shows(bar, disconnected, button));
  keep(base, QStringLiteral("base_tab_disconnected"));
  dialog->hide();
}

TEST_F(BarWindowTest, ARefusedAddressGivesItsReasonInTheMessagesWindowAndTheToolTip) {
  makeWindow();
  window->resize(1100, 700);
  window->show();
  window->logWindow()->show();
  const mainwindowtest::MessagesFeed feed;
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
  QComboBox* const field = robotControl().field;
  QToolButton* const button = robotControl().button;
  ASSERT_TRUE(field && button);
  const auto* const log = window->logWindow()->findChild<tyk::qt::log::View*>();
  ASSERT_TRUE(log);
  const QString reason = QStringLiteral("No robot is known at the address \"myrobot\"");

  QTest::mouseClick(field->lineEdit(), Qt::LeftButton);
  field->lineEdit()->selectAll();
  QTest::keyClicks(field, QStringLiteral("myrobot"));
  QTest::keyClick(field, Qt::Key_Return);
  ASSERT_WAIT_EQ(button->toolTip(), QStringLiteral("Not connected.\n") + reason);
  ASSERT_WAIT_TRUE(
      log->toPlainText().contains(QStringLiteral("Could not connect to device \"Rovalo\": ") + reason));
  EXPECT_FALSE(log->toPlainText().contains(QStringLiteral("Disconnected from device \"Rovalo\".")));
  keep(window, QStringLiteral("toolbar_refused_address"));

  // A new attempt forgets the old reason: connected, the tool tip says so alone.
  QTest::mouseClick(field->lineEdit(), Qt::LeftButton);
  field->lineEdit()->selectAll();
  QTest::keyClicks(field, QStringLiteral("sim"));
  QTest::keyClick(field, Qt::Key_Return);
  ASSERT_WAIT_EQ(button->toolTip(), QStringLiteral("Connected to sim.\nA click disconnects."));
  QTest::mouseClick(button, Qt::LeftButton);
  ASSERT_WAIT_EQ(button->toolTip(), QStringLiteral("Not connected."));
  ASSERT_WAIT_TRUE(log->toPlainText().contains(QStringLiteral("Disconnected from device \"Rovalo\".")));
}

// A saved project that holds the robot's address: pressing the connect button, and pressing it
// again, change nothing of it; closing asks nothing.
TEST_F(BarWindowTest, ConnectingToTheStoredAddressChangesNothingOfTheProject) {
  makeWindow();
  window->resize(1100, 700);
  window->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
  canvo::project::Project* const project = canvo::project::Manager::singleton()->activeProject();
  ASSERT_TRUE(project);
  QComboBox* const field = robotControl().field;
  QToolButton* const button = robotControl().button;
  ASSERT_TRUE(field && button);
  field->lineEdit()->setText(QStringLiteral("sim"));
  emit field->lineEdit()->editingFinished();
  // Saved from here on.
  project->undoStack()->setClean();
  ASSERT_FALSE(window->isWindowModified());

  QTest::mouseClick(button, Qt::LeftButton);
  ASSERT_WAIT_EQ(button->toolTip(), QStringLiteral("Connected to sim.\nA click disconnects."));
  QTest::mouseClick(button, Qt::LeftButton);
  ASSERT_WAIT_EQ(button->toolTip(), QStringLiteral("Not connected."));
  QApplication::processEvents();
  EXPECT_TRUE(project->undoStack()->isClean())
      << project->undoStack()->text(project->undoStack()->count() - 1).toStdString();
  EXPECT_FALSE(window->isWindowModified());
}

} // namespace
