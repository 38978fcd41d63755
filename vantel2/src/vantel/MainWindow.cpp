/*
 * Turns the shared editor actions into project commands and keeps title, layout and error box in
 * step with the active project. New, open and example commands ask maybeSave before the old
 * project goes, then bring the new one in through replaceProgramView. Saving over the project's
 * own file passes through mayWriteOwnFile, which settles read-only, missing and changed files. Log
 * lines may come from any thread and travel as posted events to showErrorBox. The recovery members
 * link a project to the copy it was read from, and _endingWithoutPerson silences questions while a
 * signal ends the program.
 */
#include "vantel/MainWindow.h"

#include <algorithm>
#include <exception>
#include <memory>

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDialog>
#include <QDir>
#include <QDockWidget>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImageWriter>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTextCursor>
#include <QTimer>
#include <QUrl>

#include "canvo/Actions.h"
#include "canvo/HelpSystem.h"
#include "canvo/device/DeviceTypeRegistry.h"
#include "canvo/gui/option/Dialog.h"
#include "canvo/project/Device.h"
#include "canvo/project/Manager.h"
#include "canvo/project/Project.h"
#include "canvo/project/ProjectLock.h"
#include "canvo/project/View.h"
#include "canvo/project/import/DeviceMappingDialog.h"
#include "canvo/project/import/SdfDialog.h"
#include "canvo/sdf/model/Model.h"
#include "morlin/device/model/DeviceInstance.h"
#include "morlin/device/model/DeviceType.h"
#include "morlin/device/model/DeviceTypeRegistry.h"
#include "tyk/qt/FileHistory.h"
#include "tyk/qt/log/Log.h"
#include "tyk/qt/log/View.h"
#include "tyk/qt/log/Window.h"
#include "tyk/qt/translation/Manager.h"
#include "vantel/AboutScreen.h"
#include "vantel/ExampleNames.h"
#include "vantel/FileDialogs.h"
#include "vantel/ProtectDialog.h"
#include "vantel/TaskView.h"
#include "vantel/uploader/Options.h"
#include "vantel/menu/Bar.h"
#include "vantel/menu/File.h"
#include "vantel/toolbar/Bar.h"

