// One project file and several writers, with the main window in-process on the offscreen platform:
// a project that a real second editor process holds open (its box, read-only, cancel, anyway),
// the lock of a killed editor, a file changed on disk before a save (the value saved by another
// editor is not wiped without a question) and while it is shown (the reload offer). The boxes are
// real and clicked as a person clicks them; each is kept as a picture in the test artefacts.
#include <csignal>
#include <functional>
#include <vector>

#include <QAbstractButton>
#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUndoStack>

#include <gtest/gtest.h>

#include "MainWindowFixture.h"
#include "canvo/Actions.h"
#include "canvo/project/GlobalVariable.h"
#include "canvo/project/Manager.h"
#include "canvo/project/Project.h"
#include "canvo/project/ProjectLock.h"
#include "canvo/project/actions/AddGlobalVariable.h"
#include "tyk/core/variant/Variant.h"
#include "tyk/qt/log/Log.h"
#include "vantel/MainWindow.h"

namespace sharedprojecttest {
namespace {

using mainwindowtest::MainWindowFixture;
using mainwindowtest::MessagesFeed;
using mainwindowtest::ModalAnswerer;

using canvo::project::Manager;
using canvo::project::Project;
using canvo::project::ProjectLock;

// Asks the Manager each time, because opening another file replaces the project and a kept pointer
// would go stale.
Project* activeProject() { return Manager::singleton()->activeProject(); }
canvo::Actions& actions() { return *canvo::Actions::singleton(); }

// The project must have a variable named "counter", as the file written in SetUp does.
QString counterOf(Project* project) { return project->getGlobalVariable("counter")->valueString(); }

// Sets the project's counter as the variable table does: one undo command.
void setCounter(Project* project, int value) {
  // The value is cast to the variable's declared type, int16, so it has to stay within -32768 to
  // 32767.
  project->getGlobalVariable("counter")->write(tyk::core::variant::Variant(std::int16_t(value)));
  // Lets reactions that were queued by the change run before the test looks at the result.
  QApplication::processEvents();
}

// A button's text as the person reads it.
QString plain(QString text) { return text.remove(QLatin1Char('&')); }

// Clicks the boxes that come up, one after the other, on the buttons named (as they read), and
// keeps what each box said and a picture of it. A box whose button is not there is left open
// and counts as a failure.
class BoxClicker {
public:
  // What one box showed, copied before the click, since the box may be gone by the time the test
  // reads it.
  struct Box {
    QString text;
    QString informativeText;
    QStringList buttons; ///< sorted
    QString clicked;
  };

  // A message box blocks the call that opened it in an event loop of its own. The clicker must
  // therefore exist before that call; its timer fires inside the box's loop every 20 ms and
  // answers from there.
  BoxClicker(QStringList answers, const QString& picture) : _answers(std::move(answers)), _picture(picture) {
    _timer.setInterval(20);
    // The lambda holds this, which is sound because the timer is a member and stops together with
    // the clicker.
    QObject::connect(&_timer, &QTimer::timeout, [this] { poll(); });
    _timer.start();
  }

  const std::vector<Box>& boxes() const { return _boxes; }
  // For boxes that come up from events rather than inside a call of the test. It waits up to 20
  // seconds for at least the given number.
  bool waitForBoxes(std::size_t count) {
    return QTest::qWaitFor([&] { return _boxes.size() >= count; }, 20000);
  }

private:
  void poll() {
    // The cast gives null both when nothing is modal and when the modal widget is another kind of
    // dialog; poll() then tries again at the next tick.
    auto* const box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    // With the answers used up, further boxes are left alone, so another clicker can take them.
    if (!box || !box->isVisible() || _answers.isEmpty()) {
      return;
    }
    Box shown{box->text(), box->informativeText(), {}, {}};
    QAbstractButton* wanted = nullptr;
    // The loop runs through all buttons even after the wanted one is found, so that the recorded
    // list is complete.
    for (QAbstractButton* button : box->buttons()) {
      shown.buttons << plain(button->text());
      if (plain(button->text()) == _answers.first()) {
        wanted = button;
      }
    }
    if (!wanted) {
      ADD_FAILURE() << "no button \"" << _answers.first().toStdString() << "\" in the box \""
                    << shown.text.toStdString() << "\": " << shown.buttons.join(", ").toStdString();
      // Dropping the remaining answers stops the polling from reporting the same box again every
      // 20 ms.
      _answers.clear();
      return;
    }
    if (!_picture.isEmpty()) {
      QDir().mkpath(QStringLiteral(TEST_ARTEFACTS));
      // The first picture gets the plain name, later ones a number: with the name "offer", the
      // second box is saved as "offer_1".
      const QString name =
          _boxes.empty() ? _picture : QStringLiteral("%1_%2").arg(_picture).arg(_boxes.size());
      box->grab().save(QStringLiteral(TEST_ARTEFACTS "/%1.png").arg(name));
    }
    // In the order of the box's layout, which follows each button's role.
    shown.buttons.sort();
    // Takes the answer off the list, so the next box is matched with the next one.
    shown.clicked = _answers.takeFirst();
    // The box is recorded before the click, because the code that reacts to the click runs inside
    // that call.
    _boxes.push_back(shown);
    QTest::mouseClick(wanted, Qt::LeftButton);
  }

