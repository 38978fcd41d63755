/*
 * Runs the upload page: it checks and serialises the active project, composes robot URLs, and
 * drives one shell session at a time that starts a program on the robot. startProgram() checks the
 * path and createTelnet() opens the session, whose signals carry the work on: login sends the
 * stored command line, later ones feed the log and the variable table. Upload, refresh and program
 * start each disable the actions and show the progress widget; cancelCurrentAction() is the common
 * way back. The session slots first ask isStaleSession(), since an ended session lives on until
 * the event loop deletes it.
 */
#include "vantel/uploader/View.h"

#include <vector>

#include <QAction>
#include <QBuffer>
#include <QDebug>
#include <QMessageBox>
#include <QSettings>
#include <QSplitter>
#include <QToolBar>
#include <QVBoxLayout>

#include "canvo/HelpSystem.h"
#include "canvo/project/Device.h"
#include "canvo/project/Manager.h"
#include "canvo/project/Project.h"
#include "morlin/device/model/DeviceInstance.h"
#include "morlin/device/model/DeviceType.h"
#include "tyk/core/variant/Variant.h"
#include "tyk/qt/gui/widgets/Progress.h"
#include "tyk/qt/translation/Manager.h"
#include "vantel/Actions.h"
#include "vantel/CommandLine.h"
#include "vantel/LogList.h"
#include "vantel/Telnet.h"
#include "vantel/uploader/Debug.h"
#include "vantel/uploader/Options.h"