namespace vantel {

namespace {

using canvo::project::Manager;
using canvo::project::Project;
using canvo::project::View;
using MessageEvent = tyk::qt::log::Log::MessageReceivedEvent;

const QString Registered = QStringLiteral("\u00ae");
const QString CompressedSuffix = QStringLiteral("vtpx");
const QString PlainSuffix = QStringLiteral("vtp2");
// Later error lines wait at most this long before the open box shows their count.
const int FurtherErrorsDelayMs = 100;

// The actions object has to exist before the first call, which the window's constructor makes,
// because the pointer is dereferenced at once.
canvo::Actions& editorActions() { return *canvo::Actions::singleton(); }

using canvo::project::ProjectLock;

// Who holds a project's lock, as a box and the Messages window name it.
QString holderText(const ProjectLock::Holder& holder) {
  if (!holder.known) {
    return QCoreApplication::translate("vantel::MainWindow", "an editor that could not be identified");
  }
  // The number goes in first and the two names together in one call, so a "%3" inside a program
  // name is not taken for a place marker.
  const QString who = QCoreApplication::translate("vantel::MainWindow", "process %1 (%2) on host %3")
                          .arg(holder.pid)
                          .arg(holder.program, holder.host);
  if (!holder.since.isValid()) {
    return who;
  }
  return QCoreApplication::translate("vantel::MainWindow", "%1, since %2")
      .arg(who, QLocale().toString(holder.since, QLocale::ShortFormat));
}

// A stored filter index that points outside the list selects the first filter.
QString storedFilter(const QStringList& filters, const QString& key) {
  // With three filters, a stored 1 gives the second, while 5, -1 or a text that is no number gives
  // the first. The index counts within one particular list, so each list needs its own settings
  // key.
  bool ok = false;
  const int index = QSettings().value(key, 0).toInt(&ok);
  return filters.value(ok && index >= 0 && index < filters.size() ? index : 0);
}

} // namespace

const char* const MainWindow::RovaloDeviceId = "TYK GmbH Rovalo";

MainWindow::MainWindow() : _fileDialogs(new FileDialogs) {
  _taskView = new TaskView(this);
  _toolBar = new toolbar::Bar(this);
  setObjectName(QStringLiteral("MainWindow"));
  statusBar();

  updateWindowTitle();

  _menuBar = new menu::Bar(this);
  setMenuWidget(_menuBar);
  addToolBar(_toolBar);
  setDockOptions(QMainWindow::AnimatedDocks | QMainWindow::AllowTabbedDocks | QMainWindow::VerticalTabs);

  canvo::Actions& actions = editorActions();
  _logWindow = new tyk::qt::log::Window(&actions.messagesWindowAction, this);
  _logWindow->setAllowedAreas(Qt::AllDockWidgetAreas);
  addDockWidget(Qt::BottomDockWidgetArea, _logWindow);
  _logWindow->hide();
  // The context menu's Help opens the window's own page; the help action is shared, so its topic
  // is set each time the menu opens.
  _logWindow->view()->setHelpLookup([]() -> QAction* {
    canvo::HelpSystem* const help = canvo::HelpSystem::singleton();
    return help ? help->helpAction(QStringLiteral("messages")) : nullptr;
  });

  addAction(&actions.disableMagnifierAction);
  // No menu holds "Dynamic Help": its F1 reaches the diagram through the window.
  addAction(&actions.dynamicHelpAction);

  _furtherErrorsTimer = new QTimer(this);
  _furtherErrorsTimer->setSingleShot(true);
  _furtherErrorsTimer->setInterval(FurtherErrorsDelayMs);
  connect(_furtherErrorsTimer, &QTimer::timeout, this, &MainWindow::updateFurtherErrors);

  // The lambda drops the checked flag that triggered carries and passes true instead; connected
  // directly, that flag would arrive as `restore`.
  connect(&actions.newProjectAction, &QAction::triggered, this,
          [this] { on_newProjectAction_triggered(true); });
  connect(&actions.quitAction, &QAction::triggered, this, &MainWindow::on_quitAction_triggered);
  connect(&actions.openAction, &QAction::triggered, this, &MainWindow::on_openAction_triggered);
  connect(&actions.saveAction, &QAction::triggered, this, &MainWindow::on_saveAction_triggered);
  connect(&actions.saveAsAction, &QAction::triggered, this, &MainWindow::on_saveAsAction_triggered);
  connect(&actions.importSdfAction, &QAction::triggered, this, &MainWindow::on_importSdfAction_triggered);
  connect(&actions.exportProgramAction, &QAction::triggered, this,
          &MainWindow::on_exportProgramAction_triggered);
  connect(&actions.exportProjectAction, &QAction::triggered, this,
          &MainWindow::on_exportProjectAction_triggered);
  connect(&actions.copyGlobalAction, &QAction::triggered, this, &MainWindow::on_copyGlobalAction_triggered);
  connect(&actions.selectAllGlobalAction, &QAction::triggered, this,
          &MainWindow::on_selectAllGlobalAction_triggered);
  connect(&actions.clearSelectionGlobalAction, &QAction::triggered, this,
          &MainWindow::on_clearSelectionGlobalAction_triggered);
  connect(&actions.optionsAction, &QAction::triggered, this, &MainWindow::on_options_triggered);
  connect(&actions.showAboutDialogAction, &QAction::triggered, this,
          &MainWindow::on_showAboutDialog_triggered);
  connect(&actions.onTheWebAction, &QAction::triggered, this, &MainWindow::on_onTheWeb_triggered);
  connect(&actions.simraOnTheWebAction, &QAction::triggered, this, &MainWindow::on_simraOnTheWeb_triggered);
  connect(&actions.newSdfAction, &QAction::triggered, this, &MainWindow::on_newSdf_triggered);
  connect(&actions.zoomInAction, &QAction::triggered, this, &MainWindow::on_zoomIn_triggered);
  connect(&actions.zoomOutAction, &QAction::triggered, this, &MainWindow::on_zoomOut_triggered);
  connect(&actions.fitAction, &QAction::triggered, this, &MainWindow::on_fit_triggered);
  connect(&actions.magnifierAction, &QAction::toggled, this, &MainWindow::on_magnifier_toggled);
  connect(&actions.protectAction, &QAction::triggered, this, &MainWindow::on_protect_triggered);
  connect(&tyk::qt::FileHistory::singleton(), &tyk::qt::FileHistory::triggered, this,
          &MainWindow::on_recentFilesTriggered);
  connect(_menuBar->fileMenu(), &menu::File::exampleChosen, this, &MainWindow::openExample);
  Manager* const manager = Manager::singleton();
  connect(manager, &Manager::activeProjectChanged, this, &MainWindow::on_activeProjectChanged);
  connect(manager, &Manager::projectDisplayNameChanged, this, &MainWindow::on_projectDisplayNameChanged);
  connect(manager, &Manager::projectWasModified, this, &MainWindow::on_project_wasModified);

  // Restoring a layout places only tool bars and docks the window already has, so this comes after
  // both were added. The first size also asks the tool bar for its width.
  readSettings();

  // The receiver is registered at the warning level, yet logMessageReceiver passes on only error
  // and severe lines, so a warning opens no box.
  _logReceiver = tessil::Log::registerLineReceiver(
      [this](tessil::Log::LogMessageVerbosity verbosity, const std::string& text,
             const tessil::Log::Pieces& pieces) { logMessageReceiver(verbosity, text, pieces); },
      tessil::Log::VerbosityWarning);
  _logReceiverRegistered = true;

  // The window starts with a new project. It is made after the connections and the log receiver,
  // so the title follows it and error lines written meanwhile are posted to this window. The
  // layout has just been read from the settings and need not be put back, hence false.
  on_newProjectAction_triggered(false);

  if (canvo::HelpSystem* help = canvo::HelpSystem::singleton()) {
    help->setMainWindow(this);
  }
  setCentralWidget(_taskView);
}

MainWindow::~MainWindow() {
  // Lines written during the shut-down that follows must not reach this window; unregistering
  // waits for a line being handed over right now.
  if (_logReceiverRegistered) {
    tessil::Log::unregisterReceiver(_logReceiver);
  }
  // The window can go while showErrorBox still waits inside the box. Deleting the box ends that
  // wait, and showErrorBox then sees that the window is gone and touches no member.
  if (_errorBox) {
    delete _errorBox.data();
  }
  // The tool bar follows the active project: it goes before the task view takes the projects
  // down, which would make it rebuild itself inside a window being taken apart.
  delete _toolBar;
  _toolBar = nullptr;
}

QString MainWindow::applicationName() {
  const QString forming =
      QSettings().value(QStringLiteral("forming"), QStringLiteral("RovaloView")).toString();
  // A missing setting counts as the first product name, and any other value selects the second.
  // The numbers below are literals, not the constants of CommandLine.h, so a new version has to be
  // entered in both places.
  const QString product = forming == QLatin1String("RovaloView")
                              ? QStringLiteral("ROVALO \u00ae View %1.%2.%3")
                              : QStringLiteral("Canvo \u00ae %1.%2.%3");
  return product.arg(4).arg(4).arg(2);
}

QString MainWindow::loadFilter() {
  // Both endings share one filter, so the dialog lists either kind at once. The patterns stand
  // outside the translated text, where a translation cannot alter them.
  return tr("Rovalo %1 View Projects").arg(Registered) + " (*.vtpx *.vtp2)";
}

QStringList MainWindow::saveFilters() {
  // The compressed kind has to stay first: on_saveAsAction_triggered preselects the first filter.
  return QStringList() << tr("Compressed Rovalo %1 View Projects (*.%2)").arg(Registered, CompressedSuffix)
                       << tr("Uncompressed Rovalo %1 View Projects (*.%2)").arg(Registered, PlainSuffix);
}

QStringList MainWindow::projectExportFilters() {
  return QStringList() << tr("PDF document (*.pdf)") << tr("PostScript document (*.ps)");
}

QStringList MainWindow::programExportFilters() {
  // Each format leaves a space behind it and chop takes the last one: png and bmp give "Image
  // (*.png *.bmp)". The image filter is put behind the two document filters, which therefore keep
  // the indexes 0 and 1.
  QString images = tr("Image") + " (";
  for (const QByteArray& format : QImageWriter::supportedImageFormats()) {
    images += "*." + QString::fromLatin1(format) + " ";
  }
  images.chop(1);
  images += ")";
  return projectExportFilters() << images;
}

QString MainWindow::productPage(const QString& language) {
  return language == QLatin1String("de") ? QStringLiteral("https://www.rovalo.invalid/de/programmierung/")
                                         : QStringLiteral("https://www.rovalo.invalid/en/programming/");
}

QString MainWindow::simulatorPage(const QString& language) {
  return language == QLatin1String("de") ? QStringLiteral("https://www.rovalo.invalid/de/simra-pro/")
                                         : QStringLiteral("https://www.rovalo.invalid/en/simra-pro/");
}

canvo::project::View* MainWindow::programView() const {
  // The cast gives null when there is no view, so the view and export commands test the result
  // before they use it.
  return qobject_cast<View*>(_taskView->programView());
}

void MainWindow::setFileDialogs(std::unique_ptr<FileDialogs> dialogs) {
  // A null argument brings the built-in dialogs back, so the file commands can use _fileDialogs
  // without a test.
  _fileDialogs = dialogs ? std::move(dialogs) : std::unique_ptr<FileDialogs>(new FileDialogs);
}

void MainWindow::setComponentEnabled(bool enabled) {
  _toolBar->setEnabled(enabled);
  _taskView->setComponentEnabled(enabled);
  _menuBar->setEnabled(enabled);
}

// ---------------------------------------------------------------------------------------------
// Title and settings

void MainWindow::updateWindowTitle() {
  canvo::Actions& actions = editorActions();
  // The modified flag set here is more than a mark in the title: maybeSave and endWithoutPerson
  // read it to decide whether there are changes to keep. Every path that changes the project's
  // content therefore has to end in this method, which the three manager signals see to.
  Project* const project = Manager::singleton()->activeProject();
  if (!project) {
    setWindowTitle(applicationName());
    setWindowModified(false);
    actions.saveAction.setEnabled(false);
    actions.saveAsAction.setEnabled(false);
    return;
  }
  // Tested before read-only, so a project that is both is shown as deleted or moved. The "[*]" in
  // the titles is where Qt puts its mark for a modified window.
  if (project->isGoneFromDisk()) {
    setWindowTitle(tr("%1 (deleted or moved)[*] - %2").arg(project->displayName(), applicationName()));
  } else {
    setWindowTitle(project->isReadOnly()
                       ? tr("%1 (read-only)[*] - %2").arg(project->displayName(), applicationName())
                       : tr("%1[*] - %2").arg(project->displayName(), applicationName()));
  }
  // A layout change alone (the current tab, a dialog's place) may be saved but is no change of
  // the project: the title does not mark it and closing does not ask about it.
  setWindowModified(project->isContentModified());
  actions.saveAction.setEnabled(project->isSavable());
  actions.saveAsAction.setEnabled(true);
}

void MainWindow::on_activeProjectChanged() { updateWindowTitle(); }
void MainWindow::on_projectDisplayNameChanged() { updateWindowTitle(); }
void MainWindow::on_project_wasModified() { updateWindowTitle(); }

void MainWindow::readSettings() {
  QSettings settings;
  settings.beginGroup(QStringLiteral("MainWindow"));
  const QSize stored = settings.value(QStringLiteral("size")).toSize();
  // A missing entry gives an invalid size, so the first start takes the other branch and the
  // stored position is not looked at.
  if (stored.isValid() && !stored.isEmpty()) {
    resize(stored);
    move(settings.value(QStringLiteral("pos"), QPoint(200, 200)).toPoint());
  } else {
    resize(firstSize());
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
      const QRect area = screen->availableGeometry();
      // For a free area of 1920 by 1040 at the origin and a window of 1200 by 800, the centre
      // (959, 519) less (600, 400) puts the corner at (359, 119).
      move(area.center() - QPoint(width() / 2, height() / 2));
    }
  }
  // A stored layout that cannot be read leaves the default layout.
  restoreState(settings.value(QStringLiteral("state")).toByteArray(), 0);
  settings.endGroup();
}