  QStringList _answers;
  QString _picture;
  QTimer _timer;
  std::vector<Box> _boxes;
};

// Each test starts with a saved project file that holds the counter, and can add a second editor
// in a process of its own or a second writer within this one.
class SharedProjectTest : public MainWindowFixture {
protected:
  void SetUp() override {
    MainWindowFixture::SetUp();
    file = path("shared.vtp2");
    Project source;
    source.createPlainProject();
    // The undo stack takes ownership of the command and carries it out on push, which creates the
    // variable.
    source.undoStack()->push(new canvo::project::actions::AddGlobalVariable("counter", "int16", &source));
    ASSERT_TRUE(source.saveAs(QFileInfo(file)));
  }

  // The other process goes first, so that it no longer runs when the base class cleans up. A test
  // that failed halfway may have left it running.
  void TearDown() override {
    if (_other.state() != QProcess::NotRunning) {
      _other.kill();
      _other.waitForFinished();
    }
    MainWindowFixture::TearDown();
  }

  // The editor program in a process of its own on the project; answers once it holds the file.
  qint64 startOtherEditor() {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The other editor gets a temporary home, so it neither reads nor changes the settings of the
    // person running the tests.
    environment.insert("HOME", _home.path());
    environment.insert("XDG_CONFIG_HOME", _home.path() + "/.config");
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    _other.setProcessEnvironment(environment);
    // Error output is merged into the normal output, so readAll() below can show both if the lock
    // does not appear.
    _other.setProcessChannelMode(QProcess::MergedChannels);
    _other.start(QStringLiteral(VANTEL2_PROGRAM), {file});
    EXPECT_TRUE(_other.waitForStarted());
    const qint64 pid = _other.processId();
    // A started process has not opened the project yet. The wait ends when the lock names exactly
    // this process, with 60 seconds allowed for a slow start.
    EXPECT_TRUE(QTest::qWaitFor([&] { return ProjectLock::holder(file).pid == pid; }, 60000))
        << "the other editor did not lock the project: " << _other.readAll().toStdString();
    return pid;
  }

  void killOtherEditor() {
    // kill() gives the process no chance to clean up, so its lock file stays behind. The wait
    // makes sure that it has ended before the test goes on.
    _other.kill();
    ASSERT_TRUE(_other.waitForFinished());
  }

  // Another editor's save of the counter: the project read from the file, changed and saved.
  void saveElsewhere(int value) {
    // A second Project object in this process stands for the other editor. It writes the file
    // directly and passes none of the window's questions.
    Project other;
    ASSERT_TRUE(other.createExistingProject(QFileInfo(file)));
    setCounter(&other, value);
    ASSERT_TRUE(other.save());
  }

  // Opens the file in a new window, which takes its lock over without a box.
  void openTakingTheLockOver() {
    makeWindow();
    window->show();
    // No box is expected. Should one come up, it is cancelled and its text reported, instead of
    // blocking the test.
    ModalAnswerer answerer(QMessageBox::Cancel);
    window->open(file);
    EXPECT_TRUE(answerer.boxes().empty()) << answerer.boxes()[0].text.toStdString();
    ASSERT_EQ(QFileInfo(file).absoluteFilePath(), activeProject()->fileInfo().absoluteFilePath());
    EXPECT_FALSE(activeProject()->isReadOnly());
    // The lock now names this process, which proves the takeover and not merely that the file
    // opened.
    EXPECT_EQ(QCoreApplication::applicationPid(), ProjectLock::holder(file).pid);
  }

  // The counter the file holds.
  QString counterInFile() {
    // Reads the file into a fresh project, so the result is what was saved and not what the window
    // shows. A file that cannot be read gives a word that matches no number.
    Project reader;
    return reader.createExistingProject(QFileInfo(file)) ? counterOf(&reader) : QString("unreadable");
  }

