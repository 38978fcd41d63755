/*
 * Builds a throwaway installation of the interpreter from the build tree and the test fixtures,
 * runs the program in it as a child process and captures what it prints. The constructor fills the
 * temporary folder, and the paths used afterwards are resolved against that folder. Blocking and
 * background runs share one preparation step, so both get the same HOME, working folder rule and
 * program copy. A blocking run also splits the timing lines off standard output, so that tests can
 * compare the rest exactly.
 */
#include "InterpreterProcess.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <gtest/gtest.h>

namespace interptest {

namespace {

// QFile::copy does not overwrite, so an existing target is removed first. A failed copy is
// recorded as a non-fatal test failure and the remaining copies still go on.
void copyFile(const QString& from, const QString& to) {
  QDir().mkpath(QFileInfo(to).absolutePath());
  QFile::remove(to);
  if (!QFile::copy(from, to)) {
    ADD_FAILURE() << "cannot copy " << from.toStdString() << " to " << to.toStdString();
  }
  QFile::setPermissions(to, QFile::permissions(from));
}

// Merges into a target that already exists: files of the same name are replaced, others stay.
// Hidden entries are not listed and so not copied.
void copyFolder(const QString& from, const QString& to) {
  QDir().mkpath(to);
  const QDir source(from);
  for (const QFileInfo& entry : source.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot)) {
    const QString target = to + "/" + entry.fileName();
    if (entry.isDir()) {
      copyFolder(entry.absoluteFilePath(), target);
    } else {
      copyFile(entry.absoluteFilePath(), target);
    }
  }
}

} // namespace

InterpreterProcess::InterpreterProcess() {
  const QString root = _folder.path();
  const QString build = INTERPRETER_BUILD_DIR;
  const QString fixtures = INTERPRETER_FIXTURES;
  copyFile(INTERPRETER_PROGRAM, root + "/bin/vantel_interpreter");
  // Device plug-ins of types embedded in projects are looked for beside the program.
  copyFile(INTERPRETER_TEST_PLUGIN, root + "/bin/libinterp_test_plugins.so");
  copyFile(build + "/config/types.xml", root + "/config/types.xml");
  copyFolder(build + "/schema", root + "/schema");
  copyFolder(build + "/units/framework", root + "/units/framework");
  // Merged over the units folder that already holds "framework", so both sets of units end up side
  // by side.
  copyFolder(fixtures + "/units", root + "/units");
  copyFile(INTERPRETER_TEST_PLUGIN, root + "/units/interpcounter.unit/libinterp_test_plugins.so");
  copyFolder(fixtures + "/devices", root + "/devices");
  copyFolder(fixtures + "/user", root + "/user");
  copyFolder(fixtures + "/projects", root + "/projects");
  QDir().mkpath(root + "/home");
}

InterpreterProcess::~InterpreterProcess() = default;

std::string InterpreterProcess::path(const std::string& relative) const {
  const std::string root = _folder.path().toStdString();
  return relative.empty() ? root : root + "/" + relative;
}

void InterpreterProcess::writeFile(const std::string& relative, const std::string& content) const {
  const QString file = QString::fromStdString(path(relative));
  QDir().mkpath(QFileInfo(file).absolutePath());
  QFile out(file);
  // A failed assertion leaves only this function; the calling test goes on with the failure
  // recorded.
  ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate)) << relative;
  // The explicit length lets content with zero bytes, such as a deliberately corrupt project, be
  // written whole.
  out.write(content.data(), static_cast<qint64>(content.size()));
}

// A file that cannot be opened gives the same empty text as an empty file.
std::string InterpreterProcess::readFile(const std::string& relative) const {
  QFile in(QString::fromStdString(path(relative)));
  if (!in.open(QIODevice::ReadOnly)) {
    return std::string();
  }
  return in.readAll().toStdString();
}

void InterpreterProcess::prepare(QProcess& process, const std::string& workingFolder) const {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("HOME", QString::fromStdString(path("home")));
  // Inherited logging rules could add or hide lines on standard error, which tests compare
  // exactly.
  environment.remove("QT_LOGGING_RULES");
  process.setProcessEnvironment(environment);
  process.setWorkingDirectory(QString::fromStdString(workingFolder.empty() ? path() : workingFolder));
  process.setProgram(QString::fromStdString(path("bin/vantel_interpreter")));
}

RunResult InterpreterProcess::run(const QStringList& arguments, int timeoutMs,
                                  const std::string& workingFolder) const {
  QProcess process;
  prepare(process, workingFolder);
  process.setArguments(arguments);
  process.start();
  RunResult result;
  if (!process.waitForStarted(10000)) {
    ADD_FAILURE() << "the program did not start";
    return result;
  }
  // The child sees end of file on standard input instead of waiting for text that never comes.
  process.closeWriteChannel();
  result.finished = process.waitForFinished(timeoutMs);
  if (!result.finished) {
    process.kill();
    process.waitForFinished(10000);
  }
  // A killed or crashed program gives -1, which keeps it apart from the exit codes the program
  // itself returns.
  result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
  result.out = separateCycleFigures(process.readAllStandardOutput().toStdString(), result.cycleFigures);
  result.err = process.readAllStandardError().toStdString();
  return result;
}

// Works line by line and keeps each line break with its line: "a\nCycle figures of subprogram
// X\nb" returns "a\nb" and appends the middle line to the figures. A last line without a break is
// taken up to the end of the text.
std::string separateCycleFigures(const std::string& out, std::string& figures) {
  static const std::string prefix = "Cycle figures of subprogram ";
  std::string rest;
  std::size_t line = 0;
  while (line < out.size()) {
    const std::size_t end = out.find('\n', line);
    const std::size_t next = end == std::string::npos ? out.size() : end + 1;
    (out.compare(line, prefix.size(), prefix) == 0 ? figures : rest).append(out, line, next - line);
    line = next;
  }
  return rest;
}

// The caller owns the process, and destroying a QProcess that still runs kills it.
std::unique_ptr<QProcess> InterpreterProcess::start(const QStringList& arguments) const {
  std::unique_ptr<QProcess> process(new QProcess());
  prepare(*process, std::string());
  process->setArguments(arguments);
  process->start();
  process->waitForStarted(10000);
  return process;
}

bool InterpreterProcess::waitForOutput(QProcess& process, const std::string& text, std::string& out,
                                       int timeoutMs) {
  QElapsedTimer timer;
  timer.start();
  // The search covers everything gathered so far, so a text split over two reads is found, and one
  // already in `out` returns at once.
  while (out.find(text) == std::string::npos) {
    if (timer.elapsed() > timeoutMs || process.state() == QProcess::NotRunning) {
      // One last read catches output that arrived just before the process ended or the time ran
      // out.
      out += process.readAllStandardOutput().toStdString();
      return out.find(text) != std::string::npos;
    }
    // Short waits let the time limit and the process state be checked again about every 100 ms,
    // even when nothing is printed.
    process.waitForReadyRead(100);
    out += process.readAllStandardOutput().toStdString();
  }
  return true;
}

std::string InterpreterProcess::loadingLines() {
  return "RovaloView Interpreter Version 4.4.2\n\n"
         "Loading types...       done.\n"
         "Loading actor types... done.\n"
         "Loading devices...     done.\n\n";
}

bool runTool(const QString& program, const QStringList& arguments) {
  QProcess process;
  process.start(program, arguments);
  // Also false when the command could not be started, so a missing tool is reported like a failed
  // one.
  if (!process.waitForFinished(30000)) {
    process.kill();
    process.waitForFinished(5000);
    return false;
  }
  return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

} // namespace interptest
