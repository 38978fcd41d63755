// The robot's connection control on the main window's tool bar and on the robot dialog's Base tab,
// in the real main window on the X server of the Xvfb fixture with the robot device connected to
// the simulated robot: the connection pictures are found on screen by their pixels, in both
// places, while connected and after a click on the tab's button disconnects; an address where no
// robot is known gives its reason in the Messages window and the button's tool tip. Screenshots of
// the bar and the tab go to the test artefacts. Connecting to the address a saved project holds
// changes nothing of the project.
#include <QApplication>
#include <QDir>
#include <QFile>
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

class BarWindowTest : public mainwindowtest::MainWindowFixture {
protected:
  /// The window at 1100 × 700 beside its Messages window; `field`, `button` and `log` are the robot's
  /// address field and connect button on the tool bar and the Messages window's text.
  void showWithMessages() {
    makeWindow();
    window->resize(1100, 700);
    window->show();
    window->logWindow()->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    field = robotControl().field;
    button = robotControl().button;
    ASSERT_TRUE(field && button);
    log = window->logWindow()->findChild<tyk::qt::log::View*>();
    ASSERT_TRUE(log);
  }
  /// A click into the address field, the address typed over its text and Return.
  void connectTo(const QString& address) {
    QTest::mouseClick(field->lineEdit(), Qt::LeftButton);
    field->lineEdit()->selectAll();
    QTest::keyClicks(field, address);
    QTest::keyClick(field, Qt::Key_Return);
  }

  QComboBox* field = nullptr;
  QToolButton* button = nullptr;
  const tyk::qt::log::View* log = nullptr;
};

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
  const mainwindowtest::MessagesFeed feed;
  ASSERT_NO_FATAL_FAILURE(showWithMessages());
  const QString reason = QStringLiteral("No robot is known at the address \"myrobot\"");

  connectTo(QStringLiteral("myrobot"));
  ASSERT_WAIT_EQ(button->toolTip(), QStringLiteral("Not connected.\n") + reason);
  ASSERT_WAIT_TRUE(
      log->toPlainText().contains(QStringLiteral("Could not connect to device \"Rovalo\": ") + reason));
  EXPECT_FALSE(log->toPlainText().contains(QStringLiteral("Disconnected from device \"Rovalo\".")));
  keep(window, QStringLiteral("toolbar_refused_address"));

  // A new attempt forgets the old reason: connected, the tool tip says so alone.
  connectTo(QStringLiteral("sim"));
  ASSERT_WAIT_EQ(button->toolTip(), QStringLiteral("Connected to sim.\nA click disconnects."));
  QTest::mouseClick(button, Qt::LeftButton);
  ASSERT_WAIT_EQ(button->toolTip(), QStringLiteral("Not connected."));
  ASSERT_WAIT_TRUE(log->toPlainText().contains(QStringLiteral("Disconnected from device \"Rovalo\".")));
}