QSize MainWindow::firstSize() const {
  QSize size(1200, 800);
  // The tool bar holds the robot's address field and connect button at its end.
  size.setWidth(std::max(size.width(), _toolBar->sizeHint().width() + 40));
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    // The screen has the last word over the tool bar. With a tool bar hint of 1300 the width
    // becomes 1340, but a free area of 1366 by 768 allows 1229 by 691, and both sides are cut to
    // that.
    const QSize most = screen->availableGeometry().size() * 0.9;
    size = size.boundedTo(most);
  }
  return size;
}

void MainWindow::writeSettings() {
  QSettings settings;
  settings.beginGroup(QStringLiteral("MainWindow"));
  settings.setValue(QStringLiteral("size"), size());
  settings.setValue(QStringLiteral("pos"), pos());
  // The 0 is a layout version and has to equal the one given to restoreState in readSettings; with
  // different numbers Qt refuses the stored layout.
  settings.setValue(QStringLiteral("state"), saveState(0));
  settings.endGroup();
}

// ---------------------------------------------------------------------------------------------
// Projects

bool MainWindow::addRovaloDevice(Project* project, const util::XmlString& xmlId) {
  const auto type = morlin::device::model::DeviceTypeRegistry::singleton()->getByXmlId(xmlId);
  if (!type) {
    QMessageBox::critical(this, tr("Error"), tr("Could not find Rovalo device."));
    return false;
  }
  boost::shared_ptr<morlin::device::model::DeviceInstance> instance;
  // An exception is turned into a warning line and leaves the instance null, so a throw and a null
  // result end in the same box. Nothing has been added to the project by then.
  try {
    const QString name = canvo::device::DeviceTypeRegistry::singleton()->getName(type->getId());
    instance = createRovaloInstance(type, project, util::XmlString(name.toStdString()));
  } catch (const std::exception& error) {
    tessil::Log::singleton() << tessil::Log::Warning << error.what() << '\n';
  }
  if (!instance) {
    QMessageBox::critical(this, tr("Error"), tr("Could not load Rovalo device."));
    return false;
  }
  project->addDevice(canvo::project::Device::create(instance, project));
  return true;
}

boost::shared_ptr<morlin::device::model::DeviceInstance>
MainWindow::createRovaloInstance(const boost::shared_ptr<morlin::device::model::DeviceType>& type,
                                 Project* project, const util::XmlString& name) {
  return type->createDeviceInstance(project->morlinProject().get(), name);
}

// Puts a view of the given project in place of the current one. Both callers end the running
// programs first, because deleting the old view takes its project down. Pointers to the former
// project must not be used after this call.
View* MainWindow::replaceProgramView(Project* project) {
  auto* const view = new View(project);
  // The previous view takes its project and its block dialogs with it, and the status bar the
  // figures of its last run.
  delete _taskView->programView();
  statusBar()->clearMessage();
  _taskView->setProgramView(view);
  return view;
}

void MainWindow::on_newProjectAction_triggered(bool restore) {
  // Ask before anything ends: a cancelled New leaves the running programs alone.
  if (Manager::singleton()->activeProject() && !maybeSave()) {
    return;
  }
  Manager::singleton()->terminateExecutions();
  // Taken before the views are swapped and put back at the end, so that what the swap does to
  // docks and tool bars does not last.
  const QByteArray layout = saveState();
  Project* const project = Manager::singleton()->createNewProject();
  addRovaloDevice(project, util::XmlString(RovaloDeviceId));
  View* const view = replaceProgramView(project);
  const auto models = project->sdfModels();
  if (!models.isEmpty()) {
    view->on_raiseView(models.first()->subprogram(), true);
  }
  // Raising the first tab above is not a layout change made by the user, so the flag is cleared
  // before the title and the save action are brought up to date.
  project->setLayoutModified(false);
  if (restore) {
    // Lets pending layout work for the new view run first; done after restoreState, it could move
    // the docks again.
    QApplication::processEvents();
    restoreState(layout);
  }
  updateWindowTitle();
}

void MainWindow::on_quitAction_triggered() { close(); }

void MainWindow::on_openAction_triggered() {
  const QString path = _fileDialogs->openFileName(this, tr("Open Project"), projectFolder(), loadFilter());
  // The question about unsaved changes comes after the file was chosen, so cancelling the file
  // dialog asks nothing. The order also means that a saved answer is followed at once by the
  // opening.
  if (!path.isEmpty() && maybeSave()) {
    open(path);
  }
}

void MainWindow::on_recentFilesTriggered(const QString& path) {
  if (!Manager::singleton()->activeProject() || maybeSave()) {
    open(path);
  }
}

// Asking allows the questions about a lock held elsewhere and about a recovery copy; reload() goes
// past this method to leave them out.
void MainWindow::open(const QString& path) { openFile(path, Opening::Asking); }

