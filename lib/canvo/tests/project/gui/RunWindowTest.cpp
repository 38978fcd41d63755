// The editor started as the main program starts it, on the Xvfb fixture's X server: a window with
// the global actions and the project's run actions, real key presses and clicks, the run icons'
// states told by their pixels in pictures grabbed from the X server, and Help handed to the
// desktop's "xdg-open".
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeySequence>
#include <QMainWindow>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <memory>

#include <gtest/gtest.h>

#include "canvo/Actions.h"
#include "canvo/Singletons.h"
#include "canvo/project/Manager.h"
#include "canvo/project/Project.h"

namespace {

using State = morlin::sim::ExecutionState;

// Pixels that are clearly green, the colour of the start arrow.
int greenPixels(const QImage& image) {
  // A pixel of red 40, green 160, blue 60 counts, since 160 is above 100, above 40 + 50 and above
  // 60 + 50. A grey of 160, 160, 160 does not, as its green does not exceed the other two, so a
  // greyed icon gives no count.
  int count = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QColor c = image.pixelColor(x, y);
      if (c.green() > 100 && c.green() > c.red() + 50 && c.green() > c.blue() + 50) {
        ++count;
      }
    }
  }
  return count;
}

// The text is on disk when this returns, because the QFile closes in its destructor. The script
// and the ini file are used right after being written.
void write(const QString& path, const QByteArray& text) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(text);
}

} // namespace