// A world file that is missing or not a world, named in the address and connected with Return:
// the Messages window tells the failure once, and the next attempt (to "sim") adds nothing more of
// it.
TEST_F(BarWindowTest, AWorldFileThatCannotBeReadIsReportedOnceInTheMessagesWindow) {
  const mainwindowtest::MessagesFeed feed;
  ASSERT_NO_FATAL_FAILURE(showWithMessages());

  struct Case {
    const char* name;
    const char* content; ///< null: no file
    const char* reason;  ///< what the warning says after the file's name
  };
  const Case cases[] = {
      {"missing.world.xml", nullptr, "\": the file does not exist"},
      {"broken.world.xml", "<world name=\"Broken\"><room width=\"3\"", "\", line "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QString file = path(QString::fromLatin1(c.name));
    if (c.content) {
      QFile world(file);
      ASSERT_TRUE(world.open(QIODevice::WriteOnly));
      world.write(c.content);
    }
    const QString warning = QStringLiteral("World file \"") + file + QString::fromLatin1(c.reason);
    connectTo(QStringLiteral("sim:world=") + file);
    ASSERT_WAIT_TRUE(button->toolTip().startsWith(QStringLiteral("Not connected.\n")) &&
                     button->toolTip().contains(warning))
        << button->toolTip().toStdString();
    ASSERT_WAIT_TRUE(log->toPlainText().contains(warning)) << log->toPlainText().toStdString();
    // Connected afterwards: whatever the failed attempt still had to say has been said.
    const QString connected = QStringLiteral("Connected to device \"Rovalo\".");
    const int connections = log->toPlainText().count(connected);
    connectTo(QStringLiteral("sim"));
    ASSERT_WAIT_EQ(button->toolTip(), QStringLiteral("Connected to sim.\nA click disconnects."));
    ASSERT_WAIT_TRUE(log->toPlainText().count(connected) > connections);
    EXPECT_EQ(1, log->toPlainText().count(warning)) << log->toPlainText().toStdString();
    keep(window->logWindow(),
         QStringLiteral("toolbar_world_file_%1").arg(QString::fromLatin1(c.name).section('.', 0, 0)));
    QTest::mouseClick(button, Qt::LeftButton);
    ASSERT_WAIT_EQ(button->toolTip(), QStringLiteral("Not connected."));
    ASSERT_WAIT_TRUE(!robotControl().field || robotControl().field->isEnabled());
    ASSERT_WAIT_TRUE(!window->toolBar()->currentRovaloDevice()->isConnected());
  }
}

// The button pressed on a connected robot says "Not connected." at once, while the link still
// closes behind it: Return in the address field at that moment connects again, once the link has
// closed, instead of being lost.
TEST_F(BarWindowTest, ReturnPressedWhileTheLinkStillClosesConnectsAgain) {
  const mainwindowtest::MessagesFeed feed;
  ASSERT_NO_FATAL_FAILURE(showWithMessages());
  canvo::project::Device* const robot = window->toolBar()->currentRovaloDevice();
  ASSERT_TRUE(robot);
  const QString connectedTip = QStringLiteral("Connected to sim.\nA click disconnects.");
  // The lines this test adds to the Messages window, which keeps those of the tests before.
  const QString connectedLine = QStringLiteral("Connected to device \"Rovalo\".");
  const QString disconnectedLine = QStringLiteral("Disconnected from device \"Rovalo\".");
  const int connections = log->toPlainText().count(connectedLine);
  const int disconnections = log->toPlainText().count(disconnectedLine);
  connectTo(QStringLiteral("sim"));
  ASSERT_WAIT_EQ(button->toolTip(), connectedTip);

  QTest::mouseClick(button, Qt::LeftButton);
  ASSERT_WAIT_EQ(button->toolTip(), QStringLiteral("Not connected."));
  ASSERT_TRUE(field->isEnabled()) << "the field takes an address again";
  ASSERT_TRUE(robot->isConnected()) << "the link had closed already: the case is not the one to test";
  QTest::keyClick(field, Qt::Key_Return);
  ASSERT_WAIT_EQ(button->toolTip(), connectedTip);
  ASSERT_WAIT_TRUE(robot->isConnected());
  EXPECT_FALSE(field->isEnabled()) << "connected: the address stays as it is";
  // The Messages window tells both: the old link's end and the new one.
  ASSERT_WAIT_EQ(log->toPlainText().count(disconnectedLine), disconnections + 1);
  ASSERT_WAIT_EQ(log->toPlainText().count(connectedLine), connections + 2);
  keep(window->toolBar(), QStringLiteral("toolbar_connected_again"));

  // Still a toggle: the button disconnects.
  QTest::mouseClick(button, Qt::LeftButton);
  ASSERT_WAIT_EQ(button->toolTip(), QStringLiteral("Not connected."));
  ASSERT_WAIT_TRUE(!robot->isConnected());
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