// Loads a project file and makes it the active one. Every way to give up, from an empty path to a
// failed load, returns before replaceProgramView, so the old view stays in place until a new
// project is ready. The caller settles unsaved changes beforehand, as nothing here asks about
// them.
void MainWindow::openFile(const QString& path, Opening opening) {
  QElapsedTimer stopwatch;
  stopwatch.start();
  if (path.isEmpty()) {
    return;
  }
  const QFileInfo file(path);
  if (!file.exists()) {
    QMessageBox::information(this, QCoreApplication::applicationName(),
                             tr("The file %1 could not be found. Please check whether the filename is "
                                "correct and try again.")
                                 .arg(path));
    return;
  }
  // A reload keeps what the user chose when the project was opened.
  const Project* const previous = Manager::singleton()->activeProject();
  const bool wasReadOnly = opening == Opening::Reloading && previous && previous->isReadOnly();
  bool readOnly = wasReadOnly;
  ProjectLock::Attempt lock;
  // A project reloaded read-only asks for no lock, since it will not be saved over. In that case
  // `lock` keeps its default state, and the notes at the end have to allow for that.
  if (!wasReadOnly) {
    lock = ProjectLock::acquire(file.absoluteFilePath());
    // On a reload a lock held elsewhere raises no question and leaves the project writable,
    // because the user settled this when opening it.
    if (lock.outcome == ProjectLock::HeldElsewhere && opening == Opening::Asking) {
      const int answer = askProjectInUse(path, holderText(lock.holder));
      // Anything but the two opening answers, Escape included, gives up before the current project
      // is touched.
      if (answer != QMessageBox::Open && answer != QMessageBox::Ignore) {
        return;
      }
      readOnly = answer == QMessageBox::Open;
    }
  }
  // Unsaved changes of an editor that was ended by a signal.
  const QString recovery = recoveryCopyPath(file.absoluteFilePath());
  bool recovering = false;
  // A reload or a read-only opening passes the recovery copy by and leaves it on disk. Cancelling
  // the question keeps it as well, so it is offered again next time; only Discard removes it.
  if (opening == Opening::Asking && !readOnly && QFileInfo(recovery).isFile()) {
    const int answer = askRecoveryCopy(path, recovery);
    if (answer == QMessageBox::Open) {
      recovering = true;
    } else if (answer == QMessageBox::Discard) {
      QFile::remove(recovery);
    } else {
      return;
    }
  }
  Project::TabMap tabs;
  int currentTab = -1;
  // The copy is read in place of the project file when recovering, but messages, history and the
  // stored folder below keep using `file`, the one the user chose.
  Project* const project = Manager::singleton()->createProjectFromFile(
      recovering ? QFileInfo(recovery) : file, &tabs, &currentTab);
  if (!project) {
    QMessageBox::warning(
        this, applicationName(),
        tr("The file %1 failed to load. Please see the message window for details.").arg(path));
    return;
  }
  if (recovering) {
    // The project was read from the copy, but its name and later saves have to belong to the
    // chosen file, which is also the one the lock was taken for.
    project->adoptFile(file);
  }
  // Both members are set on every successful load, so an ordinary opening forgets an earlier
  // recovery. Until a save succeeds the copy stays on disk and still holds the changes.
  _recoveredFrom = recovering ? recovery : QString();
  _recoveredProject = recovering ? project : nullptr;
  project->setFileLock(lock.lock);
  project->setReadOnly(readOnly);
  connect(project, &Project::fileChangedOnDisk, this, &MainWindow::on_fileChangedOnDisk);
  connect(project, &Project::fileGoneFromDisk, this, [this](Project* gone) {
    // Only the project on screen is reported; the signal's own argument is compared, so a late
    // signal of another one is passed over.
    if (gone == Manager::singleton()->activeProject()) {
      note(tr("%1 was deleted or moved away while it was open: Save writes it again or elsewhere.")
               .arg(QDir::toNativeSeparators(gone->fileInfo().absoluteFilePath())));
    }
  });
  // Placed after the load, so a file that cannot be read leaves the running programs alone.
  Manager::singleton()->terminateExecutions();
  const QByteArray layout = saveState();
  View* const view = replaceProgramView(project);
  for (auto tab = tabs.cbegin(); tab != tabs.cend(); ++tab) {
    view->on_raiseView(tab.value(), true);
  }
  // Chosen after all tabs were raised, as raising a tab also changes the current one. The starting
  // value -1, or an index beyond the tabs that exist now, leaves the last raised tab in front.
  if (currentTab >= 0 && currentTab < view->count()) {
    view->setCurrentIndex(currentTab);
  }
  // This folder is also where import and export start as long as they have no folder of their own
  // in the settings.
  QSettings().setValue(QStringLiteral("loadDirectory"), file.absolutePath());
  tyk::qt::FileHistory::singleton().add(QFileInfo(file.absoluteFilePath()));
  QApplication::processEvents();
  restoreState(layout);
  project->setLayoutModified(false);
  updateWindowTitle();
  if (tyk::qt::log::Log* log = tyk::qt::log::Log::singleton()) {
    log->log(tr("Opened %1 in %2 msecs").arg(path).arg(stopwatch.elapsed()));
  }
  const QString shown = QDir::toNativeSeparators(file.absoluteFilePath());
  // The notes come last: replaceProgramView clears the status bar, and restoreState could hide the
  // Messages window that note() opens.
  if (lock.outcome == ProjectLock::TookOverStale) {
    note(tr("%1 was marked as open by %2, which no longer runs: this editor has taken it over.")
             .arg(shown, holderText(lock.holder)));
  } else if (lock.outcome == ProjectLock::Failed && !wasReadOnly) {
    note(tr("%1 could not be marked as open (%2): another editor that opens it is not warned.")
             .arg(shown, lock.error));
  }
}

// Answers Open for read-only, Ignore for opening anyway and Cancel for giving up. The buttons only
// carry new labels, so callers go by the standard codes. Read-only is the default, the choice that
// cannot overwrite the other editor's work.
int MainWindow::askProjectInUse(const QString& path, const QString& holder) {
  QMessageBox box(QMessageBox::Warning, applicationName(),
                  tr("%1 is open in another editor: %2.").arg(QDir::toNativeSeparators(path), holder),
                  QMessageBox::Open | QMessageBox::Ignore | QMessageBox::Cancel, this);
  box.setInformativeText(tr("Open it read-only (it is then not saved over; Save As saves a copy), open it "
                            "anyway (each editor's save may then overwrite the other's changes), or "
                            "cancel?"));
  box.button(QMessageBox::Open)->setText(tr("Open &Read-Only"));
  box.button(QMessageBox::Ignore)->setText(tr("Open &Anyway"));
  box.setDefaultButton(QMessageBox::Open);
  box.setEscapeButton(QMessageBox::Cancel);
  return box.exec();
}

// Answers Open to use the copy, Discard to delete it and Cancel to open nothing. This method only
// asks; openFile does the deleting.
int MainWindow::askRecoveryCopy(const QString& path, const QString& copy) {
  QMessageBox box(QMessageBox::Question, applicationName(),
                  tr("%1 has a recovery copy with changes that were not saved when an editor was ended "
                     "on %2.")
                      .arg(QDir::toNativeSeparators(path),
                           QLocale().toString(QFileInfo(copy).lastModified(), QLocale::ShortFormat)),
                  QMessageBox::Open | QMessageBox::Discard | QMessageBox::Cancel, this);
  box.setInformativeText(tr("Open the recovery copy (its changes are then shown unsaved; Save writes them "
                            "to the project), or discard it and open the project as it was last saved?"));
  box.button(QMessageBox::Open)->setText(tr("Open &Recovery Copy"));
  box.button(QMessageBox::Discard)->setText(tr("&Discard Recovery Copy"));
  box.setDefaultButton(QMessageBox::Open);
  box.setEscapeButton(QMessageBox::Cancel);
  return box.exec();
}

