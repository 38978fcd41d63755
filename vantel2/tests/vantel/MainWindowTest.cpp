// The main window in-process on the offscreen platform, over the real project manager, projects
// and program views. Message boxes are real and answered by a timer that finds the active modal
// widget; the file dialogs are replaced by scripted answers, which also record caption, start
// folder, filters and default suffix.
#include <atomic>
#include <stdexcept>
#include <thread>

#include <QAction>
#include <QContextMenuEvent>
#include <QApplication>
#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QDockWidget>
#include <QElapsedTimer>
#include <QFile>
#include <QHeaderView>
#include <QMainWindow>
#include <QMenu>
#include <QMessageBox>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QUndoCommand>
#include <QUndoStack>
#include <QListWidget>
#include <QRegularExpression>
#include <QUrl>

#include <gtest/gtest.h>

#include "MainWindowFixture.h"
#include "canvo/Actions.h"
#include "canvo/HelpSystem.h"
#include "canvo/project/Device.h"
#include "canvo/project/GlobalVariable.h"
#include "canvo/project/Manager.h"
#include "canvo/project/Project.h"
#include "canvo/project/actions/RenameDeviceInstance.h"
#include "canvo/project/SFCView.h"
#include "canvo/project/View.h"
#include "canvo/project/import/DeviceMappingDialog.h"
#include "canvo/project/import/SdfDialog.h"
#include "canvo/sdf/model/Model.h"
#include "canvo/sfc/model/Model.h"
#include "canvo/sfc/model/ModelItem.h"
#include "canvo/variablemanager/MainView.h"
#include "canvo/variablemanager/Model.h"
#include "morlin/device/model/DeviceInstance.h"
#include "morlin/device/model/DeviceType.h"
#include "morlin/model/Project.h"
#include "morlin/sdf/model/Model.h"
#include "tessil/Log.h"
#include "tyk/core/variant/Variant.h"
#include "tyk/qt/FileHistory.h"
#include "tyk/qt/log/Log.h"
#include "tyk/qt/log/View.h"
#include "tyk/qt/log/Window.h"
#include "tyk/qt/translation/Manager.h"
#include "vantel/AboutScreen.h"
#include "vantel/CommandLine.h"
#include "vantel/AutoStart.h"
#include "vantel/MainWindow.h"
#include "vantel/ProtectDialog.h"
#include "vantel/TaskView.h"
#include "vantel/menu/Bar.h"
#include "vantel/menu/File.h"
#include "vantel/toolbar/Bar.h"

