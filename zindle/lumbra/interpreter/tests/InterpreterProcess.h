#ifndef LUMBRA_INTERPRETER_TESTS_INTERPRETERPROCESS_H
#define LUMBRA_INTERPRETER_TESTS_INTERPRETERPROCESS_H

#include <memory>
#include <string>

#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

namespace interptest {

/// What a finished run of the program gave.
struct RunResult {
  bool finished = false; ///< false when it did not end within the time limit (it was killed)
  int exitCode = -1;
  /// Standard output without the lines of cycle figures, whose times depend on the machine.
  std::string out;
  std::string err;
  /// The lines of cycle figures ("Cycle figures of subprogram ..."), in order.
  std::string cycleFigures;
};

/// `out` without its lines of cycle figures, which are appended to `figures`.
std::string separateCycleFigures(const std::string& out, std::string& figures);

/// A private installation of the interpreter program in a temporary folder, laid out as the
/// program expects: bin/ (the program and the test plug-in library), config/, schema/, units/ (the
/// framework's descriptions and the test counter), devices/ (the generic device and the test
/// device), user/ (a profile template), projects/ (the fixture projects) and home/ (HOME of the
/// runs). Each instance is removed at the end of its test.
class InterpreterProcess {
public:
  InterpreterProcess();
  ~InterpreterProcess();

  /// The folder of the installation, or a path below it.
  std::string path(const std::string& relative = std::string()) const;
  /// Writes a file below the installation folder (parent folders are made).
  void writeFile(const std::string& relative, const std::string& content) const;
  std::string readFile(const std::string& relative) const;
  /// The path of a fixture project inside the installation.
  std::string project(const std::string& name) const { return path("projects/" + name); }

  /// Runs the program with the arguments from `workingFolder` (the installation folder when empty)
  /// and waits at most `timeoutMs`.
  RunResult run(const QStringList& arguments, int timeoutMs = 60000,
                const std::string& workingFolder = std::string()) const;
  /// Starts the program without waiting; the caller waits and ends it.
  std::unique_ptr<QProcess> start(const QStringList& arguments) const;
  /// Waits until the process wrote a text on standard output; false after `timeoutMs`. The output
  /// read so far is appended to `out`.
  static bool waitForOutput(QProcess& process, const std::string& text, std::string& out, int timeoutMs);

  /// The lines the program writes before the project in every run.
  static std::string loadingLines();

private:
  void prepare(QProcess& process, const std::string& workingFolder) const;

  QTemporaryDir _folder;
};

/// Runs a helper command (gzip, python3) and answers whether it ended with exit code 0.
bool runTool(const QString& program, const QStringList& arguments);

} // namespace interptest

#endif
