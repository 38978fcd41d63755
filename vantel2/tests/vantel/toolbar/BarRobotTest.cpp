// The tool bar's robot control in the main window with the real robot device under the editor's
// device host: an address typed and Return connect to the simulated robot, a click disconnects,
// and Undo takes the address and the history back in one step; a robot that does not answer yet
// shows the connecting pictures in turn. The window carries the bar with the robot's control.
#include <memory>
#include <set>
#include <string>

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <QUndoStack>

#include <gtest/gtest.h>

#include "../MainWindowFixture.h"
#include "BarFixture.h"
#include "canvo/project/Device.h"
#include "canvo/project/Manager.h"
#include "canvo/project/Project.h"
#include "morlin/device/model/DeviceInstance.h"
#include "morlin/model/Variable.h"
#include "tyk/core/StringList.h"
#include "tyk/qt/tests/WaitFor.h"
#include "tyk/rovalo/api2/ScriptedRobot.h"
#include "vantel/MainWindow.h"
#include "vantel/toolbar/Bar.h"

namespace mainwindowtest {
namespace {

using canvo::project::Manager;
using canvo::project::Project;

// Pictures are compared as whole images, so both sides are brought to one pixel format; otherwise
// a difference in format alone would make them unequal.
QImage picture(const QString& name) {
  return QImage(QStringLiteral(":/dev_rovalo_gui/icons/") + name).convertToFormat(QImage::Format_ARGB32);
}

/// How many pixels of the button's area in a picture of the whole bar have the connected
/// picture's green: the button is found on screen by what it shows.
int greenPixelsOfButton(QWidget* bar, QToolButton* button) {
  const QImage grabbed = bar->grab().toImage().convertToFormat(QImage::Format_ARGB32);
  // The button may sit several widgets deep, so its corner is mapped into the bar's coordinates,
  // which are those of the grabbed picture.
  const QRect area(button->mapTo(bar, QPoint(0, 0)), button->size());
  int green = 0;
  // QRect's bottom and right are the last row and column inside the area, hence the "<=" in both
  // loops.
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) {
      const QColor colour = grabbed.pixelColor(x, y);
      // The condition adds 1 or 0. A pixel of red 40, green 180, blue 60 counts; white does not,
      // as its red of 255 is over the limit.
      green += colour.green() > 140 && colour.red() < 90 && colour.blue() < 110;
    }
  }
  return green;
}

QImage shown(const QToolButton* button) {
  return button->icon().pixmap(QSize(40, 40)).toImage().convertToFormat(QImage::Format_ARGB32);
}

// Works on the main window's own bar and project. The pointers are borrowed from them and are set
// anew in SetUp for each test.
class BarRobotTest : public MainWindowFixture {
protected:
  void SetUp() override {
    MainWindowFixture::SetUp();
    makeWindow();
    window->resize(1100, 700);
    window->show();
    // The window must really be on screen before keys and clicks are sent to it and the bar is
    // grabbed.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    project = Manager::singleton()->activeProject();
    ASSERT_TRUE(project);
    vantel::toolbar::Bar* const bar = window->toolBar();
    ASSERT_TRUE(bar->rovaloToolbar());
    robot = bar->currentRovaloDevice();
    field = robotControl().field;
    button = robotControl().button;
    ASSERT_TRUE(field);
    ASSERT_TRUE(button);
  }
  std::string stored(const char* name) const {
    return robot->deviceInstance()->getConfigVar(name)->read().toString();
  }
  tyk::core::StringList history() const {
    return robot->deviceInstance()->getConfigVar("ipAddressHistory")->read().toStringList();
  }
  // Selecting the whole text first makes the typed keys replace the old address instead of adding
  // to it.
  void type(const QString& text) {
    field->lineEdit()->selectAll();
    QTest::keyClicks(field, text);
  }

  Project* project = nullptr;
  canvo::project::Device* robot = nullptr;
  QComboBox* field = nullptr;
  QToolButton* button = nullptr;
};