void MainWindow::dropRecoveryCopy(Project* saved) {
  // Comparing the project keeps the save of some other one from deleting a copy that still holds
  // unsaved work. Both callers come here only after the file was written.
  if (!_recoveredFrom.isEmpty() && saved && saved == _recoveredProject) {
    QFile::remove(_recoveredFrom);
    _recoveredFrom.clear();
    _recoveredProject = nullptr;
  }
}

QString MainWindow::recoveryCopyPath(const QString& projectPath) {
  // "line.vtp2" gives "line (recovery).vtp2" and "a.b.vtpx" gives "a.b (recovery).vtpx", both
  // beside the project; a name without a suffix gets "vtpx". openFile and endWithoutPerson both
  // use this method, so a copy is looked for where it was written.
  const QFileInfo file(projectPath);
  // The same name in every language: the next start may speak another.
  return file.dir().filePath(
      QStringLiteral("%1 (recovery).%2")
          .arg(file.completeBaseName(), file.suffix().isEmpty() ? CompressedSuffix : file.suffix()));
}

// Ends the program on a signal without asking anything. The first call stores unsaved changes in a
// recovery copy; then each call closes one modal window and comes back through a timer until none
// is left, and at last the window itself is closed.
void MainWindow::endWithoutPerson(int signal) {
  Project* const project = Manager::singleton()->activeProject();
  if (!_endingWithoutPerson) {
    // Set before anything is written: from here on maybeSave lets the window close and
    // showErrorBox stays silent, even if writing the copy logs an error. It also keeps the
    // repeated calls from writing the copy again.
    _endingWithoutPerson = true;
    QString line = tr("Ending on signal %1.").arg(signal);
    if (project && isWindowModified()) {
      // A project that has no file yet gets its copy in the folder where Save As would start,
      // under the name it is shown with.
      const QString named = project->fileInfo().fileName().isEmpty()
                                ? QDir(projectFolder()).filePath(project->displayName())
                                : project->fileInfo().absoluteFilePath();
      QString copy = recoveryCopyPath(named);
      bool written = project->saveCopy(QFileInfo(copy));
      const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
      if (!written && !documents.isEmpty() && QDir().mkpath(documents)) {
        // A folder that cannot be written: the user's documents keep the changes instead.
        const QString elsewhere = QDir(documents).filePath(QFileInfo(copy).fileName());
        // When the first try already went to the documents folder, the same path is not tried
        // twice. A failed second try leaves `copy` on the first path, which the message then
        // names.
        if (elsewhere != copy && project->saveCopy(QFileInfo(elsewhere))) {
          written = true;
          copy = elsewhere;
        }
      }
      line = written ? tr("Ending on signal %1: the unsaved changes are in %2.")
                           .arg(signal)
                           .arg(QDir::toNativeSeparators(copy))
                     : tr("Ending on signal %1: the unsaved changes could not be written to %2.")
                           .arg(signal)
                           .arg(QDir::toNativeSeparators(copy));
    }
    tessil::Log::singleton() << tessil::Log::Warning << line.toStdString() << '\n';
  }
  // A box or dialog on screen is closed as its Escape closes it; its own event loop ends before
  // the window closes.
  if (QWidget* modal = QApplication::activeModalWidget()) {
    if (auto* dialog = qobject_cast<QDialog*>(modal)) {
      dialog->reject();
    } else {
      modal->close();
    }
    // The dialog's own event loop can end only after this method has returned, so the next step is
    // left to a timer instead of a loop. The counter stops a window that keeps coming back: 99
    // calls are put off, and the hundredth goes on to close().
    if (++_endingAttempts < 100) {
      QTimer::singleShot(0, this, [this, signal] { endWithoutPerson(signal); });
      return;
    }
  }
  // closeEvent asks maybeSave, which agrees at once because of the flag set above.
  if (close()) {
    // The close may have let the project go, so it is compared with the active one before it is
    // used. Its lock is given up here, as the signal may end the program before the project is
    // destroyed.
    if (project && Manager::singleton()->activeProject() == project) {
      project->setFileLock(nullptr);
    }
    emit endedWithoutPerson();
  }
}

// Answers Save to write the file where it was, Apply to go through Save As and Cancel to write
// nothing; mayWriteOwnFile carries the answer out.
int MainWindow::askGoneFromDisk(Project* project) {
  QMessageBox box(QMessageBox::Warning, applicationName(),
                  tr("%1 was deleted or moved away since this editor opened or last saved it.")
                      .arg(QDir::toNativeSeparators(project->fileInfo().absoluteFilePath())),
                  QMessageBox::Save | QMessageBox::Apply | QMessageBox::Cancel, this);
  box.setInformativeText(tr("Write it again where it was, save it elsewhere, or cancel?"));
  box.button(QMessageBox::Save)->setText(tr("&Write Again"));
  box.button(QMessageBox::Apply)->setText(tr("Save &Elsewhere..."));
  box.setDefaultButton(QMessageBox::Save);
  box.setEscapeButton(QMessageBox::Cancel);
  return box.exec();
}

int MainWindow::askChangedOnDisk(Project* project) {
  const bool unsaved = project->isContentModified();
  QMessageBox box(QMessageBox::Warning, applicationName(),
                  tr("%1 was changed on disk since this editor opened or last saved it.")
                      .arg(QDir::toNativeSeparators(project->fileInfo().absoluteFilePath())),
                  QMessageBox::Save | QMessageBox::Apply | QMessageBox::Cancel, this);
  box.setInformativeText(unsaved ? tr("Overwrite those changes with your version, save your version "
                                      "elsewhere, or cancel?")
                                 : tr("Overwrite those changes with your version, save your version "
                                      "elsewhere, reload the file, or cancel?"));
  box.button(QMessageBox::Save)->setText(tr("&Overwrite"));
  box.button(QMessageBox::Apply)->setText(tr("Save &Elsewhere..."));
  // Reloading is offered only while nothing is unsaved, since it would drop those changes without
  // another question. The default is saving elsewhere, which keeps both versions.
  if (!unsaved) {
    box.addButton(QMessageBox::Reset)->setText(tr("&Reload"));
  }
  box.setDefaultButton(QMessageBox::Apply);
  box.setEscapeButton(QMessageBox::Cancel);
  return box.exec();
}

// True means that the user wants to go on with Save As; the caller starts it, not this box.
bool MainWindow::refuseReadOnlySave(Project* project) {
  QMessageBox box(QMessageBox::Information, applicationName(),
                  tr("%1 is open read-only: it is not saved over.")
                      .arg(QDir::toNativeSeparators(project->fileInfo().absoluteFilePath())),
                  QMessageBox::Apply | QMessageBox::Cancel, this);
  box.setInformativeText(tr("Save your version under another name with Save As."));
  box.button(QMessageBox::Apply)->setText(tr("Save &As..."));
  box.setDefaultButton(QMessageBox::Apply);
  box.setEscapeButton(QMessageBox::Cancel);
  return box.exec() == QMessageBox::Apply;
}