namespace mainwindowtest {
namespace {

using canvo::project::Manager;
using canvo::project::Project;
using vantel::MainWindow;

// The name that ends the window title when no "forming" setting is stored. Expected titles built
// from it hold the "[*]" mark before it, so a saved "a.vtpx" gives "a.vtpx[*] - " and then this
// text.
const QString Product = QStringLiteral("ROVALO \u00ae View 4.4.2");

canvo::Actions& actions() { return *canvo::Actions::singleton(); }
// Asked afresh at each use, since opening a file or choosing New replaces the active project.
// Where a test keeps the old pointer across such a step, it serves to compare identity with the
// project that is active afterwards.
Project* activeProject() { return Manager::singleton()->activeProject(); }

// Marks the active project modified as an edit would.
// An edit of the project: a command on its undo stack.
void modify() {
  // A plain QUndoCommand changes nothing when it is redone, but pushing it moves the stack away
  // from its clean index, which is what the title mark and the Save action react to. The stack
  // owns the command from here on.
  activeProject()->undoStack()->push(new QUndoCommand(QStringLiteral("Edit")));
  QApplication::processEvents();
}

// Tells the compressed form from the plain one by the two bytes that start a gzip stream. A file
// that cannot be opened or holds fewer than two bytes answers false as well, so a caller that
// expects false has to check first that the file exists.
bool isGzip(const QString& file) {
  QFile in(file);
  return in.open(QIODevice::ReadOnly) && in.read(2) == QByteArray("\x1f\x8b", 2);
}

// Looks at the device type's id and not at the device's name, so a robot that was renamed still
// counts. A device without a type is passed over.
bool hasRobot(Project* project) {
  for (const auto& device : project->devices()) {
    const auto type = device->deviceInstance()->deviceType();
    if (type && type->getXmlId().toStdString() == MainWindow::RovaloDeviceId) {
      return true;
    }
  }
  return false;
}

// The text comes from a singleton document that outlives the single test, so a search in it should
// contain something of the test's own, such as a path in its temporary folder.
QString logText() { return tyk::qt::log::Log::singleton()->toPlainText(); }

// ---------------------------------------------------------------------------------------------
// Construction, title and product text

using MainWindowTest = MainWindowFixture;

// The suite is named by the alias above, so the tests run on the plain fixture but are reported as
// MainWindowTest. This one pins the start state that the later tests build on: one unnamed,
// unmodified project that has the robot.
TEST_F(MainWindowTest, StartsWithAnUnnamedProjectHoldingTheRobot) {
  makeWindow();
  EXPECT_EQ(window->objectName(), "MainWindow");
  EXPECT_EQ(window->parent(), nullptr);
  // windowTitle() returns the text with Qt's "[*]" placeholder still in it. Qt draws it as an
  // asterisk while isWindowModified() is true and drops it otherwise, so the expected text is the
  // same for a modified and an unmodified project.
  EXPECT_EQ(window->windowTitle(), "Unnamed[*] - " + Product);
  EXPECT_FALSE(window->isWindowModified());
  EXPECT_TRUE(actions().saveAction.isEnabled()) << "Save asks the new project's name";
  EXPECT_TRUE(actions().saveAsAction.isEnabled());
  EXPECT_EQ(window->centralWidget(), window->taskView());
  ASSERT_TRUE(window->programView());
  EXPECT_EQ(window->taskView()->currentWidget(), window->programView());
  EXPECT_EQ(window->programView()->count(), 2) << "the chart and the main program's diagram";
  EXPECT_EQ(window->toolBar()->windowTitle(), "Toolbar");
  EXPECT_EQ(window->logWindow()->objectName(), "LogMessageWindow");
  EXPECT_EQ(window->dockWidgetArea(window->logWindow()), Qt::BottomDockWidgetArea);
  EXPECT_TRUE(window->logWindow()->isHidden());
  EXPECT_TRUE(window->statusBar());
  EXPECT_TRUE(window->actions().contains(&actions().disableMagnifierAction));
  EXPECT_TRUE(window->actions().contains(&actions().dynamicHelpAction)) << "F1 reaches the diagram's help";
  ASSERT_TRUE(activeProject());
  EXPECT_TRUE(hasRobot(activeProject()));
  EXPECT_FALSE(activeProject()->isModified());
  EXPECT_EQ(Manager::singleton()->projects().size(), 1);
}

TEST_F(MainWindowTest, SaveIsEnabledExactlyWhenTheProjectIsModifiedOrHasNoFileYet) {
  makeWindow();
  // The stack is made clean explicitly, so the Save action checked next can be enabled for one
  // reason alone: the project has no file yet. The later setClean on the opened project stands for
  // a save and must disable the action, because that project does have a file.
  activeProject()->undoStack()->setClean();
  EXPECT_TRUE(actions().saveAction.isEnabled()) << "a new project, untouched, is saved under a name";
  window->open(writeProject(QStringLiteral("saved.vtpx")));
  ASSERT_TRUE(activeProject());
  EXPECT_FALSE(actions().saveAction.isEnabled()) << "a project just opened";
  modify();
  EXPECT_TRUE(window->isWindowModified());
  EXPECT_TRUE(actions().saveAction.isEnabled());
  activeProject()->undoStack()->setClean();
  EXPECT_FALSE(window->isWindowModified());
  EXPECT_FALSE(actions().saveAction.isEnabled());
}

// A layout change (the current tab, a dialog's place) may be saved, but it is no change of the
// project: the title does not mark it and closing does not ask about it.
TEST_F(MainWindowTest, ALayoutChangeAloneIsSavableButNotAskedAbout) {
  makeWindow();
  window->open(QStringLiteral(VANTEL_EXAMPLES_DIR "/triangle_numbers.vtpx"));
  ASSERT_TRUE(activeProject());
  window->show();
  canvo::project::View* const view = window->programView();
  ASSERT_FALSE(activeProject()->sdfModels().isEmpty());
  // Brings up a subprogram's view so that there is more than one tab to switch between.
  view->on_raiseView(activeProject()->sdfModels().first()->subprogram(), true);
  ASSERT_GT(view->count(), 1);
  // Going to the last tab and then to the first changes the current tab whichever one was current
  // before. With two tabs the indexes are 1 and then 0: from 0 both calls change it, from 1 the
  // second does.
  view->setCurrentIndex(view->count() - 1);
  view->setCurrentIndex(0);
  QApplication::processEvents();
  // Two notions of "modified" part here. isModified() includes the layout and drives the Save
  // action; isContentModified() leaves it out and agrees with the title mark and the question on
  // closing.
  EXPECT_TRUE(activeProject()->isModified());
  EXPECT_FALSE(activeProject()->isContentModified());
  EXPECT_TRUE(actions().saveAction.isEnabled());
  EXPECT_FALSE(window->isWindowModified());
  // Cancel is the answer that would show a wrong question twice over: the box would be recorded
  // and close() would be refused.
  ModalAnswerer answerer(QMessageBox::Cancel);
  EXPECT_TRUE(window->close());
  // The streamed message is evaluated only when the expectation fails, that is, when there is a
  // box. Calling front() on the empty list is therefore not reached in a passing run.
  EXPECT_TRUE(answerer.boxes().empty()) << answerer.boxes().front().text.toStdString();
}

struct ProductCase {
  const char* name;
  const char* forming; // null: no setting
  const char* product;
};

// GoogleTest finds this overload through the namespace of the parameter type and prints the case's
// name in its reports, where it would otherwise dump the bytes of the struct. The other parameter
// structs below have one for the same reason.
void PrintTo(const ProductCase& value, std::ostream* out) { *out << value.name; }

class ApplicationNameTest : public MainWindowFixture, public ::testing::WithParamInterface<ProductCase> {};

TEST_P(ApplicationNameTest, FollowsTheForming) {
  // A null pointer leaves the key absent, while an empty text is stored as a value, and the two
  // give different names: absent yields the ROVALO name, "" the Canvo name. The setting is written
  // before the window is made, so that the title is built with it.
  if (GetParam().forming) {
    QSettings().setValue("forming", GetParam().forming);
  }
  EXPECT_EQ(MainWindow::applicationName(), QString::fromUtf8(GetParam().product));
  makeWindow();
  EXPECT_EQ(window->windowTitle(), "Unnamed[*] - " + QString::fromUtf8(GetParam().product));
}

// The stored text must equal "RovaloView" exactly to give the ROVALO name: "rovaloview" differs in
// case and gives the Canvo name, as "Simra" and the empty text do. Only a key that is not there at
// all falls back to the ROVALO name.
INSTANTIATE_TEST_SUITE_P(
    Formings, ApplicationNameTest,
    ::testing::Values(ProductCase{"Absent", nullptr, "ROVALO \u00ae View 4.4.2"},
                      ProductCase{"RovaloView", "RovaloView", "ROVALO \u00ae View 4.4.2"},
                      ProductCase{"Other", "Simra", "Canvo \u00ae 4.4.2"},
                      ProductCase{"Empty", "", "Canvo \u00ae 4.4.2"},
                      ProductCase{"OtherCase", "rovaloview", "Canvo \u00ae 4.4.2"}),
    [](const ::testing::TestParamInfo<ProductCase>& info) { return std::string(info.param.name); });

TEST_F(MainWindowTest, AMissingRobotTypeIsReportedAndTheProjectStaysWithout) {
  makeWindow();
  ModalAnswerer answerer(QMessageBox::Ok);
  // The id is a parameter, so a type that does not exist can be asked for while the real robot
  // stays installed. The text is "Could not find", unlike the "Could not load" of a type that
  // exists but yields no instance.
  EXPECT_FALSE(window->addRovaloDevice(activeProject(), util::XmlString("No Such Robot")));
  ASSERT_EQ(answerer.boxes().size(), 1u);
  EXPECT_EQ(answerer.boxes()[0].title, "Error");
  EXPECT_EQ(answerer.boxes()[0].text, "Could not find Rovalo device.");
}

/// How making the robot's device instance fails.
enum class RobotFailure { Throws, MakesNothing };

// One way for making the robot to fail, with the name it has in the test report. Both ways have to
// look the same to the user, so the struct carries no expected text.
struct RobotFailureCase {
  const char* name;
  RobotFailure failure;
};

void PrintTo(const RobotFailureCase& value, std::ostream* out) { *out << value.name; }

/// A main window whose robot device instance cannot be made once `failing` is set; the window's
/// own first project is made before, with the real robot.
class RobotFailingWindow : public MainWindow {
public:
  explicit RobotFailingWindow(RobotFailure failure) : _failure(failure) {}
  // Switched on by the test after construction. While the MainWindow constructor runs, a virtual
  // call does not reach the override below, since the derived part does not exist yet; the start
  // project therefore gets its robot from the base class whatever stands here.
  bool failing = false;

protected:
  boost::shared_ptr<morlin::device::model::DeviceInstance>
  createRovaloInstance(const boost::shared_ptr<morlin::device::model::DeviceType>& type, Project* project,
                       const util::XmlString& name) override {
    // Until the switch is set, the real instance is made, so the window behaves like any other.
    if (!failing) {
      return MainWindow::createRovaloInstance(type, project, name);
    }
    // The caller has to cope with both an exception and a null pointer. Neither may escape to the
    // user as anything but the one error box that the tests below expect.
    if (_failure == RobotFailure::Throws) {
      throw std::runtime_error("the robot plug-in cannot be loaded");
    }
    return nullptr;
  }

private:
  RobotFailure _failure;
};

class RobotLoadFailureTest : public MainWindowFixture,
                             public ::testing::WithParamInterface<RobotFailureCase> {
protected:
  RobotFailingWindow* makeFailingWindow() {
    auto* const failing = new RobotFailingWindow(GetParam().failure);
    // Stored as the fixture's window too, so that this window is cleaned up like one from
    // makeWindow(). The derived type is returned because `failing` cannot be reached through the
    // base pointer.
    window = failing;
    return failing;
  }
};

TEST_P(RobotLoadFailureTest, IsReportedAndTheProjectStaysWithoutTheRobot) {
  RobotFailingWindow* const failing = makeFailingWindow();
  ASSERT_TRUE(hasRobot(activeProject())) << "the start project was made before the failure";
  failing->failing = true;
  // The start project already has its robot, so hasRobot() could not show whether a second device
  // was half added. The number of devices, compared after the failed call, can.
  const std::size_t devices = activeProject()->devices().size();

  ModalAnswerer answerer(QMessageBox::Ok);
  EXPECT_FALSE(failing->addRovaloDevice(activeProject(), util::XmlString(MainWindow::RovaloDeviceId)));
  ASSERT_EQ(answerer.boxes().size(), 1u);
  EXPECT_EQ(answerer.boxes()[0].title, "Error");
  EXPECT_EQ(answerer.boxes()[0].text, "Could not load Rovalo device.");
  EXPECT_EQ(activeProject()->devices().size(), devices) << "no device was added";
}

TEST_P(RobotLoadFailureTest, ANewProjectStillOpensWithoutTheRobot) {
  RobotFailingWindow* const failing = makeFailingWindow();
  Project* const first = activeProject();
  failing->failing = true;

  // The start project is unmodified, so New has no reason to ask about saving, and the one box
  // recorded is the robot's error. Discard would let New go on if it did ask, but the count of
  // boxes would then be wrong.
  ModalAnswerer answerer(QMessageBox::Discard);
  failing->on_newProjectAction_triggered(false);
  ASSERT_EQ(answerer.boxes().size(), 1u);
  EXPECT_EQ(answerer.boxes()[0].title, "Error");
  EXPECT_EQ(answerer.boxes()[0].text, "Could not load Rovalo device.");
  ASSERT_TRUE(activeProject());
  EXPECT_NE(activeProject(), first) << "the new project replaced the first";
  EXPECT_FALSE(hasRobot(activeProject()));
  // The failed attempt to add the robot must leave no trace on the new project's undo stack, or
  // the user would be asked to save a project never touched.
  EXPECT_FALSE(activeProject()->isModified());
  EXPECT_EQ(failing->windowTitle(), "Unnamed[*] - " + MainWindow::applicationName());
}

INSTANTIATE_TEST_SUITE_P(Failures, RobotLoadFailureTest,
                         ::testing::Values(RobotFailureCase{"Throws", RobotFailure::Throws},
                                           RobotFailureCase{"MakesNothing", RobotFailure::MakesNothing}),
                         [](const ::testing::TestParamInfo<RobotFailureCase>& info) {
                           return std::string(info.param.name);
                         });

// ---------------------------------------------------------------------------------------------
// Save and Save As

struct SaveAsCase {
  // `typed` is the name the dialog answers and `written` the file that must exist afterwards, both
  // inside the test's folder. `filter` is an index into saveFilters(), and `compressed` says
  // whether the file must start as a gzip stream.
  const char* name;
  const char* typed;
  int filter;
  const char* written;
  bool compressed;
};

void PrintTo(const SaveAsCase& value, std::ostream* out) { *out << value.name; }

class SaveAsTest : public MainWindowFixture, public ::testing::WithParamInterface<SaveAsCase> {};

TEST_P(SaveAsTest, TheNameDecidesTheFileAndItsForm) {
  makeWindow();
  modify();
  answers.push_back({path(GetParam().typed), MainWindow::saveFilters().at(GetParam().filter)});
  EXPECT_TRUE(window->on_saveAsAction_triggered());
  const QString written = path(GetParam().written);
  ASSERT_TRUE(QFileInfo::exists(written));
  // The existence check above is needed for this comparison: isGzip() also answers false for a
  // file it cannot open, which would let the uncompressed cases pass without a file.
  EXPECT_EQ(isGzip(written), GetParam().compressed);
  ASSERT_EQ(questions.size(), 1u);
  EXPECT_EQ(questions[0].caption, "Save Project As");
  EXPECT_FALSE(questions[0].hadParent);
  EXPECT_EQ(questions[0].defaultSuffix, "vtpx") << "the overwrite question covers the final name";
  // The first filter is preselected in each case; the filter in the scripted answer is what the
  // user picks afterwards. For "b" that is filter 1, while the question still has to show filter
  // 0.
  EXPECT_EQ(questions[0].preselected, MainWindow::saveFilters().first());
  EXPECT_EQ(window->windowTitle(), QFileInfo(written).fileName() + "[*] - " + Product);
  EXPECT_FALSE(window->isWindowModified());
  EXPECT_EQ(QSettings().value("loadDirectory").toString(), QFileInfo(written).absolutePath());
  // Index 0 is the newest entry of the history, so a save under a new name counts as the latest
  // use of that file.
  EXPECT_EQ(tyk::qt::FileHistory::singleton().history().value(0), QFileInfo(written).absoluteFilePath());
}

// The name decides, not the filter. "a" and "b" become compressed .vtpx files under either filter,
// and "c.vtp2" and "d.vtp2" stay uncompressed under either. The ending is compared with its case,
// so "f.VTP2" is not recognised and becomes "f.VTP2.vtpx", just as "g.xml" becomes "g.xml.vtpx".
INSTANTIATE_TEST_SUITE_P(
    Names, SaveAsTest,
    ::testing::Values(SaveAsCase{"PlainNameCompressedFilter", "a", 0, "a.vtpx", true},
                      SaveAsCase{"PlainNameUncompressedFilter", "b", 1, "b.vtpx", true},
                      SaveAsCase{"Vtp2UnderCompressedFilter", "c.vtp2", 0, "c.vtp2", false},
                      SaveAsCase{"Vtp2UnderUncompressedFilter", "d.vtp2", 1, "d.vtp2", false},
                      SaveAsCase{"VtpxKept", "e.vtpx", 1, "e.vtpx", true},
                      SaveAsCase{"CapitalEndingGetsVtpx", "f.VTP2", 1, "f.VTP2.vtpx", true},
                      SaveAsCase{"OtherEndingGetsVtpx", "g.xml", 0, "g.xml.vtpx", true}),
    [](const ::testing::TestParamInfo<SaveAsCase>& info) { return std::string(info.param.name); });

TEST_F(MainWindowTest, TheSaveFiltersAndTheLoadFilter) {
  EXPECT_EQ(MainWindow::saveFilters(),
            QStringList({QString::fromUtf8("Compressed Rovalo \u00ae View Projects (*.vtpx)"),
                         QString::fromUtf8("Uncompressed Rovalo \u00ae View Projects (*.vtp2)")}));
  EXPECT_EQ(MainWindow::loadFilter(), QString::fromUtf8("Rovalo \u00ae View Projects (*.vtpx *.vtp2)"));
}

TEST_F(MainWindowTest, ACancelledSaveAsWritesNothing) {
  makeWindow();
  modify();
  // No answer was queued, which the scripted dialogs treat as a cancelled dialog. The false result
  // matters to callers such as closing, which must not go on after a save that did not happen.
  EXPECT_FALSE(window->on_saveAsAction_triggered());
  EXPECT_TRUE(window->isWindowModified());
}

TEST_F(MainWindowTest, SaveWritesTheKnownFileAndAsksForANameOtherwise) {
  makeWindow();
  // One answer for the whole test: the first Save uses it up. If the second Save asked for a name
  // again, it would get a cancelled dialog, fail, and leave two entries in `questions` instead of
  // one.
  answers.push_back({path("first"), QString()});
  modify();
  EXPECT_TRUE(window->on_saveAction_triggered()) << "a new project's Save runs Save As";
  ASSERT_EQ(questions.size(), 1u);
  const QString file = path("first.vtpx");
  const QDateTime written = QFileInfo(file).lastModified();
  // Emptied on disk by someone else: the save asks first, and "Overwrite" writes it.
  QFile(file).resize(0);
  modify();
  {
    // The box is answered through its Save button, whatever text that button shows. Without an
    // answerer the modal box would wait for a user.
    ModalAnswerer overwrite(QMessageBox::Save);
    EXPECT_TRUE(window->on_saveAction_triggered());
    ASSERT_EQ(1u, overwrite.boxes().size());
    EXPECT_EQ(file + " was changed on disk since this editor opened or last saved it.",
              overwrite.boxes()[0].text);
  }
  EXPECT_EQ(questions.size(), 1u) << "no second question for a name";
  EXPECT_GT(QFileInfo(file).size(), 0) << written.toString().toStdString();
  EXPECT_FALSE(window->isWindowModified());
}

// The Messages window's context menu ends with Help, behind a separator, for the window's own page
// (the help action is shared: the menu sets its topic when it opens).
TEST_F(MainWindowTest, TheMessagesWindowsMenuOffersItsHelp) {
  // The result decides at the end of the test whether done() is called, so that the help system is
  // taken down here only if this call reported success.
  const bool ownHelp = canvo::HelpSystem::init(vantel::MajorVersion);
  makeWindow();
  window->show();
  tyk::qt::log::Window* const messages = window->logWindow();
  messages->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
  // Sets the shared help action to another topic first. Finding "messages" later then proves that
  // opening the menu changed the topic, and that it was not left over from before.
  canvo::HelpSystem::singleton()->helpAction(QStringLiteral("diagram_editor"));
  QStringList entries;
  QString context;
  QTimer poll;
  poll.setInterval(0);
  // The menu is read from a timer because it may run its own event loop inside the sendEvent()
  // call below, which then returns only once the menu is closed. The timer fires within that loop,
  // notes the entries and the topic, and closes the menu.
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* const menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    // Does nothing until a popup menu is up, and nothing more once the entries are noted, so a
    // further tick before the menu has gone cannot add them twice.
    if (!menu || !entries.isEmpty()) {
      return;
    }
    for (QAction* action : menu->actions()) {
      entries << (action->isSeparator() ? QStringLiteral("|") : action->text());
    }
    context = canvo::HelpSystem::singleton()->lastContext();
    menu->close();
  });
  poll.start();
  QWidget* const viewport = messages->view()->viewport();
  const QPoint point = viewport->rect().center();
  // The event is built by hand with both the viewport's own and the global position, as a right
  // click would deliver it, and goes to the viewport because that is the widget under the mouse in
  // a scrolling view.
  QContextMenuEvent event(QContextMenuEvent::Mouse, point, viewport->mapToGlobal(point));
  QApplication::sendEvent(viewport, &event);
  poll.stop();
  ASSERT_GE(entries.size(), 2) << entries.join(", ").toStdString();
  // Only the last two entries are compared, so the standard text commands before them may vary.
  // The Help entry's text is taken from the shared action, which keeps the check independent of
  // the language.
  EXPECT_EQ(entries.mid(entries.size() - 2),
            QStringList({"|", canvo::HelpSystem::singleton()->helpAction(QString())->text()}));
  EXPECT_EQ(context, QStringLiteral("messages"));
  if (ownHelp) {
    canvo::HelpSystem::done();
  }
}