  QString file;

private:
  // Declared before the process and so destroyed after it: the home folder outlives the editor
  // that uses it.
  QTemporaryDir _home;
  QProcess _other;
};

// ---------------------------------------------------------------------------------------------
// A project another editor holds

TEST_F(SharedProjectTest, AProjectAnotherEditorHoldsIsAnnouncedAndOpensReadOnly) {
  // The other editor must hold the lock before the window opens the file, or there would be
  // nothing to announce.
  const qint64 pid = startOtherEditor();
  makeWindow();
  window->show();
  {
    // Each clicker lives in its own block, so its timer is gone before the next clicker is made.
    BoxClicker clicker({"Open Read-Only"}, "shared_project_in_use");
    // Returns only when the box has been answered, so the count can be checked at once.
    window->open(file);
    ASSERT_EQ(1u, clicker.boxes().size());
    const BoxClicker::Box& box = clicker.boxes()[0];
    // The expected time is read from the lock itself and formatted with the user's locale, so the
    // text matches wherever the test runs.
    EXPECT_EQ(QDir::toNativeSeparators(file) + " is open in another editor: process " + QString::number(pid) +
                  " (vantel2) on host " + QSysInfo::machineHostName() + ", since " +
                  QLocale().toString(ProjectLock::holder(file).since, QLocale::ShortFormat) + ".",
              box.text);
    EXPECT_EQ((QStringList{"Cancel", "Open Anyway", "Open Read-Only"}), box.buttons);
  }
  ASSERT_EQ(QFileInfo(file).absoluteFilePath(), activeProject()->fileInfo().absoluteFilePath());
  EXPECT_TRUE(activeProject()->isReadOnly());
  // "[*]" is Qt's place for the modified mark. windowTitle() returns it as it was set, whether the
  // mark is shown or not.
  EXPECT_EQ("shared.vtp2 (read-only)[*] - " + vantel::MainWindow::applicationName(), window->windowTitle());
  EXPECT_EQ(pid, ProjectLock::holder(file).pid) << "the other editor keeps its lock";

  // Save is refused with a word; Save As saves a copy, which is this editor's own.
  setCounter(activeProject(), 310);
  // The bytes are kept to show that none of the refused saves below touches the file.
  const QByteArray before = editortest::readFile(file);
  {
    BoxClicker clicker({"Cancel"}, "shared_project_read_only_save");
    EXPECT_FALSE(window->on_saveAction_triggered());
    ASSERT_EQ(1u, clicker.boxes().size());
    EXPECT_EQ(QDir::toNativeSeparators(file) + " is open read-only: it is not saved over.",
              clicker.boxes()[0].text);
    EXPECT_EQ((QStringList{"Cancel", "Save As..."}), clicker.boxes()[0].buttons);
  }
  EXPECT_EQ(before, editortest::readFile(file));
  // The refused save must leave the change marked as unsaved.
  EXPECT_TRUE(window->isWindowModified());
  // Save As onto the same file is Save: refused the same way.
  answers.push_back({file, QString()});
  {
    BoxClicker clicker({"Cancel"}, QString());
    EXPECT_FALSE(window->on_saveAsAction_triggered());
    ASSERT_EQ(1u, clicker.boxes().size());
    EXPECT_EQ(QDir::toNativeSeparators(file) + " is open read-only: it is not saved over.",
              clicker.boxes()[0].text);
  }
  EXPECT_EQ(before, editortest::readFile(file));
  // The path has to be queued before the save, because Save As asks for it while
  // on_saveAction_triggered() is still running.
  answers.push_back({path("mine.vtp2"), QString()});
  {
    BoxClicker clicker({"Save As..."}, QString());
    EXPECT_TRUE(window->on_saveAction_triggered());
    EXPECT_EQ(1u, clicker.boxes().size());
  }
  EXPECT_EQ(before, editortest::readFile(file));
  // The project now belongs to the new file, so the read-only state ends and this process holds
  // the lock of the copy.
  EXPECT_FALSE(activeProject()->isReadOnly());
  EXPECT_EQ("mine.vtp2[*] - " + vantel::MainWindow::applicationName(), window->windowTitle());
  EXPECT_EQ(QCoreApplication::applicationPid(), ProjectLock::holder(path("mine.vtp2")).pid);
}

TEST_F(SharedProjectTest, SaveAsOverAFileAnotherEditorHoldsAsksFirst) {
  const qint64 pid = startOtherEditor();
  makeWindow();
  // The variable "mine" marks this editor's version, so the file can be searched for it after the
  // overwrite.
  activeProject()->undoStack()->push(
      new canvo::project::actions::AddGlobalVariable("mine", "int16", activeProject()));
  const QByteArray before = editortest::readFile(file);
  // One path for each of the two Save As calls below.
  answers.push_back({file, QString()});
  answers.push_back({file, QString()});
  // The first call is cancelled and the second overwrites, so one clicker serves both in this
  // order.
  BoxClicker clicker({"Cancel", "Overwrite"}, "shared_project_save_as_held");
  EXPECT_FALSE(window->on_saveAsAction_triggered());
  EXPECT_EQ(before, editortest::readFile(file));
  EXPECT_TRUE(window->on_saveAsAction_triggered());
  ASSERT_EQ(2u, clicker.boxes().size());
  // Only the start of the text is compared; the rest names the host and the time, which the test
  // above covers.
  EXPECT_TRUE(clicker.boxes()[0].text.startsWith(
      QDir::toNativeSeparators(file) + " is open in another editor: process " + QString::number(pid)))
      << clicker.boxes()[0].text.toStdString();
  EXPECT_EQ("Overwrite it anyway? The other editor's next save may then overwrite your version.",
            clicker.boxes()[0].informativeText);
  EXPECT_TRUE(editortest::readFile(file).contains("var:varname=\"mine\""));
  // Overwriting does not take the lock away: the project is saved but holds no lock of its own.
  EXPECT_FALSE(activeProject()->fileLock()) << "the other editor holds the file";
  EXPECT_EQ(pid, ProjectLock::holder(file).pid);
}

struct InUseCase {
  const char* name;
  const char* button;
  // False when the answer must leave the previous project in place.
  bool opens;
};

void PrintTo(const InUseCase& c, std::ostream* out) { *out << c.name; }

class InUseAnswerTest : public SharedProjectTest, public ::testing::WithParamInterface<InUseCase> {};

TEST_P(InUseAnswerTest, DecidesWhatOpens) {
  const qint64 pid = startOtherEditor();
  makeWindow();
  // The pointer is compared, not used: another address afterwards means that another project was
  // opened.
  Project* const before = activeProject();
  BoxClicker clicker({GetParam().button}, QString());
  window->open(file);
  ASSERT_EQ(1u, clicker.boxes().size());
  if (!GetParam().opens) {
    EXPECT_EQ(before, activeProject()) << "the previous project stays";
    return;
  }
  ASSERT_NE(before, activeProject());
  EXPECT_FALSE(activeProject()->isReadOnly());
  // Open Anyway gives a writable project without a lock, unlike Open Read-Only, which forbids
  // saving over the file.
  EXPECT_FALSE(activeProject()->fileLock());
  EXPECT_EQ("shared.vtp2[*] - " + vantel::MainWindow::applicationName(), window->windowTitle());
  EXPECT_EQ(pid, ProjectLock::holder(file).pid);
}

// Open Read-Only, the third button of the box, has the longer test above to itself.
INSTANTIATE_TEST_SUITE_P(Answers, InUseAnswerTest,
                         ::testing::Values(InUseCase{"Cancel", "Cancel", false},
                                           InUseCase{"Anyway", "Open Anyway", true}),
                         [](const ::testing::TestParamInfo<InUseCase>& info) { return info.param.name; });

TEST_F(SharedProjectTest, TheLockOfAKilledEditorIsTakenOverWithANote) {
  const MessagesFeed feed;
  const qint64 pid = startOtherEditor();
  killOtherEditor();
  // Checked before the window opens the file, since without a lock left behind there would be
  // nothing to take over.
  ASSERT_EQ(pid, ProjectLock::holder(file).pid) << "a killed editor leaves its lock behind";
  // An ASSERT inside the helper leaves the helper only; this wrapper ends the test as well.
  ASSERT_NO_FATAL_FAILURE(openTakingTheLockOver());
  const QString note = QDir::toNativeSeparators(file) + " was marked as open by process " +
                       QString::number(pid) + " (vantel2) on host " + QSysInfo::machineHostName();
  // The note may reach the log after open() has returned, so it is awaited for up to 5 seconds.
  EXPECT_TRUE(
      QTest::qWaitFor([&] { return tyk::qt::log::Log::singleton()->toPlainText().contains(note); }, 5000))
      << tyk::qt::log::Log::singleton()->toPlainText().toStdString();
  EXPECT_TRUE(tyk::qt::log::Log::singleton()->toPlainText().contains(
      "which no longer runs: this editor has taken it over."));
  EXPECT_TRUE(actions().messagesWindowAction.isChecked()) << "the Messages window opens for the note";
}

// What an editor killed between making and writing its lock leaves: an empty lock, taken over
// with the note of a dead editor's.
TEST_F(SharedProjectTest, AnEmptyLockIsTakenOverWithTheNoteOfADeadEditor) {
  const MessagesFeed feed;
  // Writes a lock without any content, which therefore names no process, host or time.
  editortest::writeFile(ProjectLock::lockFilePath(file), "");
  {
    QFile lock(ProjectLock::lockFilePath(file));
    ASSERT_TRUE(lock.open(QIODevice::ReadWrite));
    // Makes the empty lock look a minute old, so that it does not pass for one that an editor has
    // just made and is about to fill. Qt can set the time only on an open file.
    ASSERT_TRUE(
        lock.setFileTime(QDateTime::currentDateTime().addSecs(-60), QFileDevice::FileModificationTime));
  }
  ASSERT_NO_FATAL_FAILURE(openTakingTheLockOver());
  const QString note = QDir::toNativeSeparators(file) +
                       " was marked as open by an editor that could not be identified, which no longer runs: "
                       "this editor has taken it over.";
  EXPECT_TRUE(
      QTest::qWaitFor([&] { return tyk::qt::log::Log::singleton()->toPlainText().contains(note); }, 5000))
      << tyk::qt::log::Log::singleton()->toPlainText().toStdString();
}

// ---------------------------------------------------------------------------------------------
// The file deleted or moved away while open

struct GoneCase {
  // One row for each button of the box; the moved row also covers the other way in which a file
  // can go.
  const char* name;
  /// How the file goes: deleted, or moved to "moved.vtp2".
  bool moved;
  const char* click;
  /// Where the project is written: the file again, "elsewhere.vtp2", or nowhere.
  const char* writtenTo;
};

void PrintTo(const GoneCase& c, std::ostream* out) { *out << c.name; }

class GoneFromDiskTest : public SharedProjectTest, public ::testing::WithParamInterface<GoneCase> {};

TEST_P(GoneFromDiskTest, IsSaidAndSaveOffersToWriteItAgainOrElsewhere) {
  const GoneCase& c = GetParam();
  const MessagesFeed feed;
  makeWindow();
  window->show();
  window->open(file);
  setCounter(activeProject(), 310);
  if (c.moved) {
    ASSERT_TRUE(QFile::rename(file, path("moved.vtp2")));
  } else {
    // The file goes while the project is open and has an unsaved counter of 310, so there is
    // something to write again.
    ASSERT_TRUE(QFile::remove(file));
  }
  const QString title = "shared.vtp2 (deleted or moved)[*] - " + vantel::MainWindow::applicationName();
  // The window has to notice the loss by itself; nothing but the events run by the wait leads it
  // there.
  EXPECT_TRUE(QTest::qWaitFor([&] { return window->windowTitle() == title; }, 10000))
      << window->windowTitle().toStdString();
  const QString said = QDir::toNativeSeparators(file) +
                       " was deleted or moved away while it was open: Save writes it again or elsewhere.";
  EXPECT_TRUE(
      QTest::qWaitFor([&] { return tyk::qt::log::Log::singleton()->toPlainText().contains(said); }, 5000))
      << tyk::qt::log::Log::singleton()->toPlainText().toStdString();
  EXPECT_TRUE(actions().messagesWindowAction.isChecked());
  if (std::string(c.name) == "WriteAgain") {
    window->grab().save(QStringLiteral(TEST_ARTEFACTS "/shared_project_deleted_title.png"));
  }

  // Queued for each row, but used only where Save Elsewhere asks for a path.
  answers.push_back({path("elsewhere.vtp2"), QString()});
  BoxClicker clicker({c.click}, QStringLiteral("shared_project_gone_%1").arg(c.name));
  const bool saved = window->on_saveAction_triggered();
  ASSERT_EQ(1u, clicker.boxes().size());
  EXPECT_EQ(QDir::toNativeSeparators(file) +
                " was deleted or moved away since this editor opened or last saved it.",
            clicker.boxes()[0].text);
  EXPECT_EQ((QStringList{"Cancel", "Save Elsewhere...", "Write Again"}), clicker.boxes()[0].buttons);
  const std::string writtenTo = c.writtenTo;
  // The save reports success exactly when the project was written somewhere, so the Cancel row
  // expects false.
  EXPECT_EQ(!writtenTo.empty(), saved);
  // In the other two rows the old path must stay empty: saving elsewhere does not bring the file
  // back.
  EXPECT_EQ(writtenTo == "again", QFileInfo::exists(file));
  EXPECT_EQ(writtenTo == "elsewhere", QFileInfo::exists(path("elsewhere.vtp2")));
  if (writtenTo == "again") {
    // The file written again holds the unsaved 310, not the value it had when it was deleted.
    EXPECT_EQ("310", counterInFile().toStdString());
    EXPECT_EQ("shared.vtp2[*] - " + vantel::MainWindow::applicationName(), window->windowTitle());
  } else if (writtenTo.empty()) {
    EXPECT_EQ(title, window->windowTitle()) << "still said";
  }
}

INSTANTIATE_TEST_SUITE_P(Answers, GoneFromDiskTest,
                         ::testing::Values(GoneCase{"WriteAgain", false, "Write Again", "again"},
                                           GoneCase{"MovedSavedElsewhere", true, "Save Elsewhere...",
                                                    "elsewhere"},
                                           GoneCase{"Cancel", false, "Cancel", ""}),
                         [](const ::testing::TestParamInfo<GoneCase>& info) { return info.param.name; });

// ---------------------------------------------------------------------------------------------
// An editor ended without a person (the signal itself: the Xvfb test)

TEST_F(SharedProjectTest, AnEndWithoutAPersonKeepsTheChangesInARecoveryCopyThatTheNextOpenOffers) {
  makeWindow();
  window->show();
  window->open(file);
  // Leaves an unsaved change, without which there would be nothing to keep in a recovery copy.
  setCounter(activeProject(), 310);
  const QByteArray before = editortest::readFile(file);
  const QString copy = vantel::MainWindow::recoveryCopyPath(file);
  EXPECT_EQ(path("shared (recovery).vtp2"), copy);
  QSignalSpy ended(window, &vantel::MainWindow::endedWithoutPerson);
  // The window's method is called directly with the signal's number; no signal is sent to the test
  // process.
  window->endWithoutPerson(SIGTERM);
  EXPECT_EQ(1, ended.count());
  EXPECT_FALSE(window->isVisible()) << "the window closed without a box";
  EXPECT_EQ(before, editortest::readFile(file)) << "never over the project";
  ASSERT_TRUE(QFileInfo::exists(copy));
  EXPECT_FALSE(QFileInfo::exists(ProjectLock::lockFilePath(file))) << "the lock is released";

  {
    Project recovered;
    // The recovery copy is a complete project file and opens like any other.
    ASSERT_TRUE(recovered.createExistingProject(QFileInfo(copy)));
    EXPECT_EQ("310", counterOf(&recovered).toStdString());
  }
  // The first window is gone before the second is made, as when the editor is started again.
  delete window;
  makeWindow();
  BoxClicker clicker({"Open Recovery Copy"}, "shared_project_recovery_offer");
  window->open(file);
  ASSERT_EQ(1u, clicker.boxes().size());
  EXPECT_TRUE(clicker.boxes()[0].text.startsWith(QDir::toNativeSeparators(file) + " has a recovery copy"))
      << clicker.boxes()[0].text.toStdString();
  EXPECT_EQ((QStringList{"Cancel", "Discard Recovery Copy", "Open Recovery Copy"}),
            clicker.boxes()[0].buttons);
  // The content comes from the copy, but the project keeps the path of the original, so Save
  // writes to the original.
  ASSERT_EQ(QFileInfo(file).absoluteFilePath(), activeProject()->fileInfo().absoluteFilePath());
  EXPECT_EQ("310", counterOf(activeProject()).toStdString());
  EXPECT_TRUE(window->isWindowModified()) << "the recovered changes are not saved yet";
  ASSERT_TRUE(window->on_saveAction_triggered());
  EXPECT_EQ("310", counterInFile().toStdString());
  // The copy is removed only after its changes are in the project file, so they exist in at least
  // one place throughout.
  EXPECT_FALSE(QFileInfo::exists(copy)) << "saved, the copy has served";
}

// A folder that takes no recovery copy (here a folder in the copy's place): the user's documents
// keep the changes instead.
TEST_F(SharedProjectTest, AnEndWithoutAPersonKeepsTheChangesInTheDocumentsWhenTheFolderTakesNoCopy) {
  const MessagesFeed feed;
  const QByteArray home = qgetenv("HOME");
  // On Unix the documents folder is found through HOME, so this points it into the test's folder
  // and away from the user's own documents.
  qputenv("HOME", path("home").toLocal8Bit());
  makeWindow();
  window->open(file);
  setCounter(activeProject(), 330);
  // A folder now stands where the recovery copy would be written, so no file can be created under
  // that name.
  ASSERT_TRUE(QDir().mkpath(vantel::MainWindow::recoveryCopyPath(file)));
  window->endWithoutPerson(SIGTERM);
  // This has to be worked out before HOME is put back, or it would name the real documents folder.
  const QString kept = QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
                           .filePath("shared (recovery).vtp2");
  qputenv("HOME", home);
  Project recovered;
  ASSERT_TRUE(recovered.createExistingProject(QFileInfo(kept))) << kept.toStdString();
  EXPECT_EQ("330", counterOf(&recovered).toStdString());
  const QString said = "the unsaved changes are in " + QDir::toNativeSeparators(kept) + ".";
  EXPECT_TRUE(
      QTest::qWaitFor([&] { return tyk::qt::log::Log::singleton()->toPlainText().contains(said); }, 5000))
      << tyk::qt::log::Log::singleton()->toPlainText().toStdString();
}

// A signal while a box waits for an answer: the box is answered as its Escape answers it, and the
// editor ends after it, its changes in the recovery copy.
TEST_F(SharedProjectTest, AnEndWithoutAPersonAnswersTheBoxOnScreenFirst) {
  makeWindow();
  window->show();
  window->open(file);
  setCounter(activeProject(), 320);
  // Save then asks whether to write the file again.
  ASSERT_TRUE(QFile::remove(file));
  // The spy is set up first, because the signal may come while the save below is still returning.
  QSignalSpy ended(window, &vantel::MainWindow::endedWithoutPerson);
  QTimer poll;
  poll.setInterval(20);
  // The save blocks while its box is open, so the end is started from a timer that runs inside the
  // box's event loop.
  QObject::connect(&poll, &QTimer::timeout, [&] {
    if (qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      // Stopped first, so that a further tick cannot start the end a second time.
      poll.stop();
      window->endWithoutPerson(SIGHUP);
    }
  });
  poll.start();
  EXPECT_FALSE(window->on_saveAction_triggered()) << "the box was answered as its Escape answers it";
  // wait() sees only signals that come after it is called, so the count is looked at first for one
  // that has already arrived.
  EXPECT_TRUE(ended.count() == 1 || ended.wait(10000));
  EXPECT_FALSE(window->isVisible());
  EXPECT_FALSE(QFileInfo::exists(file)) << "nothing written where the file was";
  Project recovered;
  // The copy lies under the name derived from the project file, although that file itself no
  // longer exists.
  ASSERT_TRUE(recovered.createExistingProject(QFileInfo(vantel::MainWindow::recoveryCopyPath(file))));
  EXPECT_EQ("320", counterOf(&recovered).toStdString());
}

// ---------------------------------------------------------------------------------------------
// The file changed on disk

// The case: 350 saved by another editor; this editor's save of 310 asks.
struct ChangedCase {
  const char* name;
  // The answers in the order of the boxes; their number is also how many boxes the test waits for.
  QStringList clicks;
  // The counter expected in the project file once the boxes are answered.
  const char* inFile;
  // The counter expected in "elsewhere.vtp2", or empty if the row saves no copy there.
  const char* elsewhere;
};

void PrintTo(const ChangedCase& c, std::ostream* out) { *out << c.name; }

class ChangedBeforeSaveTest : public SharedProjectTest, public ::testing::WithParamInterface<ChangedCase> {};

TEST_P(ChangedBeforeSaveTest, AsksBeforeItOverwrites) {
  makeWindow();
  window->open(file);
  setCounter(activeProject(), 310);
  // Comes after this editor's own change, so two versions now compete: 310 unsaved in the window
  // and 350 in the file.
  saveElsewhere(350);
  answers.push_back({path("elsewhere.vtp2"), QString()});
  BoxClicker clicker(GetParam().clicks,
                     QStringLiteral("shared_project_changed_before_save_%1").arg(GetParam().name));
  window->on_saveAction_triggered();
  // The second box of the Cancel row is not part of the save and may come after it has returned,
  // so the boxes are awaited.
  ASSERT_TRUE(clicker.waitForBoxes(GetParam().clicks.size()));
  const BoxClicker::Box& box = clicker.boxes()[0];
  EXPECT_EQ(QDir::toNativeSeparators(file) +
                " was changed on disk since this editor opened or last saved it.",
            box.text);
  EXPECT_EQ((QStringList{"Cancel", "Overwrite", "Save Elsewhere..."}), box.buttons)
      << "no reload: it would lose the unsaved change";
  EXPECT_EQ(GetParam().inFile, counterInFile().toStdString());
  // Tests the first character: an empty string means that no copy is expected.
  if (*GetParam().elsewhere) {
    Project copy;
    ASSERT_TRUE(copy.createExistingProject(QFileInfo(path("elsewhere.vtp2"))));
    EXPECT_EQ(GetParam().elsewhere, counterOf(&copy).toStdString());
  }
}

INSTANTIATE_TEST_SUITE_P(Answers, ChangedBeforeSaveTest,
                         ::testing::Values(
                             // Cancelled: the file keeps 350 and, the change now seen, its reload is offered.
                             ChangedCase{"Cancel", {"Cancel", "Keep My Version"}, "350", ""},
                             ChangedCase{"Overwrite", {"Overwrite"}, "310", ""},
                             ChangedCase{"SaveElsewhere", {"Save Elsewhere..."}, "350", "310"}),
                         [](const ::testing::TestParamInfo<ChangedCase>& info) { return info.param.name; });

TEST_F(SharedProjectTest, WithNothingUnsavedTheSaveQuestionOffersAReload) {
  makeWindow();
  window->open(file);
  // A layout change only: savable, but nothing that a reload would lose.
  activeProject()->setLayoutModified(true);
  // The file now differs from what was opened, while this editor has no change of its own that a
  // reload would discard.
  saveElsewhere(350);
  BoxClicker clicker({"Reload"}, QString());
  // Reloading saves nothing, so the save reports false although the question was settled.
  EXPECT_FALSE(window->on_saveAction_triggered());
  ASSERT_EQ(1u, clicker.boxes().size());
  // Compared with the box for unsaved changes above, Reload is added to the same three buttons.
  EXPECT_EQ((QStringList{"Cancel", "Overwrite", "Reload", "Save Elsewhere..."}), clicker.boxes()[0].buttons);
  EXPECT_EQ("350", counterOf(activeProject()).toStdString());
  EXPECT_FALSE(activeProject()->isModified());
}

TEST_F(SharedProjectTest, AFileChangedWhileShownIsOfferedForReloading) {
  makeWindow();
  window->show();
  window->open(file);
  // Watches the project object directly, so a signal for the editor's own save would be caught
  // even if no box followed.
  QSignalSpy ownSave(activeProject(), &Project::fileChangedOnDisk);
  setCounter(activeProject(), 5);
  ASSERT_TRUE(window->on_saveAction_triggered());
  // A signal that must not come can only be waited for: the test allows it 1.5 seconds.
  EXPECT_FALSE(ownSave.wait(1500)) << "the editor's own save is no change on disk";

  // Holds a single answer. Once that is used, this clicker ignores the later boxes and leaves them
  // to the second one.
  BoxClicker clicker({"Reload"}, "shared_project_reload_offer");
  saveElsewhere(350);
  ASSERT_TRUE(clicker.waitForBoxes(1));
  const BoxClicker::Box& box = clicker.boxes()[0];
  EXPECT_EQ(QDir::toNativeSeparators(file) + " was changed on disk by another editor or program.", box.text);
  EXPECT_EQ("Reload it to see the changes?", box.informativeText);
  // The reload may finish after the click, and the active project is asked for again at each look.
  ASSERT_TRUE(QTest::qWaitFor([&] { return counterOf(activeProject()) == "350"; }, 5000));
  EXPECT_FALSE(window->isWindowModified());

  // Once more after the reload, and again after that change was set aside: each save elsewhere
  // replaces the file, which stays watched.
  BoxClicker again({"Keep As Shown", "Keep As Shown"}, QString());
  saveElsewhere(351);
  ASSERT_TRUE(again.waitForBoxes(1));
  saveElsewhere(352);
  ASSERT_TRUE(again.waitForBoxes(2)) << "the second change of the replaced file was not seen";
  // Both offers were declined, so the window still shows the reloaded 350 and neither 351 nor 352.
  EXPECT_EQ("350", counterOf(activeProject()).toStdString());
}

TEST_F(SharedProjectTest, UnsavedChangesAreKeptUnlessTheUserReloads) {
  makeWindow();
  window->show();
  window->open(file);
  setCounter(activeProject(), 310);
  // The first answer is for the reload offer, the second for the question that the later save
  // asks.
  BoxClicker clicker({"Keep My Version", "Cancel"}, QString());
  saveElsewhere(350);
  ASSERT_TRUE(clicker.waitForBoxes(1));
  EXPECT_EQ("Reload it and discard your unsaved changes, or keep your version? Saving your version asks "
            "before it overwrites the file.",
            clicker.boxes()[0].informativeText);
  // Keeping the own version leaves the unsaved 310 in the window, although the file holds 350.
  EXPECT_EQ("310", counterOf(activeProject()).toStdString());
  // The save still asks: the change on disk was only set aside.
  window->on_saveAction_triggered();
  ASSERT_TRUE(clicker.waitForBoxes(2));
  // The second question was cancelled, so the other editor's 350 is still in the file.
  EXPECT_EQ("350", counterInFile().toStdString());
}

} // namespace
} // namespace sharedprojecttest
