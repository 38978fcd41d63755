#include "vantel/Startup.h"

#include <cstdio>
#include <cstdlib>
#include <exception>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QMessageBox>
#include <QSettings>

#include "canvo/Singletons.h"
#include "canvo/project/Manager.h"
#include "lumbra/startup/UserProfile.h"
#include "lumbra/startup/WorkingFolder.h"
#include "tessil/Log.h"
#include "tyk/cv/Init.h"
#include "tyk/navigation/Navigation.h"
#include "vantel/Application.h"
#include "vantel/AutoStart.h"
#include "vantel/CommandLine.h"
#include "vantel/MainWindow.h"
#include "vantel/SplashScreen.h"
#include "vantel/TerminationSignals.h"

namespace vantel {

namespace {

Q_LOGGING_CATEGORY(startupLog, "vantel.startup")

const char* const IniFile = "vantel2.ini";

QtMessageHandler terminalHandler = nullptr;
bool debugOnTerminal = false;

// Qt's debug and information lines (loading, registration, missing translations of the built-in
// texts, the interpreter's search path) go to the log, where the Messages window shows them at
// its debug level; the terminal gets them only with that level chosen. Qt's warnings still reach
// the terminal: they tell of something that went wrong.
void routeQtMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (type == QtDebugMsg || type == QtInfoMsg) {
    tessil::Log::singleton() << tessil::Log::Debug << text.toStdString() << '\n';
    if (!debugOnTerminal) {
      return;
    }
  }
  terminalHandler(type, context, text);
}

void rethrowPendingError() {
  if (const std::exception_ptr error = Application::takePendingError()) {
    std::rethrow_exception(error);
  }
}

class FrameworkSteps : public Startup::Steps {
public:
  void canvoReadIni(const QString& file) override { canvo::readIni(file); }
  void readIni(const QString& file) override {
    vantel::readIni(file, QCoreApplication::applicationDirPath());
  }
  void initUserProfile() override { vantel::initUserProfile(QCoreApplication::applicationDirPath()); }
  void singletonsInit(morlin::observer::Observer* observer, int version) override {
    canvo::singletons_init(observer, version);
  }
  void cvInit() override { tyk::cv::init(); }
  void navigationInit() override { tyk::navigation::init(); }
  void showSplash(SplashScreen& splash) override { splash.show(); }
  void loadSystem(int version) override { canvo::loadSystem(version); }
  void createMainWindow() override {
    _window.reset(new MainWindow);
    // A logout, a kill or Ctrl+C in the terminal ends the editor as File, Exit does.
    _signals.reset(new TerminationSignals);
    QObject::connect(_signals.get(), &TerminationSignals::received, _window.get(),
                     &MainWindow::endWithoutPerson);
    QObject::connect(_window.get(), &MainWindow::endedWithoutPerson, qApp, &QCoreApplication::quit,
                     Qt::QueuedConnection);
  }
  void open(const QString& projectPath) override { _window->open(projectPath); }
  void autostart() override { autostartProject(canvo::project::Manager::singleton()->activeProject()); }
  void showMainWindow(SplashScreen& splash) override {
    _window->show();
    splash.finish(_window.get());
  }
  int exec() override { return Application::runEventLoop(); }
  void destroyMainWindow() override {
    _signals.reset();
    _window.reset();
  }
  void writeIni() override { canvo::writeIni(); }
  void singletonsDone() override { canvo::singletons_done(); }

private:
  std::unique_ptr<MainWindow> _window;
  std::unique_ptr<TerminationSignals> _signals;
};

} // namespace

void readIni(const QString& fileName, const QString& programFolder) {
  static const char* const keys[] = {"packages_dir", "pkgtools", "userdir"};
  QSettings settings;
  if (QFileInfo(fileName).isFile()) {
    const QSettings ini(fileName, QSettings::IniFormat);
    for (const char* key : keys) {
      const QVariant value = ini.value(key);
      // An unquoted value with commas comes back as a list of its parts.
      settings.setValue(key, value.type() == QVariant::StringList ? value.toStringList().join(',')
                                                                  : value.toString());
    }
  } else {
    settings.setValue("packages_dir", programFolder + "/../packages/");
    settings.setValue("pkgtools", programFolder + "/../packages/pkgtools.tar");
    settings.setValue("userdir", programFolder + "/../user");
  }
}

