/*
 * Runs the start-up sequence on recorded steps in place of the real ones, and checks the order of
 * the steps, the boxes shown and the status returned. RecordingSteps adds the name of a step to
 * one list and can be told to throw at it, so the list shows the path that was taken.
 * StartupTest::run() watches for boxes meanwhile and saves the list as it stood at a box, which
 * tells the error tests what happened before the message. The remaining tests cover the pending
 * error of vantel::Application, and the functions that fill the application settings and the user
 * profile, with real files in temporary folders.
 */
#include "vantel/Startup.h"

#include <stdexcept>
#include <string>
#include <vector>

#include <QApplication>
#include <QDir>
#include <QMainWindow>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include "EditorTestSupport.h"
#include "StartupBoxFixture.h"
#include "tessil/Exception.h"
#include "vantel/Application.h"
#include "vantel/CommandLine.h"
#include "vantel/SplashScreen.h"

namespace {

using vanteltest::ShownBox;
using vanteltest::StartupBoxWatcher;

// What goes wrong at the chosen step. step() throws the error kinds itself; FromSlot is left to
// autostart() and exec(), which raise the exception inside Application::guarded() as a failing
// slot would, so it does not travel through the call of the step.
enum class Thrown { Nothing, StdError, FrameworkError, OtherObject, FromSlot };

/// Records every step by name; throws at one step when asked. The main window is a plain window,
/// since the test program's editor library is already started.
class RecordingSteps : public vantel::Startup::Steps {
public:
  void canvoReadIni(const QString& file) override { step("canvo::readIni " + file.toStdString()); }
  void readIni(const QString& file) override { step("readIni " + file.toStdString()); }
  void initUserProfile() override { step("initUserProfile"); }
  // The cast proves that the observer handed over is the splash screen. splashVisibleAtInit is
  // also false for some other observer, so it says something about the splash only together with a
  // true splashWasObserver.
  void singletonsInit(morlin::observer::Observer* observer, int version) override {
    splashWasObserver = dynamic_cast<vantel::SplashScreen*>(observer) != nullptr;
    splashVisibleAtInit = splashWasObserver && static_cast<vantel::SplashScreen*>(observer)->isVisible();
    step("canvo::singletons_init " + std::to_string(version));
  }
  void cvInit() override { step("tyk::cv::init"); }
  void navigationInit() override { step("tyk::navigation::init"); }
  void showSplash(vantel::SplashScreen& splash) override {
    step("show splash");
    splash.show();
  }
  void loadSystem(int version) override { step("canvo::loadSystem " + std::to_string(version)); }
  // The window exists before the name is recorded, so a throw at "MainWindow" would leave a window
  // for destroyMainWindow() to remove.
  void createMainWindow() override {
    window.reset(new QMainWindow);
    step("MainWindow");
  }
  void open(const QString& projectPath) override { step("open " + projectPath.toStdString()); }
  void autostart() override {
    step("autostart");
    // guarded() keeps the exception instead of letting it out, so this step returns normally and
    // its caller can learn of the failure only from the pending error.
    if (thrown == Thrown::FromSlot && throwAt == "autostart") {
      // A slot run while the autostart waits for a device.
      vantel::Application::guarded(
          []() -> bool { throw std::runtime_error("slot failed while connecting"); });
    }
  }
  void showMainWindow(vantel::SplashScreen& splash) override {
    step("show MainWindow");
    window->show();
    splash.finish(window.get());
  }
  int exec() override {
    step("exec");
    // A timer of 0 ms fires only once the event loop runs, so the failure comes from inside
    // runEventLoop(), which then ends with -1. In the other cases no loop is started at all.
    if (thrown == Thrown::FromSlot && throwAt == "exec") {
      // A slot that throws while the event loop runs; the program's notify() guards every delivery.
      QTimer::singleShot(
          0, [] { vantel::Application::guarded([]() -> bool { throw std::runtime_error("slot failed"); }); });
      return vantel::Application::runEventLoop();
    }
    // This becomes the status 0 that the tests of a good start expect from run().
    return 0;
  }
  // Adds its name directly instead of through step(), so it cannot be made to throw, and only when
  // there is a window. A call without a window leaves no trace in the list; the error cases rely
  // on this to tell whether a window had been created.
  void destroyMainWindow() override {
    if (window) {
      calls.push_back("destroy MainWindow");
    }
    window.reset();
  }
  void writeIni() override { step("canvo::writeIni"); }
  void singletonsDone() override { step("canvo::singletons_done"); }