namespace vantel {
namespace uploader {

// The trailing slash matters: prefix checks against this text reject a sibling such as
// "/home/rovalo2/a.vtpx".
const char* const View::RobotHome = "/home/rovalo/";

namespace {

using canvo::project::DevicePtr;
using canvo::project::Project;
using tyk::core::variant::Variant;

const char* const RobotTypeId = "TYK GmbH Rovalo";

/// The interpreter's progress lines, shown translated in the log.
const char* const ProgressLines[] = {
    QT_TRANSLATE_NOOP("vantel::uploader::View", "Loading types"),
    QT_TRANSLATE_NOOP("vantel::uploader::View", "Loading actor types"),
    QT_TRANSLATE_NOOP("vantel::uploader::View", "Loading devices"),
    QT_TRANSLATE_NOOP("vantel::uploader::View", "Loading project"),
    QT_TRANSLATE_NOOP("vantel::uploader::View", "Successfully connected to all devices"),
    QT_TRANSLATE_NOOP("vantel::uploader::View", "Starting program"),
    QT_TRANSLATE_NOOP("vantel::uploader::View", "Disconnecting devices"),
};

struct DeviceLimit {
  const char* typeId;
  int count;
};

/// How many devices of these types a project on the robot may hold.
const DeviceLimit DeviceLimits[] = {
    {RobotTypeId, 1},
    {"TYK GmbH Local Camera", 1},
    {"TYK GmbH Joystick", 1},
    {"TYK GmbH OPC Client", 0},
};

struct RobotSetting {
  const char* typeId;
  const char* variable;
  const char* value;
};

/// The device settings a project needs on the robot itself.
const RobotSetting RobotSettings[] = {
    {RobotTypeId, "ipAddress", "127.0.0.1"},
    {"TYK GmbH Joystick", "name", "/dev/input/js0"},
    {"TYK GmbH Local Camera", "selectedCamera", "/dev/video1"},
};

std::string typeIdOf(const DevicePtr& device) {
  const auto instance = device->deviceInstance();
  const auto type = instance ? instance->deviceType() : nullptr;
  return type ? type->getXmlId().toStdString() : std::string();
}

/// The host of an address: the text before a ":" that starts a port.
QString hostOf(const QString& address) { return address.section(QLatin1Char(':'), 0, 0); }

Project* activeProject() {
  canvo::project::Manager* const manager = canvo::project::Manager::singleton();
  return manager ? manager->activeProject() : nullptr;
}

/// Swaps device settings for the time of the image and writes the project's own values back
/// when it goes, whichever way the image ends.
class SettingsSwap {
public:
  explicit SettingsSwap(Project& project) {
    for (const DevicePtr& device : project.devices()) {
      const std::string typeId = typeIdOf(device);
      if (typeId.empty()) {
        continue;
      }
      for (const RobotSetting& setting : RobotSettings) {
        if (typeId == setting.typeId) {
          // Read the project's value before overwriting it: a robot configured as "robot" is saved
          // as such, then holds the loopback address until the destructor runs.
          const auto instance = device->deviceInstance();
          _saved.push_back(
              {instance, setting.variable, instance->readConfigVariable(setting.variable).toString()});
          instance->writeConfigVariable(setting.variable, Variant(std::string(setting.value)));
        }
      }
    }
  }
  ~SettingsSwap() {
    for (const Saved& saved : _saved) {
      try {
        saved.instance->writeConfigVariable(saved.variable, Variant(saved.value));
      } catch (...) {
        // One failed write must not keep the others from going back.
      }
    }
  }
  SettingsSwap(const SettingsSwap&) = delete;
  SettingsSwap& operator=(const SettingsSwap&) = delete;

private:
  // The shared pointer keeps the instance alive until its value is written back. The variable name
  // may stay a bare pointer because it refers to a literal in RobotSettings.
  struct Saved {
    boost::shared_ptr<morlin::device::model::DeviceInstance> instance;
    const char* variable;
    std::string value;
  };
  std::vector<Saved> _saved;
};

} // namespace

// The log, tool bar and variable table start without a parent; adding them to a splitter or the
// layout gives them one, so they go with the view.
View::View(QWidget* parent)
    : QWidget(parent), _logList(new LogList), _toolBar(new QToolBar), _uploadAction(new QAction(this)),
      _refreshAction(new QAction(this)), _helpAction(new QAction(this)), _horizontalSplitter(new QSplitter),
      _debug(new Debug) {
  _uploadAction->setIcon(QIcon(QStringLiteral(":/images/application_go.png")));
  _refreshAction->setIcon(QIcon(QStringLiteral(":/images/page_refresh.png")));
  _helpAction->setIcon(QIcon(QStringLiteral(":/images/help.png")));
  _toolBar->addAction(_refreshAction);
  _toolBar->addAction(_uploadAction);
  _toolBar->addAction(_helpAction);

  auto* const verticalSplitter = new QSplitter(Qt::Vertical);
  _horizontalSplitter->addWidget(_debug);
  verticalSplitter->addWidget(_horizontalSplitter);
  verticalSplitter->addWidget(_logList);
  auto* const layout = new QVBoxLayout(this);
  layout->addWidget(_toolBar);
  layout->addWidget(verticalSplitter);

  connect(_refreshAction, &QAction::triggered, this, &View::on_refreshAction_triggered);
  connect(_uploadAction, &QAction::triggered, this, &View::on_uploadAction_triggered);
  connect(_helpAction, &QAction::triggered, this, &View::on_helpAction_triggered);
  connect(&tyk::qt::translation::Manager::singleton(), &tyk::qt::translation::Manager::languageChanged, this,
          &View::translate);
  translate();
}

View::~View() = default;

void View::translate() {
  _toolBar->setWindowTitle(tr("Tools"));
  _uploadAction->setToolTip(tr("Upload current project"));
  _refreshAction->setToolTip(tr("Refresh FTP view"));
  _helpAction->setToolTip(tr("Help"));
  _uploadAction->setText(_uploadAction->toolTip());
  _refreshAction->setText(_refreshAction->toolTip());
  _helpAction->setText(_helpAction->toolTip());
  // The keys keep the interpreter's own wording, which on_telnet_message() searches for, while the
  // values take the new language. QT_TRANSLATE_NOOP just marks the literals for extraction; the
  // translation happens here.
  _progressMessages.clear();
  for (const char* line : ProgressLines) {
    _progressMessages.insert(QString::fromLatin1(line), tr(line));
  }
}

void View::log(int type, const QString& text) { _logList->addLogEntry(LogEntry(LogEntry::Type(type), text)); }

void View::setActionsEnabled(bool enabled) {
  _uploadAction->setEnabled(enabled);
  _refreshAction->setEnabled(enabled);
}

// Retitles a progress widget that is already there, so one action following another does not stack
// a second. A new one has no parent until insertWidget() hands it to the splitter, in front of the
// variable table.
void View::showProgressWidget(const QString& title) {
  if (_progressWidget) {
    _progressWidget->setTitle(title);
    return;
  }
  _progressWidget = new tyk::qt::gui::widgets::Progress(nullptr, true, title);
  connect(_progressWidget, &tyk::qt::gui::widgets::Progress::cancel, this, &View::on_progressWidget_cancel);
  _horizontalSplitter->insertWidget(0, _progressWidget);
  _progressWidget->show();
}

void View::hideProgressWidget() {
  if (_progressWidget) {
    // The call may come from this widget's own cancel signal, so it must outlive the slot; hide()
    // takes it out of sight until the event loop deletes it.
    _progressWidget->hide();
    _progressWidget->deleteLater();
  }
  _progressWidget = nullptr;
}

void View::cancelCurrentAction() {
  // The call often comes from a slot on the session's own signal, so the session must outlive it.
  // Clearing _telnet at once makes isStaleSession() true for whatever the session still emits
  // before it is deleted.
  if (_telnet) {
    _telnet->deleteLater();
  }
  _telnet = nullptr;
  hideProgressWidget();
  setActionsEnabled(true);
}

void View::on_progressWidget_cancel() {
  log(LogEntry::Warning, tr("Current action terminated"));
  cancelCurrentAction();
}

void View::on_helpAction_triggered() {
  if (canvo::HelpSystem* const help = canvo::HelpSystem::singleton()) {
    help->helpAction(QStringLiteral("upload_project"))->trigger();
  }
}

// ---------------------------------------------------------------------------------------------
// Upload and refresh

QString View::checkDevices(const Project& project) {
  // Counts down a copy of the limits: the first camera takes its count from 1 to 0, and a second
  // one finds 0 and is reported. A limit of 0 refuses the first device of its type, and types
  // outside the table have no limit.
  std::vector<DeviceLimit> remaining(std::begin(DeviceLimits), std::end(DeviceLimits));
  for (const DevicePtr& device : project.devices()) {
    const auto instance = device->deviceInstance();
    const auto type = instance ? instance->deviceType() : nullptr;
    if (!type || type->isGeneric()) {
      continue;
    }
    const std::string typeId = type->getXmlId().toStdString();
    for (DeviceLimit& limit : remaining) {
      if (typeId != limit.typeId) {
        continue;
      }
      if (limit.count == 0) {
        return tr("Please remove %1 from the current project.").arg(device->name());
      }
      --limit.count;
    }
  }
  return QString();
}

QByteArray View::projectImage(Project& project) {
  // The return value is built before swap goes out of scope, so the image holds the robot-side
  // values. The object needs its name: an unnamed temporary would put the old values back before
  // saveToMem() runs.
  const SettingsSwap swap(project);
  return project.saveToMem();
}

bool View::isValidProgramPath(const QString& path) {
  if (!path.startsWith(QLatin1String(RobotHome)) || path.size() <= int(qstrlen(RobotHome))) {
    return false;
  }
  if (!path.endsWith(QLatin1String(".vtp2")) && !path.endsWith(QLatin1String(".vtpx"))) {
    return false;
  }
  // The path becomes part of a line sent to a shell, where a line break would end the command.
  // Spaces pass this check; createTelnet() puts the path through Telnet::shellQuoted().
  for (const QChar c : path) {
    if (c.unicode() < 0x20 || c.unicode() == 0x7f || c.category() == QChar::Other_Control ||
        c.category() == QChar::Separator_Line || c.category() == QChar::Separator_Paragraph ||
        QStringLiteral("\"'`$\\").contains(c)) {
      return false;
    }
  }
  // Compared part by part, not as a substring: "/home/rovalo/a..b.vtpx" passes, while
  // "/home/rovalo/../x.vtpx" is refused because it leads out of the robot's home.
  const QStringList parts = path.split(QLatin1Char('/'));
  return !parts.contains(QStringLiteral("..")) && !parts.contains(QStringLiteral("."));
}

QUrl View::robotTarget(const QString& path) const {
  // The robot account's credentials are not part of the program: a transport asks for them.
  QUrl target(QStringLiteral("ftp://%1").arg(_address), QUrl::TolerantMode);
  // setPath() takes decoded text, so a "%" or "#" in a file name is encoded rather than read as
  // URL syntax. The address did go through the URL parser, which splits "host:port" into its two
  // parts.
  target.setPath(path);
  return target;
}

void View::on_uploadAction_triggered() {
  Project* const project = activeProject();
  if (!project) {
    return;
  }
  const QString problem = checkDevices(*project);
  if (!problem.isEmpty()) {
    QMessageBox::information(this, tr("Improper device configuration"), problem, QMessageBox::Ok);
    return;
  }
  _uploadData = projectImage(*project);
  QString fileName = project->fileInfo().fileName();
  if (fileName.isEmpty()) {
    fileName = QStringLiteral("Unnamed.vtpx");
  }
  // Both texts go in with one arg() call, so a "%1" inside the folder name is not replaced by the
  // file name.
  _target = robotTarget(QStringLiteral("%1/%2").arg(_robotFolder, fileName));
  QBuffer buffer(&_uploadData);
  if (!buffer.open(QIODevice::ReadOnly)) {
    return;
  }
  // From here the page counts as busy; cancel on the progress widget ends that and enables the
  // actions again.
  setActionsEnabled(false);
  showProgressWidget(tr("Upload %1").arg(fileName));
  log(LogEntry::Info, tr("No transfer to the robot is available: nothing was sent."));
}

void View::on_refreshAction_triggered() {
  delete _ftpReply;
  _ftpReply = nullptr;
  setActionsEnabled(false);
  // A folder outside the robot's home falls back to it. That covers the empty initial value and
  // the "/home/rovalo" set by on_ipAddressChanged(), which lacks the slash the prefix ends with.
  if (!_robotFolder.startsWith(QLatin1String(RobotHome))) {
    _robotFolder = QString::fromLatin1(RobotHome);
  }
  _target = robotTarget(_robotFolder);
  showProgressWidget(tr("Refreshing"));
  log(LogEntry::Info, tr("No listing of the robot is available: nothing was requested."));
}

void View::on_ftpReply_finished() {}

void View::on_ftpReply_error(QNetworkReply::NetworkError /*error*/) {
  if (!_ftpReply) {
    return;
  }
  setActionsEnabled(true);
  cancelCurrentAction();
}

// ---------------------------------------------------------------------------------------------
// Address

void View::on_ipAddressChanged(const QString& address) {
  // A repeated address must not throw away the folder the user has browsed to.
  if (address == _address) {
    return;
  }
  _address = address;
  _robotFolder = QStringLiteral("/home/rovalo");
  log(LogEntry::Fine, tr("New IP address: %1").arg(address));
  // A hidden page refreshes in showEvent() instead. During a session the refresh is skipped, as it
  // would retitle the session's progress widget.
  if (isVisible() && !_telnet) {
    on_refreshAction_triggered();
  }
}

void View::on_invalidIPAddress(const QString& address) {
  log(LogEntry::Warning, tr("Invalid IP address: %1").arg(address));
}

void View::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  Actions::singleton()->uploadProjectAction->setChecked(true);
  if (!_address.isEmpty() && !_telnet) {
    on_refreshAction_triggered();
  }
}

// ---------------------------------------------------------------------------------------------
// Shell path

void View::on_ftpView_dirClicked(const QUrl& url) {
  // Decoded, to match setPath() in robotTarget(): encoded text would turn "%20" into "%2520".
  _robotFolder = url.path(QUrl::FullyDecoded);
  on_refreshAction_triggered();
}

void View::on_ftpView_programClicked(const QUrl& url) { startProgram(url.path(QUrl::FullyDecoded)); }

void View::startProgram(const QString& path) {
  // An empty path is not refused: it disconnects the robots below and starts nothing. simplified()
  // folds line breaks into spaces, so a refused path stays on one log line.
  if (!path.isEmpty() && !isValidProgramPath(path)) {
    log(LogEntry::Error, tr("Program path refused: %1").arg(path.simplified()));
    return;
  }
  if (Project* const project = activeProject()) {
    const QString host = hostOf(_address);
    for (const DevicePtr& device : project->devices()) {
      const auto instance = device->deviceInstance();
      const auto type = instance ? instance->deviceType() : nullptr;
      if (!type || type->isGeneric() || type->getXmlId().toStdString() != RobotTypeId) {
        continue;
      }
      const QString robotAddress =
          QString::fromStdString(instance->readConfigVariable("ipAddress").toString());
      // Ports are left out of the comparison: a view at "robot:21" matches a device configured as
      // "robot".
      if (hostOf(robotAddress) == host) {
        instance->disconnect();
      }
    }
  }
  if (!path.isEmpty()) {
    createTelnet(path);
  }
}

// A direct call has no sender and counts as current. After cancelCurrentAction() _telnet is null,
// so a session that still emits is stale.
bool View::isStaleSession() const {
  // A session's remaining lines after its action ended (it goes with the next event loop turn).
  return sender() && sender() != _telnet.data();
}

void View::createTelnet(const QString& path) {
  qDebug().noquote() << "createTelnet" << path;
  // The old session goes at once, not with the event loop, and its connections go with it, so none
  // of its lines reach the new program's log or table.
  delete _telnet.data();
  _telnet = new Telnet(this, false);
  connect(_telnet, &Telnet::loggedIn, this, &View::on_telnet_loggedIn);
  connect(_telnet, &Telnet::errorMessage, this, &View::on_telnet_errorMessage);
  connect(_telnet, &Telnet::message, this, &View::on_telnet_message);
  connect(_telnet, &Telnet::globalVariableReceived, this, &View::on_telnet_globalVariableReceived);
  connect(_telnet, &Telnet::interpreterVersionReceived, this, &View::on_telnet_interpreterVersionReceived);
  connect(_telnet, &Telnet::interpreterStopped, this, &View::on_telnet_interpreterStopped);
  bool ok = false;
  int interval = QSettings()
                     .value(QLatin1String(Options::DebugIntervalKey), int(Options::DefaultDebugInterval))
                     .toInt(&ok);
  // An entry that is no number, or a negative one, falls back to the default of 500. 0 is kept and
  // passed on as it is.
  if (!ok || interval < 0) {
    interval = Options::DefaultDebugInterval;
  }
  // The path goes in last: a "%1" in a file name stays as it is, since no further arg() follows.
  // The line must be complete before connectToHost(), because on_telnet_loggedIn() sends it.
  _commandLine = QStringLiteral("sudo /usr/bin/vantel_interpreter --global-variable-output-interval %1 -f %2")
                     .arg(interval)
                     .arg(Telnet::shellQuoted(path));
  _telnet->connectToHost(_address);
  showProgressWidget(tr("Execute %1").arg(path.section(QLatin1Char('/'), -1)));
  log(LogEntry::Info, tr("Telnet session started"));
  setActionsEnabled(false);
  _debug->init();
}

void View::on_telnet_loggedIn() {
  if (isStaleSession()) {
    return;
  }
  log(LogEntry::Fine, tr("Logged in."));
  if (_telnet) {
    _telnet->sendData(_commandLine);
  }
}

void View::on_telnet_message(const QString& text) {
  if (isStaleSession()) {
    return;
  }
  // A progress line opens a translated log entry unless the current entry already begins with it;
  // testing the beginning allows for text added behind it. One dot is then appended per message,
  // whether or not a progress line matched.
  for (auto entry = _progressMessages.constBegin(); entry != _progressMessages.constEnd(); ++entry) {
    if (text.contains(entry.key()) && !_logList->currentText().startsWith(entry.value())) {
      log(LogEntry::Fine, entry.value() + QLatin1Char(' '));
    }
  }
  _logList->append(QStringLiteral("."));
}

void View::on_telnet_globalVariableReceived(const QString& name, const QString& value) {
  if (isStaleSession()) {
    return;
  }
  _debug->setValue(name, value);
}

void View::on_telnet_interpreterVersionReceived(const tyk::core::Version& version) {
  if (isStaleSession()) {
    return;
  }
  log(LogEntry::Info, tr("Interpreter version %1").arg(version.toQString()));
  // 3.0.15 itself and newer versions pass; 3.0.14 is out of date.
  if (!(version < tyk::core::Version(3, 0, 15))) {
    return;
  }
  log(LogEntry::Error, tr("Interpreter out of date."));
  if (QSettings().value(QLatin1String(Options::IgnoreInterpreterOutOfDateKey), false).toBool()) {
    return;
  }
  // Ending the action first makes the session stale, so its further lines are ignored while the
  // box is open. The queued call has the view as its context and is dropped if the view is
  // destroyed before it runs.
  cancelCurrentAction();
  // The box waits for the user in an event loop of its own: the session that reported the version
  // finishes its text first.
  QMetaObject::invokeMethod(
      this,
      [this] {
        QMessageBox::warning(
            this, tr("Rovalo View Interpreter"),
            tr("Interpreter is out of date. Please update vantel%1 package.").arg(MajorVersion),
            QMessageBox::Ok);
      },
      Qt::QueuedConnection);
}

void View::on_telnet_errorMessage(const QString& text) {
  if (isStaleSession()) {
    return;
  }
  log(LogEntry::Error, text);
  cancelCurrentAction();
}

void View::on_telnet_interpreterStopped() {
  if (isStaleSession()) {
    return;
  }
  log(LogEntry::Error, tr("Interpreter stopped."));
  cancelCurrentAction();
}

} // namespace uploader
} // namespace vantel
