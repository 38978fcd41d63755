/*
 * Support for tests that drive the real main window without a person at the screen. File dialogs
 * are replaced by a script that records each question and hands out prepared answers, and a timer
 * answers the modal boxes that would otherwise block. The fixture clears the settings before and
 * after each test and deletes the window it made. runExample combines these: it opens a copy of an
 * example project, runs it to its end and returns the message lines with the machine's times and
 * paths replaced.
 */
#include "MainWindowFixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QToolButton>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTest>
#include <QMessageBox>
#include <QSettings>

#include "canvo/project/Manager.h"
#include "canvo/project/Project.h"
#include "canvo/project/Simulation.h"
#include "morlin/model/Project.h"
#include "morlin/sdf/model/Model.h"
#include "tessil/Log.h"
#include "tessil/XmlString.h"
#include "tyk/qt/log/Log.h"
#include "tyk/qt/log/View.h"
#include "tyk/qt/log/Window.h"
#include "tyk/qt/translation/Manager.h"
#include "vantel/AutoStart.h"
#include "vantel/MainWindow.h"
#include "vantel/toolbar/Bar.h"

namespace mainwindowtest {

// Answers are used up from the front, one per dialog. When none is left a default Answer is
// returned, so an unexpected dialog does not stop the test.
ScriptedFileDialogs::Answer ScriptedFileDialogs::next() {
  if (_answers->empty()) {
    return Answer();
  }
  const Answer answer = _answers->front();
  _answers->erase(_answers->begin());
  return answer;
}

QString ScriptedFileDialogs::openFileName(QWidget* parent, const QString& caption, const QString& folder,
                                          const QString& filter) {
  FileQuestion question;
  question.caption = caption;
  question.start = folder;
  // The single filter string becomes a list of one, so open and save questions are recorded in the
  // same field.
  question.filters = QStringList(filter);
  question.hadParent = parent != nullptr;
  // Recorded before an answer is taken, so the question is kept even when the script has run out.
  _questions->push_back(question);
  return next().name;
}

QString ScriptedFileDialogs::saveFileName(QWidget* parent, const QString& caption, const QString& proposed,
                                          const QStringList& filters, QString* selectedFilter,
                                          const QString& defaultSuffix) {
  FileQuestion question;
  question.caption = caption;
  question.start = proposed;
  question.filters = filters;
  // Read before the answer is applied, since *selectedFilter may be overwritten below. The pointer
  // may be null, which is recorded as an empty string.
  question.preselected = selectedFilter ? *selectedFilter : QString();
  question.defaultSuffix = defaultSuffix;
  question.hadParent = parent != nullptr;
  _questions->push_back(question);
  const Answer answer = next();
  // An answer without a filter leaves the caller's choice unchanged.
  if (selectedFilter && !answer.filter.isEmpty()) {
    *selectedFilter = answer.filter;
  }
  return answer.name;
}

// A modal dialog runs its own event loop while the calling code waits for it. The timer fires
// inside that loop, which is how a box can be answered although the test itself is blocked. The
// answerer must therefore exist before the code that opens the box is called.
ModalAnswerer::ModalAnswerer(int button, std::function<bool(QWidget*)> other)
    : _button(button), _other(std::move(other)) {
  _timer.setInterval(5);
  QObject::connect(&_timer, &QTimer::timeout, [this] {
    QWidget* const modal = QApplication::activeModalWidget();
    if (!modal) {
      return;
    }
    if (auto* const box = qobject_cast<QMessageBox*>(modal)) {
      const ShownBox shown{box->windowTitle(), box->text(), box->informativeText()};
      // A box waits for its condition at most 15 s, so that a test fails instead of hanging.
      if (!_waiting.isValid()) {
        // The clock starts when a box is first seen, not with the answerer, and is invalidated
        // once the box is answered, so the next box gets its full time.
        _waiting.start();
      }
      if (_ready && !_ready(shown) && _waiting.elapsed() < 15000) {
        return;
      }
      _waiting.invalidate();
      _boxes.push_back(shown);
      // button() gives null when the box does not offer the wanted button; the box is then
      // rejected so that it closes all the same.
      QAbstractButton* const button = box->button(static_cast<QMessageBox::StandardButton>(_button));
      if (button) {
        button->click();
      } else {
        box->reject();
      }
      return;
    }
    // Counted on each tick that finds such a widget. If the callback returns true it has dealt
    // with the widget; otherwise, or without a callback, the widget is closed here.
    ++_others;
    if (!_other || !_other(modal)) {
      if (auto* const dialog = qobject_cast<QDialog*>(modal)) {
        dialog->reject();
      } else {
        modal->close();
      }
    }
  });
  _timer.start();
}

ModalAnswerer::~ModalAnswerer() { _timer.stop(); }

MessagesFeed::MessagesFeed()
    : _id(tessil::Log::registerLineReceiver(
          [](tessil::Log::LogMessageVerbosity verbosity, const std::string& line,
             const tessil::Log::Pieces& pieces) {
            // Lines may arrive while there is no message log; they are then dropped.
            if (tyk::qt::log::Log* const log = tyk::qt::log::Log::singleton()) {
              log->postLog(line, verbosity, pieces);
            }
          },
          tessil::Log::VerbosityAlways)) {}

MessagesFeed::~MessagesFeed() { tessil::Log::unregisterReceiver(_id); }

EnglishChosen::EnglishChosen() {
  auto& languages = tyk::qt::translation::Manager::singleton();
  languages.addTranslatorSearchPath(QStringLiteral(EDITOR_INSTALL_DIR "/translations"));
  // The languages have to be loaded before English can be chosen by its name.
  _loaded = languages.load(QFileInfo(QStringLiteral(EDITOR_INSTALL_DIR "/translations/translations.xml")));
  languages.setLanguage(QStringLiteral("en"));
}

// A languages file that cannot be read leaves no language, and no translator, behind.
EnglishChosen::~EnglishChosen() { tyk::qt::translation::Manager::singleton().load(QFileInfo()); }

namespace {

// The settings the window reads and writes; the tests after these start without them again.
void clearSettings() {
  QSettings settings;
  for (const char* key :
       {"MainWindow", "loadDirectory", "importLoadDirectory", "Export", "forming", "fileHistory", "Log"}) {
    // Removing a key also removes everything stored below it, so a group name such as "MainWindow"
    // clears the whole group.
    settings.remove(QString::fromLatin1(key));
  }
}

} // namespace

void MainWindowFixture::SetUp() {
  // When the temporary folder could not be made, this fatal check ends the set-up and the test
  // body is not run.
  ASSERT_TRUE(_folder.isValid());
  if (!tyk::qt::log::Log::singleton()) {
    tyk::qt::log::Log::init(true);
  }
  clearSettings();
  _displayActions.reset(new editortest::DisplayActionsGuard);
}

void MainWindowFixture::TearDown() {
  if (window) {
    // Nothing left to save: the close must not ask.
    window->setWindowModified(false);
    // The window goes first, then the queued events are processed, and the settings are cleared
    // last, so that anything written on the way out is removed too.
    delete window;
    window = nullptr;
  }
  QApplication::processEvents();
  _displayActions.reset();
  clearSettings();
}

vantel::MainWindow* MainWindowFixture::makeWindow() {
  window = new vantel::MainWindow;
  // The scripted dialogs hold pointers to the fixture's own lists, so a test can add answers and
  // read the questions after the window was made.
  window->setFileDialogs(std::unique_ptr<vantel::FileDialogs>(new ScriptedFileDialogs(&answers, &questions)));
  return window;
}

MainWindowFixture::RobotControl MainWindowFixture::robotControl() const {
  RobotControl control;
  // Each step may be missing: no window, no bar, no such action or no widget for it. The control
  // is then returned as it was constructed.
  vantel::toolbar::Bar* const bar = window ? window->toolBar() : nullptr;
  QWidget* const widget = bar && bar->rovaloToolbar() ? bar->widgetForAction(bar->rovaloToolbar()) : nullptr;
  if (widget) {
    control.field = widget->findChild<QComboBox*>();
    control.button = widget->findChild<QToolButton*>(QStringLiteral("TYK GmbH Rovalo ConnectButton"));
  }
  return control;
}

QString MainWindowFixture::writeProject(const QString& name) {
  canvo::project::Project source;
  source.createPlainProject();
  source.addInitialDeviceInstance(util::XmlString(vantel::MainWindow::RovaloDeviceId));
  const auto model = source.morlinProject();
  model->addSDFModel(morlin::sdf::Model::create(model.get(), util::XmlString("Imported")));
  const QString file = path(name);
  EXPECT_TRUE(source.saveAs(QFileInfo(file)));
  return file;
}

// Returns the lines that opening and running the example added to the messages. leastMs is the
// shortest time the run may take, and shot names the screenshot.
QStringList MainWindowFixture::runExample(const QString& name, int leastMs, const QString& shot) {
  tyk::qt::log::Log::singleton()->setMaximumBlockCount(50000);
  const tessil::Log::ReceiverId routing = tessil::Log::registerLineReceiver(
      [](tessil::Log::LogMessageVerbosity verbosity, const std::string& text,
         const tessil::Log::Pieces& pieces) {
        tyk::qt::log::Log::singleton()->postLog(text, verbosity, pieces);
      },
      tessil::Log::VerbosityAlways);
  // Takes the receiver away on every return, including the early one when no project is active.
  struct Unregister {
    tessil::Log::ReceiverId id;
    ~Unregister() { tessil::Log::unregisterReceiver(id); }
  } unregister{routing};
  const QString file = path(name);
  // Works on a copy in the test's folder, so the example itself cannot be changed by the run.
  EXPECT_TRUE(QFile::copy(QStringLiteral(VANTEL_EXAMPLES_DIR "/") + name, file));
  makeWindow();
  window->show();
  tyk::qt::log::View* const messages = window->logWindow()->view();
  // Lines already in the view are remembered and later cut off by length, so only this example's
  // lines are returned.
  const QString before = messages->toPlainText();
  {
    // Limited to this block so that it answers boxes only while the file is opened. Each box that
    // appeared is then reported as a failure.
    ModalAnswerer boxes(QMessageBox::Ok);
    window->open(file);
    for (const ShownBox& box : boxes.boxes()) {
      ADD_FAILURE() << box.title.toStdString() << ": " << box.text.toStdString();
    }
  }
  canvo::project::Project* const project = canvo::project::Manager::singleton()->activeProject();
  if (!project) {
    ADD_FAILURE() << "no project";
    return {};
  }
  QElapsedTimer run;
  run.start();
  EXPECT_TRUE(vantel::autostartProject(project));
  // Waits first for edit mode to be left and then for it to return. The second wait alone could
  // succeed at once, before the run had begun.
  EXPECT_TRUE(QTest::qWaitFor([&] { return project->getMode() != canvo::project::Project::EditMode; }, 10000))
      << "a run";
  EXPECT_TRUE(QTest::qWaitFor([&] { return project->getMode() == canvo::project::Project::EditMode; }, 60000))
      << "the chart ends by itself";
  EXPECT_GE(run.elapsed(), leastMs);
  // The run's last refresh writes its cycle figures.
  const auto* const simulation = qobject_cast<canvo::project::Simulation*>(project->execution());
  EXPECT_TRUE(QTest::qWaitFor([&] { return !simulation || !simulation->isRefreshing(); }, 10000));
  QApplication::processEvents();
  EXPECT_FALSE(window->isWindowModified());
  EXPECT_FALSE(project->isContentModified());
  const QString shown = messages->toPlainText();
  EXPECT_TRUE(shown.startsWith(before));
  QStringList lines = shown.mid(before.size()).split('\n', Qt::SkipEmptyParts);
  lines.replaceInStrings(QRegularExpression(QStringLiteral(" in \\d+ msecs$")),
                         QStringLiteral(" in … msecs"));
  lines.replaceInStrings(file, QStringLiteral("%1"));
  // The times of the cycle figures are the machine's; so is a step late by chance.
  lines.replaceInStrings(
      QRegularExpression(QStringLiteral("\\d+ late, longest step [0-9.]+ ms, mean lateness [0-9.]+ ms$")),
      QStringLiteral("… late, longest step … ms, mean lateness … ms"));
  // They come from the editor's last refresh of the run, "Simulation terminated" from the run's
  // own thread, in either order: the figures go last.
  QStringList figures;
  // Walks backwards, so removing a line does not shift those still to be looked at, and prepend
  // restores their order. From A, F1, B, F2, with F for figures, F2 is taken first and then F1,
  // and the result is A, B, F1, F2.
  for (int i = lines.size() - 1; i >= 0; --i) {
    if (lines[i].startsWith(QStringLiteral("Note: Cycle figures of subprogram "))) {
      figures.prepend(lines.takeAt(i));
    }
  }
  lines << figures;
  // The Messages window as the user finds it after the run.
  window->resize(1100, 750);
  window->logWindow()->show();
  QApplication::processEvents();
  const QString artefacts = QStringLiteral(EDITOR_INSTALL_DIR "/test-artefacts/vantel2");
  QDir().mkpath(artefacts);
  EXPECT_TRUE(window->grab().save(QDir(artefacts).filePath(shot + QStringLiteral(".png"))));
  // If closing did ask, Cancel would keep the window open, and both checks below would fail
  // instead of the test hanging.
  ModalAnswerer answerer(QMessageBox::Cancel);
  EXPECT_TRUE(window->close());
  EXPECT_TRUE(answerer.boxes().empty()) << "closing asks nothing";
  return lines;
}

} // namespace mainwindowtest
