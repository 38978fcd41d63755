// The headless interpreter program: loads the system, opens one project, connects its devices,
// runs its chart and prints changed global variables. See Interpreter for the exit codes.
#include <clocale>
#include <cstdio>
#include <string>

#include <QCoreApplication>
#include <QDir>
#include <QLoggingCategory>

#include "lumbra/interpreter/Interpreter.h"
#include "lumbra/interpreter/SignalFlag.h"
#include "tyk/singleinstance/SingleInstanceGuard.h"
#include "lumbra/startup/UserProfile.h"
#include "lumbra/startup/WorkingFolder.h"
#include "morlin/model/Singletons.h"
#include "tessil/LoadCancellation.h"
#include "tyk/core/PythonSetup.h"
#include "tyk/core/SrandInit.h"
#include "tyk/cv/Init.h"
#include "tyk/navigation/Navigation.h"

namespace {

Q_LOGGING_CATEGORY(startup, "vantel.interpreter")

} // namespace

int main(int argc, char** argv) {
  using lumbra::interpreter::Interpreter;
  using lumbra::interpreter::SignalFlag;

  // From the first moment on, SIGINT and SIGTERM end the program within a second with one exit code.
  SignalFlag::install();
  QCoreApplication application(argc, argv);
  std::setlocale(LC_ALL, "C");
  // Standard output and standard error carry the program's own lines, which other programs read:
  // Qt debug lines of the libraries stay off unless QT_LOGGING_RULES turns them on.
  QLoggingCategory::setFilterRules("*.debug=false");

  tyk::singleinstance::SingleInstanceGuard guard("vantel_interpreter");
  qint64 other = 0;
  if (guard.sendMessage("Hello", 5000, &other)) {
    // One interpreter runs at a time per home folder: the user learns which one stands in the way.
    const std::string process = other > 0 ? " (process " + std::to_string(other) + ")" : std::string();
    std::fprintf(stderr,
                 "Another interpreter is running in this home folder%s; only one runs at a time. End it, or "
                 "start this one with a home folder of its own (HOME=FOLDER).\n",
                 process.c_str());
    return Interpreter::EXIT_USAGE;
  }
  guard.listen();

  const QString initialFolder = QDir::currentPath();
  const QString applicationFolder = QCoreApplication::applicationDirPath();
  const QString workingFolder = lumbra::startup::enterWorkingFolder(applicationFolder, startup());

  Interpreter::singleton_create();
  Interpreter& interpreter = Interpreter::singleton();
  // A relative project path names a file below the folder the program was started from.
  interpreter.setCallerFolder(initialFolder.toStdString());
  // The settings belong to the installation, not to whatever folder the caller stands in.
  interpreter.setConfigFolder(
      QDir(workingFolder.isEmpty() ? applicationFolder : workingFolder).absolutePath().toStdString());
  if (!interpreter.parseCommandLineArguments(argc, argv)) {
    Interpreter::singleton_destroy();
    return Interpreter::EXIT_USAGE;
  }
  // An interrupt while a large project is read stops the reading between two units.
  util::LoadCancellation::setCheck(&SignalFlag::raised);

  tyk::core::srandInit();
  morlin::singletons_init(nullptr, "UTF-8");
  interpreter.init();
  tyk::cv::init();
  tyk::navigation::init();

  std::string userFolder;
  std::string pythonFolder;
  interpreter.parseConfigFile(userFolder, pythonFolder);
  if (!userFolder.empty()) {
    lumbra::startup::initUserProfile(QString::fromStdString(userFolder));
  }
  tyk::core::pythonSetup(QString::fromStdString(pythonFolder));
  interpreter.loadSystem(4);

  if (interpreter.openProject()) {
    interpreter.simulate();
  }

  interpreter.done();
  util::LoadCancellation::setCheck(nullptr);
  if (SignalFlag::raised()) {
    // A signal that came while nothing looked at it still ends the program as interrupted.
    interpreter.cancelSimulation();
  }
  const int exitCode = interpreter.exitCode();
  // The project and its devices go before the framework they are made of.
  Interpreter::singleton_destroy();
  morlin::singletons_done();
  tyk::core::pythonDone();
  return SignalFlag::raised() ? lumbra::interpreter::InterruptedExitCode : exitCode;
}