// Decides whether the caller may write the project's own file. True leaves the writing to the
// caller. False means that the matter is settled, and `saved` then tells whether a Save As stored
// the project instead; callers hand that value on as their own result. Save As comes back here
// when the user picks the same file again, so the two can nest.
bool MainWindow::mayWriteOwnFile(Project* project, bool* saved) {
  *saved = false;
  if (project->isReadOnly()) {
    *saved = refuseReadOnlySave(project) && on_saveAsAction_triggered();
    return false;
  }
  // Asked before the test for changes on disk, because a missing file needs another question:
  // there is nothing to reload.
  if (project->isGoneFromDisk()) {
    switch (askGoneFromDisk(project)) {
    case QMessageBox::Save:
      return true;
    case QMessageBox::Apply:
      *saved = on_saveAsAction_triggered();
      return false;
    default:
      return false;
    }
  }
  if (!project->isChangedOnDisk()) {
    return true;
  }
  switch (askChangedOnDisk(project)) {
  case QMessageBox::Save:
    return true;
  case QMessageBox::Apply:
    *saved = on_saveAsAction_triggered();
    return false;
  case QMessageBox::Reset:
    // A successful reload deletes the project this method was called with, so callers have to
    // return on false without using their pointer again.
    reload(project);
    return false;
  default:
    return false;
  }
}

void MainWindow::reload(Project* project) {
  // The path is taken from the project before openFile replaces it. Reloading keeps the read-only
  // choice and leaves out the questions of a first opening.
  openFile(project->fileInfo().absoluteFilePath(), Opening::Reloading);
}

void MainWindow::on_fileChangedOnDisk(Project* project) {
  if (project != Manager::singleton()->activeProject()) {
    return;
  }
  // Asked once the box or dialog on screen is closed.
  if (QApplication::activeModalWidget()) {
    // The project may be closed during the 300 ms, so a guarded pointer is kept. The call then
    // starts from the top: the project may no longer be the active one, or another box may be
    // open, which puts it off again.
    QPointer<Project> later(project);
    QTimer::singleShot(300, this, [this, later] {
      if (later) {
        on_fileChangedOnDisk(later);
      }
    });
    return;
  }
  // A save made while the question was put off can have settled the difference, and then there is
  // nothing left to ask.
  if (!project->isChangedOnDisk()) {
    return;
  }
  const bool unsaved = project->isContentModified();
  QMessageBox box(QMessageBox::Question, applicationName(),
                  tr("%1 was changed on disk by another editor or program.")
                      .arg(QDir::toNativeSeparators(project->fileInfo().absoluteFilePath())),
                  QMessageBox::Yes | QMessageBox::No, this);
  box.setInformativeText(unsaved ? tr("Reload it and discard your unsaved changes, or keep your version? "
                                      "Saving your version asks before it overwrites the file.")
                                 : tr("Reload it to see the changes?"));
  box.button(QMessageBox::Yes)->setText(tr("&Reload"));
  box.button(QMessageBox::No)->setText(unsaved ? tr("&Keep My Version") : tr("&Keep As Shown"));
  // With unsaved changes Enter and Escape both keep them; without any, Enter reloads.
  box.setDefaultButton(unsaved ? QMessageBox::No : QMessageBox::Yes);
  box.setEscapeButton(QMessageBox::No);
  if (box.exec() == QMessageBox::Yes) {
    reload(project);
  }
}

void MainWindow::note(const QString& line) {
  // Logged as a warning, so the line reaches the log without opening the error box.
  tessil::Log::singleton() << tessil::Log::Warning << line.toStdString() << '\n';
  statusBar()->showMessage(line);
  QAction& messages = editorActions().messagesWindowAction;
  // Triggering the action switches the window on or off, so it is done only while the window is
  // hidden; otherwise a second note would close it.
  if (!messages.isChecked()) {
    messages.trigger();
  }
}

QString MainWindow::projectFolder() const {
  const Project* const project = Manager::singleton()->activeProject();
  // A project whose file was deleted does not count here, because its folder may be gone as well.
  if (project && project->fileInfo().exists()) {
    return project->fileInfo().absolutePath();
  }
  // A new project goes where File, Open Example puts its copies: the user's documents, made when
  // missing (a dialog on a folder that does not exist would start in the working folder).
  const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  return !documents.isEmpty() && QDir().mkpath(documents) ? documents : QDir::homePath();
}

// Copies an installed example to the user's documents and opens the copy, so the installed file
// stays unchanged. An earlier copy is offered first, and a fresh one gets a free number. Unsaved
// changes are settled at the start, since open() does not ask about them.
void MainWindow::openExample(const QString& path) {
  if (Manager::singleton()->activeProject() && !maybeSave()) {
    return;
  }
  const QFileInfo example(path);
  const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  QString copy = QDir(folder).filePath(example.fileName());
  if (QFileInfo::exists(copy)) {
    // The user's copy holds the user's changes: opened again unless a fresh one is asked for.
    QMessageBox box(QMessageBox::Question, applicationName(),
                    tr("You have a copy of this example: %1").arg(QDir::toNativeSeparators(copy)),
                    QMessageBox::Open | QMessageBox::Reset | QMessageBox::Cancel, this);
    box.setInformativeText(tr("Open your copy, or a fresh copy of the example beside it?"));
    box.button(QMessageBox::Open)->setText(tr("Open &My Copy"));
    box.button(QMessageBox::Reset)->setText(tr("&Fresh Copy"));
    box.setDefaultButton(QMessageBox::Open);
    const int answer = box.exec();
    if (answer == QMessageBox::Open) {
      open(copy);
      return;
    }
    // Leaves on Cancel; what remains is the wish for a fresh copy, and `copy` still names the
    // existing file, so the loop below looks for a free name.
    if (answer != QMessageBox::Reset) {
      return;
    }
  }
  // If "Line.vtpx" exists, "Line (2).vtpx" is tried, then "Line (3).vtpx" and so on. Without an
  // earlier copy the loop does not run and the plain name is used.
  for (int number = 2; QFileInfo::exists(copy); ++number) {
    copy = QDir(folder).filePath(
        QStringLiteral("%1 (%2).%3").arg(example.completeBaseName()).arg(number).arg(example.suffix()));
  }
  // The copy is the user's own file: writable whatever the installation's files are.
  if (!QDir().mkpath(folder) || !QFile::copy(path, copy) ||
      !QFile::setPermissions(copy, QFile::permissions(copy) | QFile::WriteOwner | QFile::ReadOwner)) {
    QMessageBox::warning(
        this, applicationName(),
        tr("The example %1 could not be copied to %2.").arg(path, QDir::toNativeSeparators(copy)));
    return;
  }
  open(copy);
  // The fresh copy is the user's new project: its steps, subprograms and devices are named in the chosen
  // language, and it is saved so, as if the user had renamed them.
  Project* const project = Manager::singleton()->activeProject();
  // open() gives no result, so the path is compared: if the copy did not load, the active project
  // is still the former one and must not be renamed. The translation comes last in the condition
  // because it already changes the project.
  if (project && project->morlinProject() &&
      project->fileInfo().absoluteFilePath() == QFileInfo(copy).absoluteFilePath() &&
      ExampleNames::translate(*project->morlinProject())) {
    project->save();
  }
}

// Saves the active project and answers whether it was stored, which maybeSave uses to decide if a
// command may go on. A refused, cancelled or failed save answers false.
bool MainWindow::on_saveAction_triggered() {
  Project* const project = Manager::singleton()->activeProject();
  if (!project) {
    return false;
  }
  // A project without a file yet; one whose file went is asked about below.
  if (!project->isGoneFromDisk() && !project->fileInfo().exists()) {
    return on_saveAsAction_triggered();
  }
  bool saved = false;
  if (!mayWriteOwnFile(project, &saved)) {
    return saved;
  }
  if (!project->save()) {
    return false;
  }
  // Only a successful save makes the recovery copy needless, so it goes after the write and not
  // before.
  dropRecoveryCopy(project);
  tyk::qt::FileHistory::singleton().add(project->fileInfo());
  return true;
}