  // Names of the steps in the order of their calls, with the argument appended where it matters,
  // as in "open a.vtp2".
  std::vector<std::string> calls;
  // Beginning of the name of the step that fails; empty for a run without failure.
  std::string throwAt;
  Thrown thrown = Thrown::Nothing;
  bool splashWasObserver = false;
  // Starts as true so that a run that never reaches singletonsInit() fails the check for a hidden
  // splash.
  bool splashVisibleAtInit = true;
  std::unique_ptr<QMainWindow> window;

private:
  // Records first and throws afterwards, so a failing step is still the last one in the list
  // before any clean-up.
  void step(const std::string& name) {
    calls.push_back(name);
    // The match is on the beginning of the name: "open" hits "open a.vtp2", while "canvo::readIni"
    // does not hit "readIni vantel2.ini". An empty throwAt would match every name, hence the
    // second condition.
    if (name.compare(0, throwAt.size(), throwAt) != 0 || throwAt.empty()) {
      return;
    }
    switch (thrown) {
    case Thrown::StdError:
      throw std::runtime_error("broken " + name);
    case Thrown::FrameworkError:
      throw util::Exception("framework failed at " + name);
    case Thrown::OtherObject:
      throw 42;
    // Nothing and FromSlot go on normally here.
    default:
      break;
    }
  }
};

// The steps up to the creation of the main window, common to every start that does not fail
// earlier. Opening the project comes next, so its entry has the index fullStart.size().
const std::vector<std::string> fullStart = {"canvo::readIni vantel2.ini",
                                            "readIni vantel2.ini",
                                            "initUserProfile",
                                            "canvo::singletons_init 4",
                                            "tyk::cv::init",
                                            "tyk::navigation::init",
                                            "show splash",
                                            "canvo::loadSystem 4",
                                            "MainWindow"};

// Takes the first list by value, so fullStart itself stays unchanged when the expected end of a
// run is appended.
std::vector<std::string> plus(std::vector<std::string> calls, const std::vector<std::string>& more) {
  calls.insert(calls.end(), more.begin(), more.end());
  return calls;
}

// Runs the start-up in a temporary current folder that holds a.vtp2 and b.vtpx, so that these bare
// names on the command line are existing files and x.vtp2 is a missing one.
class StartupTest : public ::testing::Test {
protected:
  // The old current folder is noted before the change, since TearDown() has to leave the temporary
  // folder before it is deleted.
  void SetUp() override {
    ASSERT_TRUE(folder.isValid());
    previous = QDir::currentPath();
    QDir::setCurrent(folder.path());
    vanteltest::writeStartupFile(folder.filePath("a.vtp2"), "project");
    vanteltest::writeStartupFile(folder.filePath("b.vtpx"), "project");
  }
  void TearDown() override { QDir::setCurrent(previous); }

  // The watcher is in place before the sequence starts, and its boxes are copied before it goes
  // out of scope, so a test can look at them after the return. The first argument is the program
  // name, as in a real command line.
  int run(const QStringList& arguments) {
    StartupBoxWatcher watcher([this] { callsAtBox.push_back(steps.calls); });
    vantel::Startup startup(steps);
    const int status = startup.run(arguments);
    boxes = watcher.boxes;
    return status;
  }