// The open and save dialogs start in the folder of the project's file; a project without one
// starts them in the user's documents, where the examples' copies go, made when missing.
TEST_F(MainWindowTest, SaveAsAndOpenStartInTheProjectsFolder) {
  const QString file = writeProject("kept.vtpx");
  const QByteArray home = qgetenv("HOME");
  // Points the home folder into the temporary folder, so that the documents folder derived from it
  // does not exist yet. The assertion below depends on that, and it keeps the test from creating
  // folders in a real home.
  qputenv("HOME", path("home").toLocal8Bit());
  makeWindow();
  const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  ASSERT_FALSE(QFileInfo::exists(documents));
  EXPECT_FALSE(window->on_saveAsAction_triggered()) << "a new project's Save As, cancelled";
  EXPECT_EQ(window->projectFolder(), documents);
  EXPECT_TRUE(QFileInfo(documents).isDir()) << "no documents folder yet: made";
  // The old value is put back for the tests that follow. The documents folder is no longer needed,
  // as the project opened next has a folder of its own.
  qputenv("HOME", home);
  window->open(file);
  // A decoy: this folder must not turn up as the start of a dialog. Save As and Open have to take
  // the folder of the project's file instead.
  QSettings().setValue("loadDirectory", path("elsewhere"));
  EXPECT_FALSE(window->on_saveAsAction_triggered());
  window->on_openAction_triggered();
  // Three questions in order: Save As on the unnamed project, Save As on the opened one, and Open.
  // Each was cancelled because no answers were queued, so the project did not change between the
  // last two.
  ASSERT_EQ(questions.size(), 3u);
  EXPECT_EQ(questions[0].caption, "Save Project As");
  EXPECT_EQ(questions[0].start, documents) << "not the home folder";
  EXPECT_EQ(questions[1].caption, "Save Project As");
  EXPECT_EQ(questions[1].start, QFileInfo(file).absolutePath());
  EXPECT_EQ(questions[2].caption, "Open Project");
  EXPECT_EQ(questions[2].start, QFileInfo(file).absolutePath());
}

// The File menu's Open Example submenu over the examples of `folder`, filled as its opening does.
QMenu* exampleMenu(const QMainWindow& window, const QString& folder) {
  // The folder is stored before the signal below is sent, because the submenu is filled when it is
  // about to show. Answers null when the window's menu widget is not the expected bar, which
  // callers have to check; the menu itself belongs to the bar.
  QSettings().setValue("examplesdir", folder);
  auto* const bar = qobject_cast<vantel::menu::Bar*>(window.menuWidget());
  if (!bar) {
    return nullptr;
  }
  QMenu* const examples = bar->fileMenu()->exampleMenu();
  // Nothing opens the menu on screen here, so the signal is sent by hand to have the entries made.
  emit examples->aboutToShow();
  return examples;
}