TEST_F(BarRobotTest, ATypedAddressConnectsAndUndoTakesAddressAndHistoryBackInOneStep) {
  type(QStringLiteral("robot"));
  // The signal is sent without Return, so the address is stored but the history stays empty. This
  // gives the undo below an earlier address to go back to.
  emit field->lineEdit()->editingFinished();
  ASSERT_EQ(stored("ipAddress"), "robot");
  // Taken once "robot" is stored, so these are the exact bytes the single undo has to restore.
  const QByteArray before = project->saveToMem();
  const int steps = project->undoStack()->count();

  // The blanks are typed on purpose: they are dropped inside the text as well as at its ends, and
  // both the stored address and the field then read "sim".
  type(QStringLiteral(" s i m "));
  QTest::keyClick(field, Qt::Key_Return);
  EXPECT_EQ(stored("ipAddress"), "sim");
  EXPECT_EQ(field->currentText(), "sim");
  // Address and history change together but may add only one step; with two, a single undo would
  // leave one of them behind.
  ASSERT_EQ(project->undoStack()->count(), steps + 1);
  EXPECT_EQ(project->undoStack()->undoText(), "Set IP Address");
  // Connecting goes on in the background, so the tool tip is polled until it reports the
  // connection.
  ASSERT_WAIT_EQ(button->toolTip(), QStringLiteral("Connected to sim.\nA click disconnects."));
  EXPECT_EQ(shown(button), picture("wifi_connect3.png"));
  // The picture check above looks only at the button's icon; this one proves that the icon is
  // really painted in the bar, by at least 21 green pixels.
  EXPECT_GT(greenPixelsOfButton(window->toolBar(), button), 20);
  QDir().mkpath(QStringLiteral(TEST_ARTEFACTS));
  EXPECT_TRUE(window->toolBar()->grab().save(QStringLiteral(TEST_ARTEFACTS "/toolbar_connected.png")));
  EXPECT_FALSE(field->isEnabled());
  ASSERT_FALSE(history().isEmpty());
  EXPECT_EQ(history().at(0), "sim");
  // The stored history is already up to date here, but the field's list may follow later and is
  // waited for.
  ASSERT_WAIT_EQ(field->itemText(0), QStringLiteral("sim"));

  QTest::mouseClick(button, Qt::LeftButton);
  ASSERT_WAIT_EQ(button->toolTip(), QStringLiteral("Not connected."));
  EXPECT_TRUE(field->isEnabled());
  EXPECT_EQ(shown(button), picture("wifi_disconnect.png"));
  // Not one pixel may pass the green test now, which also shows that the count above came from the
  // connected picture and not from the bar around it.
  EXPECT_EQ(greenPixelsOfButton(window->toolBar(), button), 0);
  // Saved after disconnecting; the redo at the end has to bring back these same bytes.
  const QByteArray after = project->saveToMem();
  EXPECT_FALSE(after == before) << "the project holds the address and the history";

  project->undoStack()->undo();
  EXPECT_EQ(stored("ipAddress"), "robot");
  EXPECT_TRUE(history().isEmpty());
  EXPECT_TRUE(project->saveToMem() == before);
  ASSERT_WAIT_EQ(field->currentText(), QStringLiteral("robot"));
  project->undoStack()->redo();
  EXPECT_EQ(stored("ipAddress"), "sim");
  EXPECT_TRUE(project->saveToMem() == after);
}

TEST_F(BarRobotTest, ARobotThatDoesNotAnswerYetShowsTheConnectingPicturesInTurn) {
  const auto silent = tyk::rovalo::api2::ScriptedRobot::create("toolbar-silent");
  // The scripted robot stays silent, which holds the control in its connecting state long enough
  // to watch the pictures change.
  silent->addOutcome(tyk::rovalo::api2::ScriptedRobot::Outcome::Silence);
  type(QStringLiteral("script:toolbar-silent"));
  QTest::keyClick(field, Qt::Key_Return);
  ASSERT_WAIT_EQ(button->toolTip(), QStringLiteral("Connecting to script:toolbar-silent."));
  std::set<int> steps;
  const QImage pictures[] = {picture("wifi_connect1.png"), picture("wifi_connect2.png"),
                             picture("wifi_connect3.png")};
  // The lambda is called anew at each poll and notes which picture the button shows at that
  // moment. One call can add just one of the differing pictures, so the set reaches three only
  // when the button has changed over several polls within the four seconds. Seeing a picture again
  // adds nothing to the set.
  ASSERT_WAIT_TRUE_FOR(([&] {
                         for (int i = 0; i < 3; ++i) {
                           if (shown(button) == pictures[i]) {
                             steps.insert(i);
                           }
                         }
                         return steps.size() == 3;
                       }()),
                       4000);
  // A click on a connected robot disconnects it, but here the same text must remain right after
  // the click.
  QTest::mouseClick(button, Qt::LeftButton);
  EXPECT_EQ(button->toolTip(), QStringLiteral("Connecting to script:toolbar-silent."))
      << "clicks are ignored";
  silent->unregister();
}

/// The main window's own bar, as the window makes it.
using BarInWindowTest = MainWindowFixture;

TEST_F(BarInWindowTest, TheMainWindowCarriesTheBarWithItsRobot) {
  makeWindow();
  vantel::toolbar::Bar* const windowBar = window->toolBar();
  ASSERT_TRUE(windowBar);
  EXPECT_EQ(windowBar->objectName(), "Toolbar");
  Project* const project = Manager::singleton()->activeProject();
  ASSERT_TRUE(project);
  // The bar gives a plain pointer, so the shared pointer of the project's first robot is unwrapped
  // for the comparison.
  EXPECT_EQ(windowBar->currentRovaloDevice(), toolbartest::robots(project).front().get());
  ASSERT_TRUE(windowBar->rovaloToolbar());
  // className returns a C string, so STREQ is needed to compare the characters and not the
  // addresses.
  EXPECT_STREQ(windowBar->widgetForAction(windowBar->rovaloToolbar())->metaObject()->className(),
               "rovalogui::Toolbar");
}

} // namespace
} // namespace mainwindowtest