TEST(RunWindowTest, GlobalActionsKeysAndARunStartedAndStoppedByClicks) {
  QTemporaryDir folder;
  // The names, format and path must be set before the first default-constructed QSettings, which
  // takes them up. Settings then go to an INI file in the temporary folder and the user's own stay
  // untouched.
  QCoreApplication::setOrganizationName(QStringLiteral("VantelTests"));
  QCoreApplication::setApplicationName(QStringLiteral("canvo_run_window"));
  QSettings::setDefaultFormat(QSettings::IniFormat);
  QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder.filePath("settings"));

  // A recording "xdg-open" first on the path receives what Help opens.
  QDir().mkpath(folder.filePath("bin"));
  write(folder.filePath("bin/xdg-open"),
        ("#!/bin/sh\necho \"$1\" > " + folder.filePath("opened") + "\n").toUtf8());
  // Without the execute permission the search along PATH would pass over the script.
  QFile::setPermissions(folder.filePath("bin/xdg-open"),
                        QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  // The folder goes in front of the old value, so this "xdg-open" is found before an installed
  // one, while the shell's other commands stay reachable.
  qputenv("PATH", folder.filePath("bin").toUtf8() + ":" + qgetenv("PATH"));

  // The help folder's index, which Help, Contents opens (a missing page is only reported).
  QDir().mkpath(folder.filePath("help/en"));
  write(folder.filePath("help/en/index.html"), "<html></html>");
  const QString build = QStringLiteral(EDITOR_INSTALL_DIR);
  // The directories come from the installed editor, except for the help folder, which is the
  // temporary one. The two unit directories share one quoted value, separated by a semicolon.
  write(folder.filePath("vantel2.ini"),
        ("[General]\nconfigdir=" + build + "/config\nschemadir=" + build + "/schema\nunitsdir=\"" + build +
         "/units/basic;" + build + "/units/framework\"\ndevicesdir=" + build +
         "/devices\nhelpdir=" + folder.filePath("help") + "\ntranslationsdir=" + build + "/translations\n")
            .toUtf8());
  // The ini file with the directories is read before the singletons are set up and the system is
  // loaded.
  canvo::readIni(folder.filePath("vantel2.ini"));
  QSettings().setValue("appdir", build + "/bin");
  canvo::singletons_init(nullptr, 4);
  canvo::loadSystem(4);

  QByteArray example;
  {
    QFile source(QStringLiteral(EDITOR_EXAMPLES_DIR "/count_to_100.vtp2"));
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    example = source.readAll();
  }
  // The example's diagrams without block items: its layout part replaced by an empty one.
  const int layout = example.indexOf("<md:layout>");
  // Cuts at the layout's opening tag or, if there is none, at the model's closing tag. Both cases
  // drop the closing tag, which the appended text puts back:
  // "A<md:layout>B</md:layout></md:model>" becomes "A" followed by an empty layout and
  // "</md:model>".
  example.truncate(layout >= 0 ? layout : example.lastIndexOf("</md:model>"));
  example.append("<md:layout><md:sdfs/><md:sfcs/></md:layout></md:model>\n");
  write(folder.filePath("count.vtp2"), example);
  canvo::project::Project* const project = canvo::project::Manager::singleton()->createProjectFromFile(
      QFileInfo(folder.filePath("count.vtp2")), nullptr, nullptr);
  ASSERT_NE(nullptr, project);

  canvo::Actions* const actions = canvo::Actions::singleton();
  // Held by pointer so that the window can be destroyed before the singletons at the end of the
  // test.
  std::unique_ptr<QMainWindow> window(new QMainWindow);
  QToolBar* const toolBar = window->addToolBar("Run");
  for (QAction* action : {project->startAllAction(), project->startAction(), project->suspendAction(),
                          project->terminateAction(), &actions->showDataAction, &actions->showToolTipsAction,
                          &actions->showHelpContentsAction}) {
    // The tool bar gives the action a button to click, and the window gives its shortcut a place
    // to work from.
    toolBar->addAction(action);
    window->addAction(action);
  }
  window->resize(400, 120);
  window->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get(), 20000));

  // Handles pending paints, then takes just the action's button out of the window. The button's
  // corner is mapped to window coordinates because grabWindow counts its offsets from the window's
  // corner.
  const auto grab = [&window, toolBar](QAction* action) {
    QApplication::processEvents();
    QWidget* const button = toolBar->widgetForAction(action);
    const QPoint at = button->mapTo(window.get(), QPoint(0, 0));
    return window->screen()
        ->grabWindow(window->winId(), at.x(), at.y(), button->width(), button->height())
        .toImage();
  };

  // Ctrl+D turns the values off or on, whichever they were (on in a new profile).
  const bool valuesShown = actions->showDataAction.isChecked();
  QTest::keyClick(window.get(), Qt::Key_D, Qt::ControlModifier);
  EXPECT_NE(valuesShown, actions->showDataAction.isChecked());
  QTest::keyClick(window.get(), Qt::Key_T, Qt::ControlModifier);
  EXPECT_TRUE(actions->showToolTipsAction.isChecked());
  // Holds from either starting state: Ctrl+D may have left the values on or off, but after Ctrl+T
  // they must be off.
  EXPECT_FALSE(actions->showDataAction.isChecked()) << "the two exclude each other";

  EXPECT_GT(greenPixels(grab(project->startAllAction())), 10) << "start all is enabled";
  QTest::mouseClick(toolBar->widgetForAction(project->startAllAction()), Qt::LeftButton);
  // The running state may come after the click returns, so the event loop is kept going for up to
  // five seconds until it is reached.
  ASSERT_TRUE(QTest::qWaitFor([project] { return project->getExecutionState() == State::RUNNING; }, 5000));
  EXPECT_EQ(0, greenPixels(grab(project->startAllAction()))) << "start all is disabled while running";
  const QString artefacts = QStringLiteral(CANVO_TEST_ARTEFACTS);
  QDir().mkpath(artefacts);
  EXPECT_TRUE(window->screen()->grabWindow(window->winId()).save(artefacts + "/run_window_running.png"));

  QTest::mouseClick(toolBar->widgetForAction(project->terminateAction()), Qt::LeftButton);
  // There is no wait here: the state and the mode must already have changed when the click
  // returns.
  EXPECT_EQ(State::TERMINATED, project->getExecutionState());
  EXPECT_EQ(canvo::project::Project::EditMode, project->getMode());
  EXPECT_GT(greenPixels(grab(project->startAllAction())), 10) << "start all is enabled again";
  EXPECT_TRUE(window->screen()->grabWindow(window->winId()).save(artefacts + "/run_window_stopped.png"));

  QTest::mouseClick(toolBar->widgetForAction(&actions->showHelpContentsAction), Qt::LeftButton);
  ASSERT_TRUE(QTest::qWaitFor([&folder] { return QFile::exists(folder.filePath("opened")); }, 5000));
  QFile opened(folder.filePath("opened"));
  // The shell creates the file for the redirection before echo writes to it, so an existing file
  // can still be empty for a moment.
  ASSERT_TRUE(QTest::qWaitFor([&opened] { return opened.size() > 0; }, 5000));
  opened.open(QIODevice::ReadOnly);
  // Trimming removes the line break that echo adds after the address.
  EXPECT_EQ(QUrl::fromLocalFile(folder.filePath("help") + "/en/index.html").toString().toStdString(),
            opened.readAll().trimmed().toStdString());

  // The window goes first, while the actions it shows still exist; the ini file is written before
  // the singletons are torn down.
  window.reset();
  canvo::writeIni();
  canvo::singletons_done();
}