// File, Open Example copies the example into the user's documents and opens the copy: saving
// writes the copy, never the installation's file. The installed example is read-only (0444) in an
// examples folder of its own, as an installation may leave it: the copy is the user's own,
// owner-writable, and saves. The entry shows the example's title and line from the folder's
// README.md. Choosing the example again offers the user's copy (the default) or a fresh one.
TEST_F(MainWindowTest, AnExampleOpensAsAWritableCopyInTheDocumentsAndAgainAsTheSameCopy) {
  const QByteArray home = qgetenv("HOME");
  qputenv("HOME", path("home").toLocal8Bit());
  const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  // Checked before anything is written: if the platform did not follow HOME, the copies made below
  // would end up in the real documents folder.
  ASSERT_TRUE(documents.startsWith(path("home"))) << documents.toStdString();
  ASSERT_TRUE(QDir().mkpath(path("installed")));
  const QString example = path("installed/count_to_100.vtp2");
  // The README goes along because the entry's title and line come from it. It must not become an
  // entry itself, which the count of one action below confirms.
  for (const char* name : {"count_to_100.vtp2", "README.md"}) {
    ASSERT_TRUE(
        QFile::copy(QStringLiteral(EDITOR_INSTALL_DIR "/examples/") + name, path("installed/") + name))
        << "the build tree holds the examples and their README beside the programs: " << name;
  }
  ASSERT_TRUE(QFile::setPermissions(example, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
  QFile original(example);
  ASSERT_TRUE(original.open(QIODevice::ReadOnly));
  // The bytes are kept from before the first open and compared at the very end, after a save, a
  // reopening, a fresh copy and a cancelled choice.
  const QByteArray installed = original.readAll();
  makeWindow();
  QMenu* const examples = exampleMenu(*window, path("installed"));
  ASSERT_TRUE(examples);
  ASSERT_EQ(1, examples->actions().size());
  QAction* const entry = examples->actions().front();
  EXPECT_EQ(entry->text().toStdString(), "Counting: a chart counts a variable to 100 and doubles it.");
  EXPECT_EQ(entry->toolTip(), "count_to_100.vtp2");
  {
    // Should a box come up after all, Cancel closes it, so the test fails on the count and does
    // not hang.
    ModalAnswerer none(QMessageBox::Cancel);
    entry->trigger();
    EXPECT_TRUE(none.boxes().empty()) << "the first open asks nothing";
  }
  const QString copy = QDir(documents).filePath("count_to_100.vtp2");
  ASSERT_TRUE(activeProject());
  EXPECT_EQ(activeProject()->fileInfo().absoluteFilePath(), copy);
  EXPECT_EQ(window->windowTitle(), "count_to_100.vtp2[*] - " + Product);
  EXPECT_TRUE(QFile::permissions(copy) & QFile::WriteOwner) << "the copy is the user's own file";
  // Size and time are both noted because either one may stay the same after a save: the size if
  // the content has the same length, the time if the save falls within one tick of the file
  // system's clock. A change in one of them is enough.
  const QDateTime copied = QFileInfo(copy).lastModified();
  const qint64 copiedSize = QFileInfo(copy).size();
  modify();
  EXPECT_TRUE(window->on_saveAction_triggered());
  EXPECT_TRUE(questions.empty()) << "the copy is saved where it is";
  EXPECT_FALSE(window->isWindowModified()) << "saved";
  EXPECT_TRUE(QFileInfo(copy).size() != copiedSize || QFileInfo(copy).lastModified() != copied)
      << "the save wrote the copy";

  // Again: the user's copy, with the user's changes, unless a fresh one is asked for.
  {
    // Open stands for "my copy": the same file is opened again, and no "count_to_100 (2).vtp2" may
    // appear.
    ModalAnswerer mine(QMessageBox::Open);
    entry->trigger();
    ASSERT_EQ(mine.boxes().size(), 1u);
    EXPECT_EQ(mine.boxes()[0].text, "You have a copy of this example: " + QDir::toNativeSeparators(copy));
  }
  EXPECT_EQ(activeProject()->fileInfo().absoluteFilePath(), copy);
  EXPECT_FALSE(QFileInfo::exists(QDir(documents).filePath("count_to_100 (2).vtp2")));
  {
    // Reset stands for a fresh copy. It takes the next free name, "count_to_100 (2).vtp2", so the
    // user's first copy with its changes stays where it is.
    ModalAnswerer fresh(QMessageBox::Reset);
    entry->trigger();
    ASSERT_EQ(fresh.boxes().size(), 1u);
  }
  EXPECT_EQ(activeProject()->fileInfo().absoluteFilePath(),
            QDir(documents).filePath("count_to_100 (2).vtp2"));
  EXPECT_NE(QFileInfo(copy).size(), 0) << "a fresh copy does not replace the first";
  {
    // At this point the second copy is the active project. Its path is noted so that the check
    // after Cancel can tell that nothing was opened in its place.
    const QString shown = activeProject()->fileInfo().absoluteFilePath();
    ModalAnswerer cancel(QMessageBox::Cancel);
    entry->trigger();
    ASSERT_EQ(cancel.boxes().size(), 1u);
    EXPECT_EQ(activeProject()->fileInfo().absoluteFilePath(), shown) << "Cancel opens nothing";
  }
  QFile after(example);
  ASSERT_TRUE(after.open(QIODevice::ReadOnly));
  EXPECT_EQ(after.readAll(), installed);
  qputenv("HOME", home);
}

// The counting example connected and run as /autostart does: the project stays unchanged (closing
// asks nothing), and the Messages window at its default level shows only these lines, which a user
// can act on: none of the loading, registration, translation, state change, re-scheduling and
// thread lines, no dots of repeated lines. (The Python example's run is a window test: its script
// block needs the robot's blocks.)
TEST_F(MainWindowTest, ARunOfAnExampleLeavesTheProjectUnchangedAndOnlyTheExpectedMessages) {
  // The expected lines depend on the plural forms of the loaded translation: "Count" ran 100 times
  // and reads "100 steps", "Double" ran once and reads "1 step". The object has to live until the
  // run is over.
  const EnglishChosen english;
  ASSERT_TRUE(english.loaded());
  // Times and paths differ from run to run, so runExample() hands them back as "…" and "%1". The
  // lists are joined into one text so that a failure shows the lines one below the other.
  EXPECT_EQ(QStringList({"Opened %1 in … msecs", "Note: Simulation terminated",
                         "Note: Cycle figures of subprogram \"Count\": 100 steps, … late, longest step … ms, "
                         "mean lateness … ms",
                         "Note: Cycle figures of subprogram \"Double\": 1 step, … late, longest step … ms, "
                         "mean lateness … ms"})
                .join('\n')
                .toStdString(),
            runExample("count_to_100.vtp2", 1000, "messages_after_a_run").join('\n').toStdString());
}

TEST_F(MainWindowTest, CtrlQQuitsAsFileExitDoes) {
  makeWindow();
  window->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
  // A shortcut reaches its action only in an active window, so the window is shown, exposed and
  // activated before the key is sent.
  window->activateWindow();
  QTest::keyClick(window, Qt::Key_Q, Qt::ControlModifier);
  // Waits for up to five seconds, as the quit need not be finished when the key press returns.
  EXPECT_TRUE(QTest::qWaitFor([&] { return !window->isVisible(); }, 5000));
}

// ---------------------------------------------------------------------------------------------
// Open, recent files, New

TEST_F(MainWindowTest, OpenReplacesTheProjectAndLogsItsTime) {
  const QString file = writeProject("other.vtpx");
  makeWindow();
  // The QPointer turns null by itself when the view is deleted, which is how the test sees that
  // the old view really went and was not just hidden.
  QPointer<canvo::project::View> previous = window->programView();
  answers.push_back({file, QString()});
  QSettings().setValue("loadDirectory", path("start"));
  // A new project has no folder of its own: the dialog starts in the user's documents.
  const QString documents = window->projectFolder();
  window->on_openAction_triggered();
  ASSERT_EQ(questions.size(), 1u);
  EXPECT_EQ(questions[0].caption, "Open Project");
  EXPECT_EQ(questions[0].start, documents);
  EXPECT_NE(questions[0].start, path("start"));
  EXPECT_EQ(questions[0].filters, QStringList(MainWindow::loadFilter()));
  EXPECT_TRUE(previous.isNull()) << "the previous view goes with its project";
  EXPECT_EQ(Manager::singleton()->projects().size(), 1);
  EXPECT_EQ(window->windowTitle(), "other.vtpx[*] - " + Product);
  EXPECT_FALSE(window->isWindowModified());
  EXPECT_EQ(window->taskView()->currentWidget(), window->programView());
  EXPECT_EQ(QSettings().value("loadDirectory").toString(), QFileInfo(file).absolutePath());
  EXPECT_EQ(tyk::qt::FileHistory::singleton().history().value(0), QFileInfo(file).absoluteFilePath());
  // The path is escaped because its dots would otherwise match any character. The duration is the
  // one part that cannot be foreseen, so it is matched as digits.
  EXPECT_TRUE(QRegularExpression("Opened " + QRegularExpression::escape(file) + " in \\d+ msecs")
                  .match(logText())
                  .hasMatch());
}

TEST_F(MainWindowTest, AMissingFileIsReportedUnderTheApplicationsName) {
  makeWindow();
  Project* const before = activeProject();
  ModalAnswerer answerer(QMessageBox::Ok);
  window->open(path("gone.vtpx"));
  ASSERT_EQ(answerer.boxes().size(), 1u);
  // This box bears the Qt application's name, not the product text that the load failure box below
  // uses.
  EXPECT_EQ(answerer.boxes()[0].title, QCoreApplication::applicationName());
  EXPECT_EQ(answerer.boxes()[0].text, "The file " + path("gone.vtpx") +
                                          " could not be found. Please check whether the filename is correct "
                                          "and try again.");
  EXPECT_EQ(activeProject(), before);
}

TEST_F(MainWindowTest, AFileThatFailsToLoadKeepsThePreviousProject) {
  makeWindow();
  Project* const before = activeProject();
  canvo::project::View* const view = window->programView();
  editortest::writeFile(path("broken.vtpx"), "this is no project");
  ModalAnswerer answerer(QMessageBox::Ok);
  window->open(path("broken.vtpx"));
  // Two boxes belong to one failed load: the message about the file and the box raised by the
  // logged Error line. The second may come after open() has returned, hence the wait with the
  // event loop running.
  ASSERT_TRUE(QTest::qWaitFor([&] { return answerer.boxes().size() >= 2; }, 20000));
  bool loadBox = false;
  bool errorBox = false;
  for (const ShownBox& box : answerer.boxes()) {
    // Each box is tested for both kinds, so the order in which they came does not matter. The load
    // box must match in title and text, since a title alone would not tell what it reported.
    loadBox |=
        box.title == Product && box.text == "The file " + path("broken.vtpx") +
                                                " failed to load. Please see the message window for details.";
    errorBox |= box.title == "Error";
  }
  EXPECT_TRUE(loadBox);
  EXPECT_TRUE(errorBox) << "the reason's Error line shows its own box";
  // Same project, same view and same title: a file that cannot be read must not cost the user the
  // project that was open.
  EXPECT_EQ(activeProject(), before);
  EXPECT_EQ(window->programView(), view);
  EXPECT_EQ(window->windowTitle(), "Unnamed[*] - " + Product);
}

TEST_F(MainWindowTest, AnEmptyPathOpensNothing) {
  makeWindow();
  Project* const before = activeProject();
  window->open(QString());
  window->on_openAction_triggered(); // cancelled dialog
  EXPECT_EQ(activeProject(), before);
}

TEST_F(MainWindowTest, ARecentFileAsksAboutTheModifiedProjectFirst) {
  const QString file = writeProject("recent.vtp2");
  makeWindow();
  modify();
  Project* const before = activeProject();
  {
    ModalAnswerer cancel(QMessageBox::Cancel);
    // Sends the signal that choosing an entry in the recent files sends. The whole chain behind
    // it, question included, has run when the statement returns, so the box can be checked at
    // once.
    emit tyk::qt::FileHistory::singleton().triggered(file);
    ASSERT_EQ(cancel.boxes().size(), 1u);
    EXPECT_EQ(cancel.boxes()[0].title, Product);
    EXPECT_EQ(cancel.boxes()[0].text, "The project has been modified.\nDo you want to save your changes?");
  }
  EXPECT_EQ(activeProject(), before);
  {
    ModalAnswerer discard(QMessageBox::Discard);
    emit tyk::qt::FileHistory::singleton().triggered(file);
  }
  EXPECT_EQ(window->windowTitle(), "recent.vtp2[*] - " + Product);
}

TEST_F(MainWindowTest, NewAsksFirstAndEndsTheRunOnlyWhenItGoesOn) {
  makeWindow();
  modify();
  Project* const before = activeProject();
  // The spy is on the old project's action, because that is the project whose programs would be
  // running. Its count stays readable after the project is gone.
  QSignalSpy terminated(before->terminateAction(), &QAction::triggered);
  {
    ModalAnswerer cancel(QMessageBox::Cancel);
    actions().newProjectAction.trigger();
    EXPECT_EQ(cancel.boxes().size(), 1u);
  }
  EXPECT_EQ(activeProject(), before);
  EXPECT_EQ(terminated.count(), 0) << "a cancelled New leaves the running programs alone";
  {
    ModalAnswerer discard(QMessageBox::Discard);
    actions().newProjectAction.trigger();
  }
  // At least one is enough: ending programs more than once does no harm, while none at all would
  // leave them running without their project.
  EXPECT_GE(terminated.count(), 1);
  EXPECT_NE(activeProject(), before);
  EXPECT_EQ(Manager::singleton()->projects().size(), 1);
  EXPECT_TRUE(hasRobot(activeProject()));
  EXPECT_FALSE(window->isWindowModified());
}

TEST_F(MainWindowTest, NewWithSaveSavesFirst) {
  makeWindow();
  modify();
  // The unnamed project has no file, so the Save answer leads on to a Save As question. This
  // queued name answers it and "kept" becomes "kept.vtpx"; without it the dialog would count as
  // cancelled and New would stop.
  answers.push_back({path("kept"), QString()});
  ModalAnswerer save(QMessageBox::Save);
  actions().newProjectAction.trigger();
  EXPECT_TRUE(QFileInfo::exists(path("kept.vtpx")));
  EXPECT_EQ(window->windowTitle(), "Unnamed[*] - " + Product);
}

// ---------------------------------------------------------------------------------------------
// Close and the window settings

TEST_F(MainWindowTest, CancelAndAFailingSaveKeepTheWindowOpen) {
  makeWindow();
  window->show();
  modify();
  {
    ModalAnswerer cancel(QMessageBox::Cancel);
    EXPECT_FALSE(window->close());
  }
  EXPECT_TRUE(window->isVisible());
  // A folder where the file should go makes the save fail.
  QDir().mkpath(path("blocked.vtpx"));
  // The dialog answers with the name of the folder just made, so the save passes the name question
  // and fails only when the file is to be written.
  answers.push_back({path("blocked.vtpx"), QString()});
  {
    ModalAnswerer save(QMessageBox::Save);
    EXPECT_FALSE(window->close());
  }
  EXPECT_TRUE(window->isVisible());
  EXPECT_TRUE(window->isWindowModified());
  // The layout is stored when a close is accepted. Two refused closes must not have written it.
  EXPECT_FALSE(QSettings().contains("MainWindow/size"));
}

TEST_F(MainWindowTest, CloseStoresTheLayoutBeforeTheDocksClose) {
  makeWindow();
  // Above the window's least size (tool bars, docks), so the size asked for is the size kept.
  window->resize(800, 600);
  window->move(30, 40);
  window->show();
  window->logWindow()->show();
  ASSERT_TRUE(window->close());
  // The messages window is gone together with the main window. Had the layout been stored after
  // this, it would record the dock as hidden, and the second window below would start without it.
  EXPECT_FALSE(window->logWindow()->isVisible());
  QSettings settings;
  EXPECT_EQ(settings.value("MainWindow/size").toSize(), QSize(800, 600));
  // Compared with the window's real position and not with 30, 40, because the window system may
  // place a window elsewhere than asked.
  EXPECT_EQ(settings.value("MainWindow/pos").toPoint(), window->pos());
  EXPECT_FALSE(settings.value("MainWindow/state").toByteArray().isEmpty());

  delete window;
  // Cleared by hand so that the deleted window is not deleted again. The new window then reads the
  // settings that the first one wrote.
  window = nullptr;
  makeWindow();
  window->show();
  EXPECT_EQ(window->size(), QSize(800, 600));
  EXPECT_TRUE(window->logWindow()->isVisible()) << "the messages window opens as it was";
}

// An invalid QVariant means that the key is not written at all. An invalid `expected`, as a
// default QSize() is, means that the window must have the size of a first start.
struct SettingsCase {
  const char* name;
  QVariant size;
  QVariant state;
  QSize expected;
};

void PrintTo(const SettingsCase& value, std::ostream* out) { *out << value.name; }

class WindowSettingsTest : public MainWindowFixture, public ::testing::WithParamInterface<SettingsCase> {};

TEST_P(WindowSettingsTest, BadValuesLeaveTheDefaults) {
  QSettings settings;
  if (GetParam().size.isValid()) {
    settings.setValue("MainWindow/size", GetParam().size);
  }
  if (GetParam().state.isValid()) {
    settings.setValue("MainWindow/state", GetParam().state);
  }
  // Brings the values to the store before the window reads them through a settings object of its
  // own.
  settings.sync();
  makeWindow();
  // No expected size: the first start's.
  EXPECT_EQ(window->size(), GetParam().expected.isValid() ? GetParam().expected : window->firstSize());
  // A layout that cannot be restored must leave the docks and bars at their defaults, not half
  // applied.
  EXPECT_TRUE(window->logWindow()->isHidden());
  EXPECT_EQ(window->toolBarArea(window->toolBar()), Qt::TopToolBarArea);
}

// Size and layout are judged separately: in "TextState" the size 500 x 450 is kept although the
// layout is unusable. "ZeroWidth" is the subtle one, since QSize(0, 300) counts as valid in Qt and
// is only empty. The garbage bytes are given with their length because they begin with a zero
// byte, where a C string would end.
INSTANTIATE_TEST_SUITE_P(
    Values, WindowSettingsTest,
    ::testing::Values(SettingsCase{"Nothing", QVariant(), QVariant(), QSize()},
                      SettingsCase{"NegativeSize", QSize(-5, -7), QVariant(), QSize()},
                      SettingsCase{"ZeroWidth", QSize(0, 300), QVariant(), QSize()},
                      SettingsCase{"TextSize", QString("huge"), QVariant(), QSize()},
                      SettingsCase{"GarbageState", QVariant(), QByteArray("\x00\x01garbage\xff", 11),
                                   QSize()},
                      SettingsCase{"TextState", QSize(500, 450), QString("not a layout"), QSize(500, 450)}),
    [](const ::testing::TestParamInfo<SettingsCase>& info) { return std::string(info.param.name); });

// At the first start's window size the variable table beside the chart shows its value column
// whole: the columns share the table's width, and the value column keeps the width of its texts.
TEST_F(MainWindowTest, TheVariableTableShowsItsValuesAtTheFirstStartSize) {
  makeWindow();
  window->open(QStringLiteral(VANTEL_EXAMPLES_DIR "/count_to_100.vtp2"));
  ASSERT_TRUE(activeProject());
  ASSERT_TRUE(activeProject()->getGlobalVariable("counter"));
  // A value with many digits makes the column's text long enough to matter. 12345.625 has an exact
  // float form, so no rounding changes the digits shown.
  activeProject()->getGlobalVariable("counter")->write(tyk::core::variant::Variant(12345.625f));
  window->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
  EXPECT_EQ(window->size(), window->firstSize());
  auto* const chart = qobject_cast<canvo::project::SFCView*>(window->programView()->widget(0));
  ASSERT_TRUE(chart);
  QTableView* const table = chart->variableManager()->view();
  QHeaderView* const header = table->horizontalHeader();
  const int value = canvo::variablemanager::Model::ValueColumn;
  // Computed anew at each call, because the header still moves while the layout settles. A column
  // that starts at 150 and is 60 wide ends at 210, so the viewport must be at least 210 wide.
  const auto rightEdge = [&] { return header->sectionViewportPosition(value) + header->sectionSize(value); };
  EXPECT_TRUE(QTest::qWaitFor([&] { return rightEdge() <= table->viewport()->width(); }, 5000))
      << "the value column ends at " << rightEdge() << " in a viewport of " << table->viewport()->width();
  // Rules out that the value column fits merely because the table was scrolled sideways: the name
  // column must still start at the left edge.
  EXPECT_EQ(0, header->sectionViewportPosition(canvo::variablemanager::Model::NameColumn)) << "scrolled";
  // The table's own measure of the column's texts (public in the base class only).
  EXPECT_GE(header->sectionSize(value), static_cast<QAbstractItemView*>(table)->sizeHintForColumn(value))
      << "the values are cut";
}

// ---------------------------------------------------------------------------------------------
// Exports

TEST_F(MainWindowTest, TheProgramExportProposesFolderBaseNameAndTab) {
  makeWindow();
  answers.push_back({path("Start"), QString()});
  ASSERT_TRUE(window->on_saveAsAction_triggered());
  QSettings().setValue("Export/saveDirectory", path("out"));
  // The stored index 1 must come back as the preselected filter, while the answer below picks
  // filter 2. The two differ so that the check on the stored value shows it was replaced.
  QSettings().setValue("Export/programSelectedFilter", 1);
  answers.push_back({path("picture.png"), MainWindow::programExportFilters().at(2)});
  {
    // The new project's main program is empty: the view refuses the image export.
    ModalAnswerer answerer(QMessageBox::Ok);
    window->on_exportProgramAction_triggered();
    ASSERT_EQ(answerer.boxes().size(), 1u);
    EXPECT_EQ(answerer.boxes()[0].title, "Empty program");
  }
  ASSERT_EQ(questions.size(), 2u);
  // Entry 0 is the Save As that gave the project its name; entry 1 is the export's question.
  const FileQuestion& asked = questions[1];
  EXPECT_EQ(asked.caption, "Specify file name");
  EXPECT_TRUE(asked.hadParent);
  canvo::project::View* const view = window->programView();
  // The proposal is the export folder, the project's base name, an underscore and the text of the
  // current tab. For "Start.vtpx" it begins with "Start_" and has no ending.
  EXPECT_EQ(asked.start.toStdString(),
            (path("out") + "/Start_" + view->tabText(view->currentIndex())).toStdString());
  EXPECT_EQ(asked.filters, MainWindow::programExportFilters());
  EXPECT_EQ(asked.preselected, asked.filters.at(1));
  // Folder and filter are stored once the dialog is answered, even though the view then refuses
  // the empty program. The user's choice is there again at the next try.
  EXPECT_EQ(QSettings().value("Export/programSelectedFilter").toInt(), 2);
  EXPECT_EQ(QSettings().value("Export/saveDirectory").toString(),
            QFileInfo(path("picture.png")).absolutePath());
}

TEST_F(MainWindowTest, TheExportFolderDefaultsToTheLoadFolderAndUnnamedHasNoBaseName) {
  makeWindow();
  QSettings().setValue("loadDirectory", path("load"));
  window->on_exportProgramAction_triggered();
  window->on_exportProjectAction_triggered();
  ASSERT_EQ(questions.size(), 2u);
  canvo::project::View* const view = window->programView();
  // Without an export folder of its own the export starts in the load folder. An unnamed project
  // adds neither a base name nor the underscore, so the proposal is the bare tab text.
  EXPECT_EQ(questions[0].start.toStdString(),
            (path("load") + "/" + view->tabText(view->currentIndex())).toStdString());
  // The project export has no tab to name the file after, so for an unnamed project the folder
  // alone is proposed.
  EXPECT_EQ(questions[1].start, path("load"));
  EXPECT_EQ(questions[1].filters, MainWindow::projectExportFilters());
  EXPECT_FALSE(QSettings().contains("Export/projectSelectedFilter")) << "a cancelled export stores nothing";
}

TEST_F(MainWindowTest, TheExportFilters) {
  EXPECT_EQ(MainWindow::projectExportFilters(),
            QStringList({"PDF document (*.pdf)", "PostScript document (*.ps)"}));
  const QStringList program = MainWindow::programExportFilters();
  ASSERT_EQ(program.size(), 3);
  // The third filter lists several image patterns, so its shape is checked and not its full text:
  // patterns separated by blanks, with none left before the closing bracket.
  EXPECT_TRUE(program[2].startsWith("Image (*."));
  EXPECT_TRUE(program[2].contains("*.png "));
  EXPECT_TRUE(program[2].endsWith(")"));
  EXPECT_FALSE(program[2].contains(" )"));
}

struct FilterCase {
  const char* name;
  QVariant stored;
  int preselected;
};

void PrintTo(const FilterCase& value, std::ostream* out) { *out << value.name; }

class ExportFilterTest : public MainWindowFixture, public ::testing::WithParamInterface<FilterCase> {};

TEST_P(ExportFilterTest, AStoredIndexOutsideTheListSelectsTheFirstFilter) {
  makeWindow();
  QSettings().setValue("Export/programSelectedFilter", GetParam().stored);
  QSettings().setValue("Export/projectSelectedFilter", GetParam().stored);
  window->on_exportProgramAction_triggered();
  window->on_exportProjectAction_triggered();
  ASSERT_EQ(questions.size(), 2u);
  EXPECT_EQ(questions[0].preselected, questions[0].filters.at(GetParam().preselected));
  // The project export has two filters and the program export three, so one stored index can be
  // good for one list and outside the other. Index 2 selects the image filter above, but here
  // value() finds nothing and falls back to the first.
  EXPECT_EQ(questions[1].preselected,
            questions[1].filters.value(GetParam().preselected, questions[1].filters.first()));
}

// 99 and -1 lie outside both lists, and "abc" is no number; all three must lead to the first
// filter. 1 is inside both lists and 2 inside the longer one only.
INSTANTIATE_TEST_SUITE_P(Indexes, ExportFilterTest,
                         ::testing::Values(FilterCase{"Ninetynine", 99, 0}, FilterCase{"Negative", -1, 0},
                                           FilterCase{"Text", QString("abc"), 0}, FilterCase{"Second", 1, 1},
                                           FilterCase{"Image", 2, 2}),
                         [](const ::testing::TestParamInfo<FilterCase>& info) {
                           return std::string(info.param.name);
                         });

TEST_F(MainWindowTest, TheProjectExportStoresItsOwnFilter) {
  makeWindow();
  answers.push_back({path("all.ps"), MainWindow::projectExportFilters().at(1)});
  {
    // The view asks for its page options; cancelled, it writes nothing.
    ModalAnswerer answerer(QMessageBox::Ok);
    window->on_exportProjectAction_triggered();
    // The page options are not a message box, and no handler was given, so the answerer rejects
    // them and counts them here.
    EXPECT_EQ(answerer.otherDialogs(), 1);
  }
  EXPECT_FALSE(QFileInfo::exists(path("all.ps")));
  // The filter was stored when the name was chosen, before the page options were cancelled. It has
  // a key of its own, so the program export's choice is not touched.
  EXPECT_EQ(QSettings().value("Export/projectSelectedFilter").toInt(), 1);
  EXPECT_FALSE(QSettings().contains("Export/programSelectedFilter"));
}

// ---------------------------------------------------------------------------------------------
// Import of subprograms

TEST_F(MainWindowTest, AnUnreadableImportFileIsAnInvalidProject) {
  makeWindow();
  editortest::writeFile(path("junk.vtp2"), "<nothing/>");
  answers.push_back({path("junk.vtp2"), QString()});
  QSettings().setValue("loadDirectory", path("load"));
  ModalAnswerer answerer(QMessageBox::Ok);
  window->on_importSdfAction_triggered();
  ASSERT_EQ(questions.size(), 1u);
  EXPECT_EQ(questions[0].caption, "Choose Project");
  EXPECT_EQ(questions[0].start, path("load")) << "the import starts in the load folder at first";
  // This setting holds the path of the chosen file itself, unlike "loadDirectory", which holds a
  // folder.
  EXPECT_EQ(QSettings().value("importLoadDirectory").toString(), path("junk.vtp2"));
  // More than one box may come up, since the reading can log errors of its own. The loop therefore
  // looks for the expected one among them and does not rely on its place.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !answerer.boxes().empty(); }, 20000));
  bool invalid = false;
  for (const ShownBox& box : answerer.boxes()) {
    invalid |= box.title == "Invalid project" && box.text == "The specified project could not be loaded.";
  }
  EXPECT_TRUE(invalid);
}

TEST_F(MainWindowTest, ImportMapsTheDevicesAndAddsTheChosenSubprograms) {
  const QString file = writeProject("source.vtpx");
  makeWindow();
  int mappings = 0;
  // Plays the user in the two dialogs of an import: accept the proposed device mapping, then
  // select all the subprograms offered. True means the dialog was dealt with; false leaves it to
  // the answerer, which rejects it.
  ModalAnswerer answerer(QMessageBox::Ok, [&mappings](QWidget* modal) {
    if (auto* const mapping = qobject_cast<canvo::project::import::DeviceMappingDialog*>(modal)) {
      ++mappings;
      mapping->accept();
      return true;
    }
    if (auto* const choice = qobject_cast<canvo::project::import::SdfDialog*>(modal)) {
      choice->list()->selectAll();
      choice->accept();
      return true;
    }
    return false;
  });
  answers.push_back({file, QString()});
  window->on_importSdfAction_triggered();
  // Two dialogs that are no message boxes: one mapping for the source's robot and one choice of
  // subprograms. The separate count of mappings shows which of them came how often.
  EXPECT_EQ(answerer.otherDialogs(), 2) << "the source's robot device asks for a mapping";
  EXPECT_EQ(mappings, 1);
  QStringList names;
  for (const auto& model : activeProject()->sdfModels()) {
    names << QString::fromStdString(model->subprogram()->getName().toStdString());
  }
  EXPECT_TRUE(names.contains("Imported")) << names.join(",").toStdString();
}

// ---------------------------------------------------------------------------------------------
// Edit commands, dialogs and web pages

TEST_F(MainWindowTest, CtrlAInTheMessagesWindowSelectsItsText) {
  makeWindow();
  window->show();
  window->logWindow()->show();
  // Puts at least one line into the document. With an empty one, the comparisons of lengths below
  // would hold with nothing selected.
  tyk::qt::log::Log::singleton()->log(QStringLiteral("first line of the messages window"));
  tyk::qt::log::View* const view = window->logWindow()->view();
  // In the program the menu bar carries the global edit actions and with them their shortcuts.
  window->addAction(&actions().selectAllGlobalAction);
  QApplication::setActiveWindow(window);
  view->setFocus();
  ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == view; }, 20000));
  QTest::keyClick(view, Qt::Key_A, Qt::ControlModifier);
  // Only the lengths are compared, because selectedText() separates paragraphs with the Unicode
  // paragraph separator where toPlainText() has a newline. Each stands for one character, so equal
  // lengths mean that everything is selected.
  EXPECT_EQ(view->textCursor().selectedText().size(), view->toPlainText().size());
  actions().clearSelectionGlobalAction.trigger();
  EXPECT_FALSE(view->textCursor().hasSelection());
  actions().selectAllGlobalAction.trigger();
  EXPECT_EQ(view->textCursor().selectedText().size(), view->toPlainText().size());
  // The global action depends on the keyboard focus: in the messages view it selects text,
  // elsewhere it triggers the diagram's own action. The spy watches the latter, and the focus must
  // have left the view before the action is triggered again.
  QSignalSpy itemSelectAll(&actions().selectAllAction, &QAction::triggered);
  window->programView()->setFocus();
  ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() != view; }, 20000));
  actions().selectAllGlobalAction.trigger();
  EXPECT_EQ(itemSelectAll.count(), 1) << "elsewhere the diagram's items are selected";
}