void initUserProfile(const QString& programFolder) {
  const QString folder =
      lumbra::startup::profileTemplateFolder(QSettings().value("userdir").toString(), programFolder);
  lumbra::startup::initUserProfile(folder, MajorVersion, lumbra::startup::HiddenEntries::Skip);
}

void printHelp() { QMessageBox::information(nullptr, helpTitle(), helpText(), QMessageBox::Ok); }

std::unique_ptr<Startup::Steps> Startup::framework() { return std::unique_ptr<Steps>(new FrameworkSteps); }

Startup::Startup(Steps& steps) : _steps(steps) {}

int Startup::run(const QStringList& arguments, const QString& callerFolder) {
  const CommandLine line = parseCommandLine(
      arguments, [](const QString& file) { return QFileInfo::exists(file); }, callerFolder);
  switch (line.outcome) {
  case CommandLine::Outcome::MissingProject:
    QMessageBox::critical(nullptr, missingProjectTitle(), missingProjectText(line.missingProject));
    return line.exitStatus();
  case CommandLine::Outcome::Help:
    printHelp();
    return line.exitStatus();
  case CommandLine::Outcome::Start:
    break;
  }
  return start(line.projectPath, line.autostart);
}

int Startup::start(const QString& projectPath, bool autostart) {
  QString message;
  try {
    SplashScreen splash;
    _steps.canvoReadIni(IniFile);
    _steps.readIni(IniFile);
    _steps.initUserProfile();
    _steps.singletonsInit(&splash, MajorVersion);
    _steps.cvInit();
    _steps.navigationInit();
    _steps.showSplash(splash);
    _steps.loadSystem(MajorVersion);
    _steps.createMainWindow();
    _steps.open(projectPath);
    if (autostart) {
      _steps.autostart();
      // The autostart processes events while it waits: a slot may have thrown there.
      rethrowPendingError();
    }
    _steps.showMainWindow(splash);
    const int result = _steps.exec();
    // An exception of a slot or event handler ended the event loop.
    rethrowPendingError();
    _steps.destroyMainWindow();
    _steps.writeIni();
    _steps.singletonsDone();
    return result;
  } catch (const std::exception& error) {
    message = QString::fromLocal8Bit(error.what());
  } catch (...) {
    message = QStringLiteral("Unkown exception");
  }
  _steps.destroyMainWindow();
  QMessageBox::critical(nullptr, QStringLiteral("Error"), message);
  return -1;
}

int Startup::main(int argc, char** argv) {
  QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
  // No widget of the program draws with OpenGL: plain raster windows spare the first window the
  // loading of the GL driver (with a software renderer, hundreds of milliseconds).
  QCoreApplication::setAttribute(Qt::AA_ForceRasterWidgets);
  Application application(argc, argv);
  Application::setIdentity();
  debugOnTerminal =
      QSettings().value(QStringLiteral("Log/level")).toString().toUpper() == QLatin1String("DEBUG");
  terminalHandler = qInstallMessageHandler(&routeQtMessage);
  Application::setIcon();
  // A relative project path on the command line names a file below the folder the program was
  // started from, not below the working folder it moves to.
  const QString callerFolder = QDir::currentPath();
  lumbra::startup::enterWorkingFolder(QCoreApplication::applicationDirPath(), startupLog());
  const std::unique_ptr<Steps> steps = framework();
  const int status = Startup(*steps).run(QCoreApplication::arguments(), callerFolder);
  if (status == -1) {
    // The editor library was not shut down: its objects must not be torn down behind it.
    std::fflush(stdout);
    std::fflush(stderr);
    std::_Exit(status);
  }
  return status;
}

} // namespace vantel