bool MainWindow::on_saveAsAction_triggered() {
  Project* const project = Manager::singleton()->activeProject();
  if (!project) {
    return false;
  }
  const QStringList filters = saveFilters();
  QString filter = filters.first();
  // The project's own folder is proposed, and `filter` only preselects an entry in the dialog;
  // what comes back in it is not used.
  QString name = _fileDialogs->saveFileName(nullptr, tr("Save Project As"), projectFolder(), filters, &filter,
                                            CompressedSuffix);
  if (name.isEmpty()) {
    return false;
  }
  // The name decides how the file is written, not the filter.
  if (!name.endsWith("." + CompressedSuffix) && !name.endsWith("." + PlainSuffix)) {
    // "demo" becomes "demo.vtpx" and "demo.txt" becomes "demo.txt.vtpx". Letter case counts, so
    // "demo.VTPX" gets the ending as well.
    name += "." + CompressedSuffix;
  }
  const QFileInfo file(name);
  std::shared_ptr<ProjectLock> lock;
  if (file.absoluteFilePath() == project->fileInfo().absoluteFilePath()) {
    // Its own file again: what Save asks about.
    bool saved = false;
    if (!mayWriteOwnFile(project, &saved)) {
      return saved;
    }
  } else {
    // The new name is locked before anything is written. If the user cancels or the write fails,
    // the project still has its former lock, and the new one goes with the local pointers.
    const ProjectLock::Attempt attempt = ProjectLock::acquire(file.absoluteFilePath());
    if (attempt.outcome == ProjectLock::HeldElsewhere) {
      QMessageBox box(QMessageBox::Warning, applicationName(),
                      tr("%1 is open in another editor: %2.")
                          .arg(QDir::toNativeSeparators(file.absoluteFilePath()), holderText(attempt.holder)),
                      QMessageBox::Save | QMessageBox::Cancel, this);
      box.setInformativeText(tr("Overwrite it anyway? The other editor's next save may then overwrite "
                                "your version."));
      box.button(QMessageBox::Save)->setText(tr("&Overwrite"));
      // Cancel is the default, so that pressing Enter does not overwrite a file another editor has
      // open.
      box.setDefaultButton(QMessageBox::Cancel);
      if (box.exec() != QMessageBox::Save) {
        return false;
      }
    }
    lock = attempt.lock;
  }
  // Worked out before saveAs, after which the project may already carry the new name and the
  // comparison would find no difference.
  const bool renamed = file.absoluteFilePath() != project->fileInfo().absoluteFilePath();
  if (!project->saveAs(file)) {
    return false;
  }
  // For its own file no new lock was taken and `lock` is null; handing that over would drop the
  // one the project has.
  if (renamed) {
    project->setFileLock(lock);
  }
  dropRecoveryCopy(project);
  tyk::qt::FileHistory::singleton().add(file);
  QSettings().setValue(QStringLiteral("loadDirectory"), file.absolutePath());
  updateWindowTitle();
  return true;
}