TEST_F(MainWindowTest, ProtectAndAboutRunTheirDialogsModally) {
  makeWindow();
  QStringList seen;
  ModalAnswerer answerer(QMessageBox::Ok, [&seen](QWidget* modal) {
    if (qobject_cast<ProtectDialog*>(modal)) {
      seen << "protect";
    } else if (qobject_cast<vantel::AboutScreen*>(modal)) {
      seen << "about:" + modal->windowTitle();
    }
    // Returning false has the answerer reject the dialog. That ends its modal loop and lets the
    // trigger() below come back.
    return false;
  });
  actions().protectAction.trigger();
  actions().showAboutDialogAction.trigger();
  EXPECT_EQ(seen, QStringList({"protect", "about:" + Product}));
}

TEST_F(MainWindowTest, PreferencesOpenWithoutBlocking) {
  makeWindow();
  actions().optionsAction.trigger();
  QDialog* dialog = nullptr;
  // No answerer is at work here: a modal dialog would keep trigger() from returning. The dialog is
  // looked up among the window's children, taking one that is visible because others may exist
  // without being shown.
  for (QDialog* child : window->findChildren<QDialog*>()) {
    if (child->isVisible()) {
      dialog = child;
    }
  }
  ASSERT_TRUE(dialog);
  EXPECT_FALSE(dialog->isModal());
  dialog->close();
}