  QTemporaryDir folder;
  QString previous;
  RecordingSteps steps;
  std::vector<ShownBox> boxes;
  // Copies of steps.calls, one taken at each call of the watcher's callback.
  std::vector<std::vector<std::string>> callsAtBox;
};

// Two project files are given and the list holds "open b.vtpx" alone: the last one is opened.
TEST_F(StartupTest, RunsTheStepsInOrderAndShutsDownAfterTheEventLoop) {
  EXPECT_EQ(0, run({"vantel2", "a.vtp2", "b.vtpx"}));
  EXPECT_EQ(plus(fullStart, {"open b.vtpx", "show MainWindow", "exec", "destroy MainWindow",
                             "canvo::writeIni", "canvo::singletons_done"}),
            steps.calls);
  // Both belong together: the splash receives the progress of the initialisation while it is still
  // hidden, because "show splash" comes three steps after singletons_init.
  EXPECT_TRUE(steps.splashWasObserver);
  EXPECT_FALSE(steps.splashVisibleAtInit);
  EXPECT_TRUE(boxes.empty());
}

// The switch stands before the project here, yet the project is opened first: the order of the
// arguments does not decide the order of the steps.
TEST_F(StartupTest, AutostartRunsBeforeTheWindowIsShown) {
  EXPECT_EQ(0, run({"vantel2", "/autostart", "a.vtp2"}));
  EXPECT_EQ(plus(fullStart, {"open a.vtp2", "autostart", "show MainWindow", "exec", "destroy MainWindow",
                             "canvo::writeIni", "canvo::singletons_done"}),
            steps.calls);
}

// The ending is compared with case: "A.VTPX" is not taken for a project file, so it causes no box
// about a missing file and the open step gets an empty path.
TEST_F(StartupTest, NoProjectOpensWithAnEmptyPath) {
  EXPECT_EQ(0, run({"vantel2", "A.VTPX"}));
  // Guards the index below; a run that stopped early would otherwise read past the end of the
  // list.
  ASSERT_GT(steps.calls.size(), fullStart.size());
  EXPECT_EQ("open ", steps.calls[fullStart.size()]);
}

// The file is looked for before the first step, so there is nothing to shut down and the status is
// 1, not the -1 of a failed step. The box repeats the path as it was typed.
TEST_F(StartupTest, AMissingProjectEndsWithItsBoxBeforeAnyStep) {
  EXPECT_EQ(1, run({"vantel2", "x.vtp2", "/autostart"}));
  EXPECT_TRUE(steps.calls.empty());
  ASSERT_EQ(1u, boxes.size());
  EXPECT_EQ("Rovalo View 4 startup error", boxes[0].title.toStdString());
  EXPECT_EQ("Project file\n\nx.vtp2\n\ngiven at the command line does not exist.",
            boxes[0].text.toStdString());
  EXPECT_EQ(QMessageBox::Critical, boxes[0].icon);
  EXPECT_FALSE(boxes[0].hasParent);
}

// The switch needs a project to start. Without one the run ends like a wrong command line: status
// 1, the help text and no step taken.
TEST_F(StartupTest, AutostartAloneShowsTheHelpWithoutSplash) {
  EXPECT_EQ(1, run({"vantel2", "/autostart"}));
  EXPECT_TRUE(steps.calls.empty());
  ASSERT_EQ(1u, boxes.size());
  EXPECT_EQ("Rovalo View 4 command line arguments", boxes[0].title.toStdString());
  EXPECT_EQ(vantel::helpText(), boxes[0].text);
  EXPECT_EQ(QMessageBox::Information, boxes[0].icon);
  EXPECT_FALSE(boxes[0].hasParent);
}

// One failing step and what the user gets to see. throwAt is the beginning of a step's name, text
// the whole text of the box, and windowExisted tells whether a main window had to be destroyed
// before the box.
struct ErrorCase {
  const char* name;
  const char* throwAt;
  Thrown thrown;
  const char* text;
  bool windowExisted;
};

class StartupErrorTest : public StartupTest, public ::testing::WithParamInterface<ErrorCase> {};

// A failure at any of these steps takes the same way out: the window goes, the box appears, -1 is
// returned. As the exit status of a process -1 arrives as 255, since only its low eight bits are
// passed on.
TEST_P(StartupErrorTest, ShowsErrorEndsWithMinusOneAndSkipsTheShutDown) {
  const ErrorCase& c = GetParam();
  steps.throwAt = c.throwAt;
  steps.thrown = c.thrown;
  EXPECT_EQ(-1, run({"vantel2", "a.vtp2"}));
  ASSERT_EQ(1u, boxes.size());
  EXPECT_EQ("Error", boxes[0].title.toStdString());
  EXPECT_EQ(c.text, boxes[0].text.toStdString());
  EXPECT_EQ(QMessageBox::Critical, boxes[0].icon);
  EXPECT_FALSE(boxes[0].hasParent);
  // The window is gone before the box; nothing of the shut-down ran.
  ASSERT_EQ(1u, callsAtBox.size());
  // The steps recorded when the box was up. A main window that existed must have left "destroy
  // MainWindow" as the last entry, and equality with the final list shows that no step followed
  // the box.
  const std::vector<std::string>& before = callsAtBox[0];
  EXPECT_EQ(c.windowExisted, !before.empty() && before.back() == "destroy MainWindow");
  EXPECT_EQ(before, steps.calls);
  EXPECT_FALSE(steps.window);
  // The comparison above only rules out steps after the box; this loop also rules out a shut-down
  // before it.
  for (const std::string& call : steps.calls) {
    EXPECT_NE("canvo::singletons_done", call);
    EXPECT_NE("canvo::writeIni", call);
  }
}

// The expected texts follow from step(): a throw at "canvo::loadSystem" is recorded as
// "canvo::loadSystem 4" and gives "framework failed at canvo::loadSystem 4". The thrown 42 carries
// no text, so the box shows a fixed one. The cases from "open" on fail after createMainWindow()
// and therefore expect the window to be destroyed.
INSTANTIATE_TEST_SUITE_P(
    Steps, StartupErrorTest,
    ::testing::Values(ErrorCase{"SettingsFile", "canvo::readIni", Thrown::StdError,
                                "broken canvo::readIni vantel2.ini", false},
                      ErrorCase{"LoadSystemFrameworkError", "canvo::loadSystem", Thrown::FrameworkError,
                                "framework failed at canvo::loadSystem 4", false},
                      ErrorCase{"LoadSystemOtherObject", "canvo::loadSystem", Thrown::OtherObject,
                                "Unkown exception", false},
                      ErrorCase{"OpenAfterTheWindow", "open", Thrown::StdError, "broken open a.vtp2", true},
                      ErrorCase{"OpenOtherObject", "open", Thrown::OtherObject, "Unkown exception", true},
                      ErrorCase{"SlotDuringTheEventLoop", "exec", Thrown::FromSlot, "slot failed", true}),
    [](const ::testing::TestParamInfo<ErrorCase>& info) { return std::string(info.param.name); });

// The autostart step returns normally although a slot failed within it. The pending error has to
// be looked at before the next step: "destroy MainWindow" follows "autostart" directly, without
// "show MainWindow" or "exec".
TEST_F(StartupTest, ASlotFailingDuringTheAutostartEndsTheStartUpBeforeTheWindowIsShown) {
  steps.throwAt = "autostart";
  steps.thrown = Thrown::FromSlot;
  EXPECT_EQ(-1, run({"vantel2", "/autostart", "a.vtp2"}));
  EXPECT_EQ(plus(fullStart, {"open a.vtp2", "autostart", "destroy MainWindow"}), steps.calls);
  ASSERT_EQ(1u, boxes.size());
  EXPECT_EQ("Error", boxes[0].title.toStdString());
  EXPECT_EQ("slot failed while connecting", boxes[0].text.toStdString());
}

// guarded() passes on the result of a function that succeeds and leaves nothing pending.
TEST(ApplicationTest, KeepsTheFirstErrorOfADeliveryAndEndsTheEventLoop) {
  EXPECT_TRUE(vantel::Application::guarded([] { return true; }));
  EXPECT_FALSE(vantel::Application::takePendingError());
  // Both failures happen in one delivery, before the loop can end. The second, an int, must not
  // replace the first.
  QTimer::singleShot(0, [] {
    vantel::Application::guarded([]() -> bool { throw std::runtime_error("first"); });
    vantel::Application::guarded([]() -> bool { throw 7; });
  });
  EXPECT_EQ(-1, vantel::Application::runEventLoop());
  const std::exception_ptr error = vantel::Application::takePendingError();
  ASSERT_TRUE(error);
  // Rethrowing is the way to look into an exception_ptr. Had the 7 been kept, it would not match
  // the handler and would leave the test as a failure.
  try {
    std::rethrow_exception(error);
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ("first", e.what());
  }
  // Taking the error also clears it, so a later run does not report it again.
  EXPECT_FALSE(vantel::Application::takePendingError());
}

/// The application settings of one test, with their keys removed afterwards.
class StartupSettingsTest : public ::testing::Test {
protected:
  // The application's settings store outlives a test and even the process, so keys left by an
  // earlier run are removed first.
  void SetUp() override {
    ASSERT_TRUE(folder.isValid());
    for (const char* key : {"packages_dir", "pkgtools", "userdir"}) {
      QSettings().remove(key);
    }
  }
  // The same removal serves as clean-up.
  void TearDown() override { SetUp(); }

