#ifndef VANTEL_COMMANDLINE_H
#define VANTEL_COMMANDLINE_H

#include <functional>

#include <QString>
#include <QStringList>

namespace vantel {

/// The program's major, minor and patch version. The major number also names the user profile
/// folder, the help folder and the user's unit and device folders.
constexpr int MajorVersion = 4;
constexpr int MinorVersion = 4;
constexpr int PatchVersion = 2;

/// The application name of the settings store and of the start-up boxes: "Rovalo View 4".
QString applicationTitle();

/// What the command line asks for. Every argument is looked at in order, the program's own name
/// included: an existing file ending in ".vtp2" or ".vtpx" (letter case as written) becomes the
/// project path, a later one replacing an earlier one; a missing one ends the reading at once;
/// "/autostart" sets the flag; everything else is ignored.
struct CommandLine {
  enum class Outcome {
    Start,          ///< go on with the start-up
    MissingProject, ///< `missingProject` does not exist: error box, exit status 1
    Help            ///< "/autostart" without a project: help box, exit status 1
  };

  Outcome outcome = Outcome::Start;
  QString projectPath;
  bool autostart = false;
  QString missingProject;

  /// The exit status of an outcome that ends the program: 1; -1 for Start.
  int exitStatus() const { return outcome == Outcome::Start ? -1 : 1; }
};

/// Reads the arguments; `fileExists` answers whether a project argument names an existing file.
/// A relative project argument names a file below `callerFolder`, the folder the program was
/// started from (the program has moved to its working folder by then): `fileExists` is asked about
/// that file and the project path is its absolute path, while the missing-project box shows the
/// argument as typed. An empty `callerFolder` takes the arguments as they are.
CommandLine parseCommandLine(const QStringList& arguments,
                             const std::function<bool(const QString&)>& fileExists,
                             const QString& callerFolder = QString());

/// The title and text of the box shown for a project file that does not exist.
QString missingProjectTitle();
QString missingProjectText(const QString& argument);
/// The title and text of the command-line help.
QString helpTitle();
QString helpText();

} // namespace vantel

#endif