// Stands in for the browser. QDesktopServices calls its handler by the slot's name, so the class
// needs Q_OBJECT and a slot that takes a QUrl, and the generated code is included at the end of
// the file.
class UrlCatcher : public QObject {
  Q_OBJECT
public slots:
  void open(const QUrl& url) { urls << url.toString(); }

public:
  QStringList urls;
};

// With German chosen, File, Open Example gives the user's copy German step and subprogram names
// (the steps keep their subprograms) and saves them so; the installed example keeps its English
// names, and a project the user saved keeps its names whatever the language.
TEST_F(MainWindowTest, AnExampleCopyOpenedInGermanHasGermanStepAndSubprogramNames) {
  const QByteArray home = qgetenv("HOME");
  qputenv("HOME", path("home").toLocal8Bit());
  const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  ASSERT_TRUE(QDir().mkpath(path("installed")));
  for (const char* name : {"count_to_100.vtp2", "README.md"}) {
    ASSERT_TRUE(
        QFile::copy(QStringLiteral(EDITOR_INSTALL_DIR "/examples/") + name, path("installed/") + name))
        << name;
  }
  QFile original(path("installed/count_to_100.vtp2"));
  ASSERT_TRUE(original.open(QIODevice::ReadOnly));
  const QByteArray installed = original.readAll();
  makeWindow();
  // Lives through the whole test, so that a question at any of the steps is recorded and reported
  // at the end. Cancel keeps such a question from changing files.
  ModalAnswerer boxes(QMessageBox::Cancel);
  const EnglishChosen chosen;
  ASSERT_TRUE(chosen.loaded());
  auto& languages = tyk::qt::translation::Manager::singleton();
  // The language has to be chosen before the entry is triggered, because the names are translated
  // while the copy is made.
  languages.setLanguage("de");
  QMenu* const examples = exampleMenu(*window, path("installed"));
  ASSERT_TRUE(examples);
  ASSERT_EQ(1, examples->actions().size());
  examples->actions().front()->trigger();
  ASSERT_TRUE(activeProject());
  const QString copy = QDir(documents).filePath("count_to_100.vtp2");
  EXPECT_EQ(activeProject()->fileInfo().absoluteFilePath(), copy);
  EXPECT_FALSE(window->isWindowModified()) << "the German names are saved with the copy";

  // What the chart shows: each step's name and the subprogram it runs.
  const auto shownSteps = [] {
    QStringList shown;
    // Takes the first chart of the project and reads it through its item model, so the names are
    // the ones a user sees.
    const auto chart = activeProject()->morlinProject()->getSFCModelsBegin();
    const auto editing = activeProject()->getModelController(*chart);
    for (const auto& item : editing->items()) {
      // Items that are not steps, or do not belong to the chart itself, are left out.
      if (item->isStep() && editing->isInChart(item->getSFCItem())) {
        shown << editing->data(item->index(), canvo::sfc::model::NameRole).toString() + ":" +
                     editing->data(item->index(), canvo::sfc::model::SubprogramRole).toString();
      }
    }
    // Sorted because the order of the items is of no interest here, so the expected lists are
    // written in sorted order too.
    shown.sort();
    return shown;
  };
  const QStringList german = {"Abschließen:Verdoppeln", "Zählen:Zählen"};
  EXPECT_EQ(shownSteps(), german);
  QStringList subprograms;
  for (const auto& subprogram : activeProject()->sdfModels()) {
    subprograms << QString::fromStdString(subprogram->getModel()->getName().toStdString());
  }
  subprograms.sort();
  EXPECT_EQ(subprograms, QStringList({"Verdoppeln", "Zählen"}));

  // Saved so: the copy opens German in English too; the installed example is unchanged.
  const QStringList english = {"Count:Count", "Finish:Double"};
  languages.setLanguage("en");
  // Opened directly and not through the examples menu, so no copy is made and nothing is renamed.
  // The English names show that the installed file was left as it was.
  window->open(path("installed/count_to_100.vtp2"));
  ASSERT_EQ(activeProject()->fileInfo().absoluteFilePath(), path("installed/count_to_100.vtp2"));
  EXPECT_EQ(shownSteps(), english);
  window->open(copy);
  ASSERT_EQ(activeProject()->fileInfo().absoluteFilePath(), copy);
  EXPECT_EQ(shownSteps(), german) << "a project keeps the names it was saved with";
  QFile after(path("installed/count_to_100.vtp2"));
  ASSERT_TRUE(after.open(QIODevice::ReadOnly));
  EXPECT_EQ(after.readAll(), installed);
  // An English copy opened later in German stays English: only a fresh copy is renamed.
  ASSERT_TRUE(QFile::remove(copy));
  // The copy was removed just before, so this counts as a first open: no question comes up, and a
  // new copy is made in the language that is now English.
  examples->actions().front()->trigger();
  EXPECT_EQ(shownSteps(), english) << "a fresh copy made in English";
  languages.setLanguage("de");
  // Another project goes in between, so the names read after the next open cannot be those of the
  // copy still shown from before. Both files have English names, which is why the path is asserted
  // as well.
  window->open(path("installed/count_to_100.vtp2"));
  window->open(copy);
  ASSERT_EQ(activeProject()->fileInfo().absoluteFilePath(), copy);
  EXPECT_EQ(shownSteps(), english) << "a project keeps the names it was saved with";
  EXPECT_TRUE(boxes.boxes().empty()) << "nothing asked: " << boxes.boxes().front().text.toStdString();
  qputenv("HOME", home);
}