  // Gives an empty text both for a missing key and for one stored empty; where the difference
  // counts, the tests ask contains() as well.
  static QString setting(const char* key) { return QSettings().value(key).toString(); }

  QTemporaryDir folder;
};

// The ini file is never written here. The defaults are the program folder with a relative part
// appended and not simplified, so /opt/rv/bin does not have to exist.
TEST_F(StartupSettingsTest, AMissingFileStoresTheDefaultsBesideTheProgram) {
  vantel::readIni(folder.filePath("vantel2.ini"), "/opt/rv/bin");
  EXPECT_EQ("/opt/rv/bin/../packages/", setting("packages_dir"));
  EXPECT_EQ("/opt/rv/bin/../packages/pkgtools.tar", setting("pkgtools"));
  EXPECT_EQ("/opt/rv/bin/../user", setting("userdir"));
}

// The stale userdir must not survive: the file lacks the key, so an empty value is stored over it.
// The defaults apply only when the whole file is missing. The quotes keep "a,b.tar" one text, as
// an unquoted comma separates list items in an ini file.
TEST_F(StartupSettingsTest, TheFileIsCopiedAndMissingKeysStoredEmpty) {
  vanteltest::writeStartupFile(
      folder.filePath("vantel2.ini"),
      "[General]\npackages_dir=/pk\npkgtools=\"a,b.tar\"\nconfigdir=/c\nforming=RovaloView\n");
  QSettings().setValue("userdir", "stale");
  vantel::readIni(folder.filePath("vantel2.ini"), "/opt/rv/bin");
  EXPECT_EQ("/pk", setting("packages_dir"));
  EXPECT_EQ("a,b.tar", setting("pkgtools"));
  EXPECT_TRUE(QSettings().contains("userdir"));
  EXPECT_EQ("", setting("userdir"));
}

// Unquoted, a,b,c is read as a list of three, and a plain toString() of such a list is empty; the
// stored setting must be the joined text. The long value has 1 << 20 = 1048576 characters and must
// not be cut. For packages_dir only the presence is checked, as its bytes are not valid UTF-8.
TEST_F(StartupSettingsTest, GarbageAndOddValuesGiveTexts) {
  QByteArray text = "\xff\xfe garbage [[[\n[General]\nuserdir=a,b,c\npkgtools=";
  text += QByteArray(1 << 20, 'x');
  text += "\npackages_dir=\xc3\x28\n";
  vanteltest::writeStartupFile(folder.filePath("vantel2.ini"), text);
  vantel::readIni(folder.filePath("vantel2.ini"), "/opt/rv/bin");
  EXPECT_EQ("a,b,c", setting("userdir"));
  EXPECT_EQ(1 << 20, setting("pkgtools").size());
  EXPECT_TRUE(QSettings().contains("packages_dir"));
}

TEST_F(StartupSettingsTest, TheProfileIsFilledFromTheUserdirTemplateWithoutHiddenEntries) {
  // The profile lies below HOME, so HOME points into the temporary folder for both calls and is
  // put back before the checks.
  const QByteArray home = qgetenv("HOME");
  qputenv("HOME", folder.filePath("home").toUtf8());
  vanteltest::writeStartupFile(folder.filePath("template/units/u.txt"), "unit");
  vanteltest::writeStartupFile(folder.filePath("template/.git/x"), "hidden");
  QSettings().setValue("userdir", folder.filePath("template"));
  // With userdir set the program folder plays no part, which is why one that does not exist will
  // do.
  vantel::initUserProfile("/nowhere/bin");
  // An empty setting names the "user" folder beside the program folder.
  vanteltest::writeStartupFile(folder.filePath("install/user/beside.txt"), "beside");
  // The system resolves a path such as install/bin/../user only if bin exists.
  QDir().mkpath(folder.filePath("install/bin"));
  QSettings().setValue("userdir", QString());
  vantel::initUserProfile(folder.filePath("install/bin"));
  qputenv("HOME", home);
  // Both calls fill the same profile, so the file of the first template must still be there after
  // the second.
  EXPECT_EQ("unit",
            editortest::readFile(folder.filePath("home/Norvik/RovaloView4/units/u.txt")).toStdString());
  EXPECT_EQ("beside",
            editortest::readFile(folder.filePath("home/Norvik/RovaloView4/beside.txt")).toStdString());
  EXPECT_FALSE(QFileInfo::exists(folder.filePath("home/Norvik/RovaloView4/.git")));
}

} // namespace
