// Start all in the real main window on the X server of the Xvfb fixture, pressed on the tool bar as
// a user does: a chart whose transition condition cannot be evaluated is not started and a box
// says why (the screen with the box goes to the test artefacts); a program whose project holds the
// robot, not connected, starts and the Messages window says what the robot's blocks read.
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QScreen>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include "MainWindowFixture.h"
#include "canvo/project/Execution.h"
#include "canvo/project/Manager.h"
#include "canvo/project/Project.h"
#include "tyk/qt/log/View.h"
#include "tyk/qt/log/Window.h"
#include "tyk/qt/tests/WaitFor.h"
#include "vantel/MainWindow.h"
#include "vantel/toolbar/Bar.h"

namespace {

canvo::project::Project* activeProject() { return canvo::project::Manager::singleton()->activeProject(); }

QString messages(vantel::MainWindow* window) {
  const auto* view = window->logWindow()->findChild<tyk::qt::log::View*>();
  return view ? view->toPlainText() : QString();
}

/// Presses the action's button on the main window's tool bar.
void press(vantel::MainWindow* window, QAction* action) {
  auto* const button = qobject_cast<QToolButton*>(window->toolBar()->widgetForAction(action));
  ASSERT_TRUE(button) << action->toolTip().toStdString();
  ASSERT_TRUE(button->isEnabled());
  QTest::mouseClick(button, Qt::LeftButton);
}

/// The first message box that comes up while it lives: its texts and the screen as it showed it;
/// then answered with Ok.
class BoxWatcher {
public:
  explicit BoxWatcher(const QString& picture) {
    _timer.setInterval(10);
    QObject::connect(&_timer, &QTimer::timeout, [this, picture] {
      auto* const box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box || !box->isVisible() || !QTest::qWaitForWindowExposed(box, 1000)) {
        return;
      }
      title = box->windowTitle();
      text = box->text();
      informative = box->informativeText();
      QDir().mkpath(QStringLiteral(VANTEL2_TEST_ARTEFACTS));
      saved = QGuiApplication::primaryScreen()->grabWindow(0).save(
          QStringLiteral(VANTEL2_TEST_ARTEFACTS "/%1.png").arg(picture));
      ++shown;
      box->button(QMessageBox::Ok)->click();
    });
    _timer.start();
  }

  int shown = 0;
  bool saved = false;
  QString title;
  QString text;
  QString informative;

private:
  QTimer _timer;
};

using StartWindowTest = mainwindowtest::MainWindowFixture;

struct BadCondition {
  const char* name;
  const char* guard;
  const char* fault;
};

void PrintTo(const BadCondition& c, std::ostream* out) { *out << c.name; }

class StartRefusalTest : public StartWindowTest, public ::testing::WithParamInterface<BadCondition> {};

TEST_P(StartRefusalTest, TheBoxSaysWhyAndNothingRuns) {
  QFile example(QStringLiteral(VANTEL_EXAMPLES_DIR "/count_to_100.vtp2"));
  ASSERT_TRUE(example.open(QIODevice::ReadOnly));
  QByteArray xml = example.readAll();
  const QByteArray guard("md:guard=\"counter >= 100\"");
  ASSERT_TRUE(xml.contains(guard));
  xml.replace(guard, QByteArray("md:guard=\"") + GetParam().guard + "\"");
  QFile copy(path("bad.vtp2"));
  ASSERT_TRUE(copy.open(QIODevice::WriteOnly));
  copy.write(xml);
  copy.close();

  makeWindow();
  {
    const mainwindowtest::ModalAnswerer answerer(QMessageBox::Ok);
    window->open(path("bad.vtp2"));
    for (const auto& box : answerer.boxes()) {
      ADD_FAILURE() << "opening asked: " << box.text.toStdString() << " "
                    << box.informativeText.toStdString();
    }
  }
  canvo::project::Project* const project = activeProject();
  ASSERT_TRUE(project);
  window->resize(1100, 750);
  window->show();
  window->logWindow()->show();
  const mainwindowtest::MessagesFeed feed;
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window));

  const std::string fault = std::string("Transition after step \"Count\", condition \"") + GetParam().fault;
  BoxWatcher watcher(QStringLiteral("start_refused_%1").arg(QString::fromLatin1(GetParam().name)));
  press(window, project->startAllAction());
  ASSERT_WAIT_TRUE(watcher.shown > 0);
  EXPECT_EQ(watcher.shown, 1) << watcher.text.toStdString();
  EXPECT_TRUE(watcher.saved);
  EXPECT_EQ(watcher.title, QStringLiteral("Program not started"));
  EXPECT_TRUE(watcher.text.contains(QStringLiteral("condition cannot be evaluated")))
      << watcher.text.toStdString();
  EXPECT_EQ(watcher.informative.toStdString(), fault);
  EXPECT_EQ(1, messages(window).count(QString::fromStdString(fault))) << messages(window).toStdString();

  // Nothing runs, and Start is offered again at once.
  ASSERT_WAIT_TRUE(project->startAllAction()->isEnabled());
  EXPECT_FALSE(project->terminateAction()->isEnabled());
  EXPECT_EQ(project->getMode(), canvo::project::Project::EditMode);
  EXPECT_FALSE(project->execution() && project->execution()->isActive());
}