// The robot of an example's fresh copy opened in German is „Roboter“; the installed example keeps
// "Robot". The example here is a new project with its robot, saved as an installed example.
TEST_F(MainWindowTest, AnExampleCopyOpenedInGermanNamesItsRobotInGerman) {
  const QByteArray home = qgetenv("HOME");
  qputenv("HOME", path("home").toLocal8Bit());
  const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  ASSERT_TRUE(QDir().mkpath(path("installed")));
  makeWindow();
  ModalAnswerer boxes(QMessageBox::Cancel);
  const EnglishChosen chosen;
  ASSERT_TRUE(chosen.loaded());
  actions().newProjectAction.trigger();
  ASSERT_TRUE(activeProject());
  // The device list's names.
  const auto shownDevices = [] {
    QStringList shown;
    for (const auto& device : activeProject()->devices()) {
      shown << device->name();
    }
    shown.sort();
    return shown;
  };
  // The robot named as the example builder names it.
  for (const auto& device : activeProject()->devices()) {
    if (device->name() == QStringLiteral("Rovalo")) {
      // Renamed through an undo command, as an edit in the editor is. The name matters: the German
      // copy turns "Robot" into "Roboter", so the example has to be saved with exactly that name.
      // The stack owns the command.
      activeProject()->undoStack()->push(
          new canvo::project::actions::RenameDeviceInstance(device, QStringLiteral("Robot")));
    }
  }
  ASSERT_TRUE(shownDevices().contains(QStringLiteral("Robot"))) << shownDevices().join(", ").toStdString();
  const QString installed = path("installed/robot_only.vtp2");
  // Saved by the project directly, so no file dialog is asked. It must come before the menu is
  // filled, as the submenu lists the files that are in the folder then.
  ASSERT_TRUE(activeProject()->saveAs(QFileInfo(installed)));
  // The README line gives the file name in backquotes, the title between double asterisks and then
  // the description, the form from which the menu makes its entry.
  editortest::writeFile(path("installed/README.md"),
                        "- `robot_only.vtp2`: **Robot only**: a project with the simulated robot.\n");
  QFile original(installed);
  ASSERT_TRUE(original.open(QIODevice::ReadOnly));
  const QByteArray bytes = original.readAll();

  auto& languages = tyk::qt::translation::Manager::singleton();
  languages.setLanguage("de");
  QMenu* const examples = exampleMenu(*window, path("installed"));
  ASSERT_TRUE(examples);
  ASSERT_EQ(1, examples->actions().size());
  examples->actions().front()->trigger();
  const QString copy = QDir(documents).filePath("robot_only.vtp2");
  ASSERT_TRUE(activeProject());
  // The copy must be the active project before its devices are looked at. If it is not, the
  // message tells the text of a box that came up, or says that there was none.
  ASSERT_EQ(activeProject()->fileInfo().absoluteFilePath(), copy)
      << (boxes.boxes().empty() ? std::string("no box") : boxes.boxes().front().text.toStdString());
  EXPECT_FALSE(window->isWindowModified()) << "the German name is saved with the copy";
  EXPECT_TRUE(shownDevices().contains(QStringLiteral("Roboter"))) << shownDevices().join(", ").toStdString();
  EXPECT_FALSE(shownDevices().contains(QStringLiteral("Robot")));
  // Saved so: the copy keeps „Roboter“ in English too; the installed example is unchanged.
  languages.setLanguage("en");
  // Opening the installed example in between makes the next open load the copy from its file, so
  // "Roboter" is shown to be saved and not just held in memory.
  window->open(installed);
  window->open(copy);
  ASSERT_EQ(activeProject()->fileInfo().absoluteFilePath(), copy);
  EXPECT_TRUE(shownDevices().contains(QStringLiteral("Roboter"))) << shownDevices().join(", ").toStdString();
  QFile after(installed);
  ASSERT_TRUE(after.open(QIODevice::ReadOnly));
  EXPECT_EQ(after.readAll(), bytes);
  EXPECT_TRUE(boxes.boxes().empty()) << "nothing asked: " << boxes.boxes().front().text.toStdString();
  qputenv("HOME", home);
}