// True lets the calling command go on and drop the current project: nothing is unsaved, the
// changes were saved, or the user gave them up. Cancel, Escape and a save that did not succeed
// answer false, so the changes stay in the editor.
bool MainWindow::maybeSave() {
  if (!isWindowModified() || _endingWithoutPerson) {
    return true;
  }
  const auto answer = QMessageBox::warning(
      this, applicationName(), tr("The project has been modified.\nDo you want to save your changes?"),
      QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
  if (answer == QMessageBox::Save) {
    return on_saveAction_triggered();
  }
  return answer == QMessageBox::Discard;
}

void MainWindow::closeEvent(QCloseEvent* event) {
  // Nothing is stopped or stored before the user has agreed, so a cancelled close leaves running
  // programs and layout as they are.
  if (!maybeSave()) {
    event->ignore();
    return;
  }
  Manager::singleton()->terminateExecutions();
  _taskView->close();
  // The layout is stored while the docks still show, so that the next start shows them again.
  writeSettings();
  event->accept();
  for (QDockWidget* dock : findChildren<QDockWidget*>()) {
    dock->close();
  }
}

// ---------------------------------------------------------------------------------------------
// Import and export

void MainWindow::on_importSdfAction_triggered() {
  Project* const project = Manager::singleton()->activeProject();
  if (!project) {
    return;
  }
  QSettings settings;
  // Import remembers its own starting place; until there is one, it starts where a project was
  // last opened or saved.
  const QString start =
      settings.value(QStringLiteral("importLoadDirectory"), settings.value(QStringLiteral("loadDirectory")))
          .toString();
  const QString path = _fileDialogs->openFileName(this, tr("Choose Project"), start, loadFilter());
  if (path.isEmpty()) {
    return;
  }
  settings.setValue(QStringLiteral("importLoadDirectory"), path);
  const QFileInfo file(path);
  QMap<QString, QStringList> subprograms;
  QMap<QString, QString> devices;
  // Only reads the names out of the other file. The active project stays unchanged until both
  // dialogs were accepted, so cancelling either one needs no undoing.
  if (!project->getSDFsAndDevs(file, &subprograms, &devices)) {
    QMessageBox::information(this, tr("Invalid project"), tr("The specified project could not be loaded."));
    return;
  }
  QMap<QString, QString> mapping;
  // A file without devices skips the first dialog, and the mapping stays empty.
  if (!devices.isEmpty()) {
    canvo::project::import::DeviceMappingDialog dialog(devices, project, this);
    if (dialog.exec() != QDialog::Accepted) {
      return;
    }
    mapping = dialog.getMapping();
  }
  canvo::project::import::SdfDialog dialog(subprograms, devices, mapping, this);
  if (dialog.exec() == QDialog::Accepted) {
    project->importSDFsIntoProject(file, dialog.getSelection(), mapping);
  }
}

bool MainWindow::chooseExportFile(const QStringList& filters, const QString& filterKey,
                                  const QString& proposed, QString* fileName) {
  QString filter = storedFilter(filters, filterKey);
  *fileName =
      _fileDialogs->saveFileName(this, tr("Specify file name"), proposed, filters, &filter, QString());
  if (fileName->isEmpty()) {
    return false;
  }
  QSettings settings;
  // A filter that is not in the list gives -1, which is stored as 0, so storedFilter reads back a
  // usable index. Folder and filter are stored only after a name was chosen; a cancelled dialog
  // changes no setting.
  settings.setValue(filterKey, std::max(0, filters.indexOf(filter)));
  settings.setValue(QStringLiteral("Export/saveDirectory"), QFileInfo(*fileName).absolutePath());
  return true;
}

namespace {

QString exportFolder() {
  QSettings settings;
  // Before the first export there is no folder of its own, and the one of the last opened or saved
  // project is used.
  return settings
      .value(QStringLiteral("Export/saveDirectory"), settings.value(QStringLiteral("loadDirectory")))
      .toString();
}

} // namespace

void MainWindow::on_exportProgramAction_triggered() {
  Project* const project = Manager::singleton()->activeProject();
  View* const view = programView();
  if (!project || !view) {
    return;
  }
  QString proposed = exportFolder() + "/";
  const QString baseName = project->fileInfo().completeBaseName();
  if (!baseName.isEmpty()) {
    proposed += baseName + "_";
  }
  // The folder "out", the project "line.vtpx" and the tab "Main" give the proposal
  // "out/line_Main"; a project without a file gives "out/Main".
  proposed += view->tabText(view->currentIndex());
  QString fileName;
  if (!chooseExportFile(programExportFilters(), QStringLiteral("Export/programSelectedFilter"), proposed,
                        &fileName)) {
    return;
  }
  // The name's ending decides the kind, in small letters only.
  if (fileName.endsWith(QLatin1String(".pdf")) || fileName.endsWith(QLatin1String(".ps"))) {
    view->exportProgramToPdfPs(fileName);
  } else {
    view->exportProgramToImage(fileName);
  }
}

void MainWindow::on_exportProjectAction_triggered() {
  Project* const project = Manager::singleton()->activeProject();
  View* const view = programView();
  if (!project || !view) {
    return;
  }
  QString proposed = exportFolder();
  const QString baseName = project->fileInfo().completeBaseName();
  if (!baseName.isEmpty()) {
    // A project without a file proposes just the folder, so the user types the name.
    proposed += "/" + baseName;
  }
  QString fileName;
  if (chooseExportFile(projectExportFilters(), QStringLiteral("Export/projectSelectedFilter"), proposed,
                       &fileName)) {
    view->exportProjectToPdfPs(fileName);
  }
}

// ---------------------------------------------------------------------------------------------
// Edit and view commands

bool MainWindow::logViewHasFocus() const {
  // Copy, Select All and Clear Selection are shared by the Messages window and the program editor;
  // this test decides which one such a command goes to. Whatever has the focus other than the log
  // view counts as the editor.
  return _logWindow->view() && QApplication::focusWidget() == _logWindow->view();
}

void MainWindow::on_copyGlobalAction_triggered() {
  if (logViewHasFocus()) {
    _logWindow->view()->copy();
  } else {
    editorActions().copyAction.trigger();
  }
}

void MainWindow::on_selectAllGlobalAction_triggered() {
  if (logViewHasFocus()) {
    _logWindow->view()->selectAll();
  } else {
    editorActions().selectAllAction.trigger();
  }
}

void MainWindow::on_clearSelectionGlobalAction_triggered() {
  if (logViewHasFocus()) {
    QTextCursor cursor = _logWindow->view()->textCursor();
    cursor.clearSelection();
    // textCursor() hands out a copy, so the cleared selection shows only once the cursor is set
    // back.
    _logWindow->view()->setTextCursor(cursor);
  } else {
    editorActions().clearSelectionAction.trigger();
  }
}

void MainWindow::on_newSdf_triggered() {
  if (Manager::singleton()->activeProject() && programView()) {
    programView()->newSdf(canvo::sfc::model::ModelIndex());
  }
}

void MainWindow::on_zoomIn_triggered() {
  if (View* view = programView()) {
    view->zoomIn();
  }
}

void MainWindow::on_zoomOut_triggered() {
  if (View* view = programView()) {
    view->zoomOut();
  }
}

void MainWindow::on_fit_triggered() {
  if (View* view = programView()) {
    view->fit();
  }
}

void MainWindow::on_magnifier_toggled(bool on) {
  if (View* view = programView()) {
    view->setMagnifierEnabled(on);
  }
}

// ---------------------------------------------------------------------------------------------
// Dialogs and web pages

void MainWindow::on_options_triggered() {
  // The dialog is shown without waiting, so it has to outlive this method: it is made on the heap
  // and deletes itself when closed. The two dialogs below run with exec() and can stand on the
  // stack.
  auto* const dialog = new canvo::gui::option::Dialog(this, &editorActions().optionsAction);
  dialog->addPage(new uploader::Options);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->show();
}

void MainWindow::on_protect_triggered() {
  ProtectDialog dialog(this);
  dialog.exec();
}

void MainWindow::on_showAboutDialog_triggered() {
  AboutScreen about(this);
  about.setWindowTitle(applicationName());
  about.exec();
}

void MainWindow::on_onTheWeb_triggered() {
  // The language is read at each click, so the page follows a change of language made while the
  // program runs.
  QDesktopServices::openUrl(
      QUrl(productPage(tyk::qt::translation::Manager::singleton().currentLanguageString())));
}

void MainWindow::on_simraOnTheWeb_triggered() {
  QDesktopServices::openUrl(
      QUrl(simulatorPage(tyk::qt::translation::Manager::singleton().currentLanguageString())));
}

// ---------------------------------------------------------------------------------------------
// Log routing

void MainWindow::logMessageReceiver(tessil::Log::LogMessageVerbosity verbosity, const std::string& text,
                                    const tessil::Log::Pieces& pieces) {
  // Any thread: only an event travels to the window's thread. The box says it in the chosen
  // language, as the Messages window does.
  if (verbosity != tessil::Log::VerbosityError && verbosity != tessil::Log::VerbositySevere) {
    return;
  }
  // Posting is allowed from any thread, and Qt takes over the event. The text is translated here,
  // while its pieces are still at hand, so the event carries the finished line.
  QCoreApplication::postEvent(
      this, new MessageEvent(static_cast<int>(verbosity), tyk::qt::log::Log::translated(text, pieces)));
}

void MainWindow::customEvent(QEvent* event) {
  // The type is tested before the cast, and events of other kinds go on to the base class.
  auto* const message =
      event->type() == MessageEvent::EventType ? dynamic_cast<MessageEvent*>(event) : nullptr;
  if (!message) {
    QMainWindow::customEvent(event);
    return;
  }
  if (message->verbosity() == tessil::Log::VerbosityError ||
      message->verbosity() == tessil::Log::VerbositySevere) {
    showErrorBox(message->message().trimmed());
  }
}

void MainWindow::showErrorBox(const QString& message) {
  // Nobody is there to answer it: the line stays in the Messages window and the log.
  if (_endingWithoutPerson) {
    return;
  }
  // The box runs its own event loop, so customEvent can come back here while it is open. Such a
  // line is only counted. The running timer is not started again: 500 lines within 100 ms change
  // the box once, and a steady stream cannot put the count off for ever.
  if (_errorBox) {
    ++_furtherErrors;
    if (!_furtherErrorsTimer->isActive()) {
      _furtherErrorsTimer->start();
    }
    return;
  }
  _furtherErrors = 0;
  auto* const box = new QMessageBox(QMessageBox::Critical, tr("Error"), message, QMessageBox::Ok, this);
  _errorBox = box;
  // The window may be deleted while the box is open. After exec() members may be used only if this
  // guard still points to the window.
  QPointer<MainWindow> self(this);
  box->exec();
  if (!self) {
    return;
  }
  _furtherErrorsTimer->stop();
  // Afterwards _errorBox has to read as null, because the next error takes a set pointer for a box
  // still on screen and would only be counted.
  delete _errorBox.data();
  _furtherErrors = 0;
}

void MainWindow::updateFurtherErrors() {
  // Does nothing without an open box or a further error, so a late timer call changes nothing. The
  // text is set as a whole each time and shows the total since the box opened: after 3 and then 2
  // more lines it says 5.
  if (_errorBox && _furtherErrors > 0) {
    _errorBox->setInformativeText(
        tr("%n further error(s) followed; see the message window.", nullptr, _furtherErrors));
  }
}

} // namespace vantel