INSTANTIATE_TEST_SUITE_P(
    Conditions, StartRefusalTest,
    ::testing::Values(
        BadCondition{"ValueMissing", "dist &gt;", "dist >\": Expected a value after \">\" at column 6."},
        BadCondition{"UnknownName", "dst &gt;= 100", "dst >= 100\": Unknown variable \"dst\" at column 1."}),
    [](const ::testing::TestParamInfo<BadCondition>& info) { return std::string(info.param.name); });

// The start goes on, and says so where the user looks: the status bar and the Messages window,
// which opens for it (closed as in a new profile), name the device and what its blocks read.
TEST_F(StartWindowTest, StartingWithTheRobotNotConnectedSaysWhatItsBlocksRead) {
  makeWindow();
  canvo::project::Project* const project = activeProject();
  ASSERT_TRUE(project);
  ASSERT_TRUE(window->toolBar()->currentRovaloDevice());
  window->resize(1100, 750);
  window->show();
  window->logWindow()->hide();
  const mainwindowtest::MessagesFeed feed;
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
  const QString line = QStringLiteral("Device \"Rovalo\" is not connected: its blocks read 0.");
  EXPECT_FALSE(messages(window).contains(line));
  EXPECT_FALSE(window->logWindow()->isVisible());
  press(window, project->startAllAction());
  (void)QTest::qWaitFor([&] { return messages(window).contains(line); }, 5000);
  ASSERT_TRUE(messages(window).contains(line)) << messages(window).toStdString();
  EXPECT_EQ(1, messages(window).count(line));
  EXPECT_TRUE(window->logWindow()->isVisible()) << "the Messages window opens for it";
  EXPECT_EQ(window->statusBar()->currentMessage(), line);
  // The new project's chart waits at its transition "false": the run goes on until it is stopped.
  ASSERT_WAIT_TRUE(project->terminateAction()->isEnabled());
  QDir().mkpath(QStringLiteral(VANTEL2_TEST_ARTEFACTS));
  EXPECT_TRUE(window->grab().save(QStringLiteral(VANTEL2_TEST_ARTEFACTS "/start_robot_not_connected.png")));
  press(window, project->terminateAction());
  ASSERT_WAIT_TRUE(project->startAllAction()->isEnabled());
  // The run's cycle figures may follow in its place.
  EXPECT_NE(window->statusBar()->currentMessage(), line) << "no longer true once the run has ended";

  // Started again and the robot connected during the run: the line goes, the robot's blocks read it.
  press(window, project->startAllAction());
  ASSERT_WAIT_EQ(window->statusBar()->currentMessage(), line);
  ASSERT_WAIT_TRUE(project->terminateAction()->isEnabled());
  // While it is true the note stays in front of the figures the run samples every 250 ms.
  const auto figuresShown = [&] { return window->statusBar()->currentMessage().startsWith("Cycle figures"); };
  EXPECT_FALSE(QTest::qWaitFor(figuresShown, 1000)) << window->statusBar()->currentMessage().toStdString();
  QComboBox* const address = robotControl().field;
  ASSERT_TRUE(address);
  address->lineEdit()->selectAll();
  QTest::keyClicks(address, QStringLiteral("sim"));
  QTest::keyClick(address, Qt::Key_Return);
  ASSERT_WAIT_EQ(robotControl().button->toolTip(), QStringLiteral("Connected to sim.\nA click disconnects."));
  // No longer true once the robot is connected: the run's figures come back in its place.
  ASSERT_WAIT_TRUE(figuresShown()) << window->statusBar()->currentMessage().toStdString();
  press(window, project->terminateAction());
  ASSERT_WAIT_TRUE(project->startAllAction()->isEnabled());
}

} // namespace