TEST_F(MainWindowTest, TheWebCommandsOpenTheGermanPagesForGerman) {
  makeWindow();
  UrlCatcher catcher;
  // From here on https addresses go to the catcher, so the test opens no browser.
  QDesktopServices::setUrlHandler("https", &catcher, "open");
  auto& languages = tyk::qt::translation::Manager::singleton();
  ASSERT_TRUE(languages.load(QFileInfo(EDITOR_TRANSLATIONS_DIR "/translations.xml")));
  languages.setLanguage("en");
  actions().onTheWebAction.trigger();
  actions().simraOnTheWebAction.trigger();
  languages.setLanguage("de");
  actions().onTheWebAction.trigger();
  actions().simraOnTheWebAction.trigger();
  languages.setLanguage("en");
  // The handler is taken away before the catcher goes out of scope, since the service would
  // otherwise keep a pointer to a destroyed object. The language is set back for the same courtesy
  // to later tests.
  QDesktopServices::unsetUrlHandler("https");
  EXPECT_EQ(catcher.urls, QStringList({MainWindow::productPage("en"), MainWindow::simulatorPage("en"),
                                       MainWindow::productPage("de"), MainWindow::simulatorPage("de")}));
  // Without these comparisons the list above would also match if the pages were the same for both
  // languages.
  EXPECT_NE(MainWindow::productPage("de"), MainWindow::productPage("en"));
  EXPECT_NE(MainWindow::simulatorPage("de"), MainWindow::simulatorPage("en"));
  EXPECT_NE(MainWindow::productPage("de"), MainWindow::simulatorPage("de"));
}

TEST_F(MainWindowTest, NewSubprogramAddsAnUnboundSubprogram) {
  makeWindow();
  const int before = activeProject()->sdfModels().size();
  // Accepts whatever dialog asks for the name, without typing anything, so the proposed name must
  // be usable as it is.
  ModalAnswerer answerer(QMessageBox::Ok, [](QWidget* modal) {
    if (auto* const dialog = qobject_cast<QDialog*>(modal)) {
      dialog->accept(); // the proposed name
      return true;
    }
    return false;
  });
  actions().newSdfAction.trigger();
  EXPECT_EQ(activeProject()->sdfModels().size(), before + 1);
}

TEST_F(MainWindowTest, SetComponentEnabledSwitchesToolBarTaskViewAndMenus) {
  makeWindow();
  window->setComponentEnabled(false);
  EXPECT_FALSE(window->toolBar()->isEnabled());
  EXPECT_FALSE(window->programView()->isEnabled());
  EXPECT_FALSE(window->menuWidget()->isEnabled());
  window->setComponentEnabled(true);
  EXPECT_TRUE(window->toolBar()->isEnabled());
  EXPECT_TRUE(window->programView()->isEnabled());
  EXPECT_TRUE(window->menuWidget()->isEnabled());
}

// ---------------------------------------------------------------------------------------------
// Log routing

struct RoutingCase {
  const char* name;
  tessil::Log::LogMessageVerbosityDescriptor verbosity;
  size_t boxes;
};

void PrintTo(const RoutingCase& value, std::ostream* out) { *out << value.name; }

class LogRoutingTest : public MainWindowFixture, public ::testing::WithParamInterface<RoutingCase> {};

TEST_P(LogRoutingTest, OnlyErrorAndSevereShowABoxFromAnyThread) {
  makeWindow();
  ModalAnswerer answerer(QMessageBox::Ok);
  // Copied here and captured by value, so the worker thread does not ask GoogleTest for the
  // parameter.
  const RoutingCase routing = GetParam();
  std::thread writer(
      [routing] { tessil::Log::singleton() << routing.verbosity << "routed line " << routing.name << '\n'; });
  writer.join();
  // The line's event is queued once the writer is done; delivering it runs any box to its end.
  QCoreApplication::sendPostedEvents(window);
  QApplication::processEvents();
  // An assertion and not an expectation, because the checks below read the first box.
  ASSERT_EQ(answerer.boxes().size(), GetParam().boxes);
  if (GetParam().boxes) {
    EXPECT_EQ(answerer.boxes()[0].title, "Error");
    EXPECT_TRUE(answerer.boxes()[0].text.contains(QString("routed line ") + GetParam().name));
  }
}

INSTANTIATE_TEST_SUITE_P(Verbosities, LogRoutingTest,
                         ::testing::Values(RoutingCase{"Note", tessil::Log::Note, 0},
                                           RoutingCase{"Warning", tessil::Log::Warning, 0},
                                           RoutingCase{"Error", tessil::Log::Error, 1},
                                           RoutingCase{"Severe", tessil::Log::Severe, 1}),
                         [](const ::testing::TestParamInfo<RoutingCase>& info) {
                           return std::string(info.param.name);
                         });

TEST_F(MainWindowTest, OtherEventsOfTheMessageTypeAreLeftAlone) {
  makeWindow();
  ModalAnswerer answerer(QMessageBox::Ok);
  // Has the type number of a log message but is a plain QEvent, so the window must not take the
  // class for granted from the number alone. The second event is of the right class but carries a
  // level that does not exist. Qt deletes posted events after delivery.
  QCoreApplication::postEvent(window, new QEvent(tyk::qt::log::Log::MessageReceivedEvent::EventType));
  QCoreApplication::postEvent(window, new tyk::qt::log::Log::MessageReceivedEvent(200, "not a level"));
  QCoreApplication::sendPostedEvents(window);
  QApplication::processEvents();
  EXPECT_TRUE(answerer.boxes().empty());
}

TEST_F(MainWindowTest, LaterErrorsAreCountedInTheOpenBox) {
  const EnglishChosen english;
  ASSERT_TRUE(english.loaded());
  makeWindow();
  ModalAnswerer answerer(QMessageBox::Ok);
  // Keeps the first box open until its count has reached two, so the later lines find it open.
  // Three lines in all: the first is the box's text, the other two make "2 further errors".
  answerer.setCloseWhen([](const ShownBox& box) { return box.informativeText.contains("2 "); });
  window->logMessageReceiver(tessil::Log::VerbosityError, "first failure\n");
  window->logMessageReceiver(tessil::Log::VerbosityError, "second failure\n");
  window->logMessageReceiver(tessil::Log::VerbositySevere, "third failure\n");
  ASSERT_TRUE(QTest::qWaitFor([&] { return answerer.boxes().size() == size_t(1); }, 20000));
  QApplication::processEvents();
  ASSERT_EQ(answerer.boxes().size(), 1u);
  EXPECT_EQ(answerer.boxes()[0].text, "first failure");
  EXPECT_EQ(answerer.boxes()[0].informativeText, "2 further errors followed; see the message window.");
  // A line after the box was closed opens a new one.
  window->logMessageReceiver(tessil::Log::VerbosityError, "fourth failure\n");
  // Has to be set before the event loop runs again. The fourth line's box has no count, so under
  // the old condition it would stay open until the answerer's time limit.
  answerer.setCloseWhen(nullptr);
  ASSERT_TRUE(QTest::qWaitFor([&] { return answerer.boxes().size() == size_t(2); }, 20000));
  EXPECT_EQ(answerer.boxes()[1].text, "fourth failure");
  EXPECT_TRUE(answerer.boxes()[1].informativeText.isEmpty());
}

TEST_F(MainWindowTest, AFloodOfErrorsFromAWorkerShowsOneBox) {
  makeWindow();
  const int lines = 10000;
  ModalAnswerer answerer(QMessageBox::Ok);
  // With 10000 lines the first opens the box and 9999 follow, so the box may close once its count
  // starts with "9999 ". The blank keeps a longer number from matching.
  answerer.setCloseWhen([lines](const ShownBox& box) {
    return box.informativeText.startsWith(QString::number(lines - 1) + " ");
  });
  std::thread writer([lines] {
    for (int i = 0; i < lines; ++i) {
      tessil::Log::singleton() << tessil::Log::Error << "flood " << i << '\n';
    }
  });
  // Waiting runs the event loop in this thread while the worker is still writing, so lines arrive
  // both before and after the box has opened.
  ASSERT_TRUE(QTest::qWaitFor([&] { return answerer.boxes().size() == size_t(1); }, 20000));
  writer.join();
  QApplication::processEvents();
  EXPECT_EQ(answerer.boxes().size(), 1u);
  EXPECT_TRUE(answerer.boxes()[0].text.contains("flood 0"));
}

TEST_F(MainWindowTest, NoLineReachesTheWindowOnceItIsGone) {
  makeWindow();
  delete window;
  // The fixture must not delete the window a second time.
  window = nullptr;
  ModalAnswerer answerer(QMessageBox::Ok);
  tessil::Log::singleton() << tessil::Log::Error << "after the window\n";
  // Without a receiver given, events posted to any object of this thread are delivered. A line
  // still addressed to the window would come out here, as a box or as a crash.
  QCoreApplication::sendPostedEvents();
  QApplication::processEvents();
  EXPECT_TRUE(answerer.boxes().empty());
}

} // namespace
} // namespace mainwindowtest

#include "MainWindowTest.moc"
