#ifndef VANTEL_STARTUP_H
#define VANTEL_STARTUP_H

#include <memory>

#include <QString>
#include <QStringList>

#include "morlin/observer/DataRole.h"

class QWidget;

namespace vantel {

class MainWindow;
class SplashScreen;

/// Copies `packages_dir`, `pkgtools` and `userdir` of the settings file into the application
/// settings; a key the file lacks is stored empty. Without the file the defaults beside the program
/// folder are stored: "/../packages/", "/../packages/pkgtools.tar" and "/../user".
void readIni(const QString& fileName, const QString& programFolder);

/// Creates the user profile and fills it from the template of the `userdir` setting (the "user"
/// folder beside the program folder when the setting is empty).
void initUserProfile(const QString& programFolder);

/// Shows the command-line help in an information box without parent.
void printHelp();

/// The program's start-up and shut-down: the command line, the editor library started in its
/// order with the splash screen reporting the types, the main window with the project of the
/// command line, the autostart, the event loop and the shut-down. Every step after the command line
/// runs inside one error handler: an exception (also one thrown by a slot during the event loop)
/// destroys the main window, shows "Error" with its message and ends the start-up with -1.
class Startup {
public:
  /// The calls the start-up makes into the libraries and the main window, one per step, so that
  /// their order can be watched. Framework() makes the real calls.
  class Steps {
  public:
    virtual ~Steps() = default;
    virtual void canvoReadIni(const QString& file) = 0;
    virtual void readIni(const QString& file) = 0;
    virtual void initUserProfile() = 0;
    virtual void singletonsInit(morlin::observer::Observer* observer, int version) = 0;
    virtual void cvInit() = 0;
    virtual void navigationInit() = 0;
    virtual void showSplash(SplashScreen& splash) = 0;
    virtual void loadSystem(int version) = 0;
    virtual void createMainWindow() = 0;
    virtual void open(const QString& projectPath) = 0;
    virtual void autostart() = 0;
    /// Shows the main window; the splash screen closes once the window is on screen.
    virtual void showMainWindow(SplashScreen& splash) = 0;
    virtual int exec() = 0;
    /// Destroys the main window if there is one; called again after an error.
    virtual void destroyMainWindow() = 0;
    virtual void writeIni() = 0;
    virtual void singletonsDone() = 0;
  };

  /// The real calls, with the main window of type MainWindow.
  static std::unique_ptr<Steps> framework();

  explicit Startup(Steps& steps);

  /// Runs everything after the application object exists; answers the exit status: 1 for a
  /// missing project or the help, -1 after an error, else the event loop's result. The arguments
  /// include the program's own name; a relative project argument names a file below
  /// `callerFolder` when one is given (see parseCommandLine).
  int run(const QStringList& arguments, const QString& callerFolder = QString());

  /// The process entry: the application object with its identity and icon, the working folder,
  /// then run() with the real steps.
  static int main(int argc, char** argv);

private:
  int start(const QString& projectPath, bool autostart);

  Steps& _steps;
};

} // namespace vantel

#endif
