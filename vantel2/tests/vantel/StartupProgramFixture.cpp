/*
 * Runs a copy of the program as a separate process on a private X server and works its windows
 * through xdotool. The suite starts one Xvfb and keeps its process and display name in file-level
 * variables, which start(), runTool() and findWindow() pass on as DISPLAY. Each test builds a
 * temporary folder laid out like an installation, and start() launches the program from there. A
 * test should ask hasDisplay() first, since suite set-up just returns when a tool is not installed
 * or the server reports no number.
 */
#include "StartupProgramFixture.h"

#include <algorithm>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QStandardPaths>

namespace vanteltest {

namespace {

QProcess* xvfb = nullptr;
QString display;

// True only for a normal exit with code 0; a tool that cannot start or overruns its time counts as
// failed.
bool runTool(const QString& program, const QStringList& arguments, int timeoutMs = 25000) {
  QProcess tool;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("DISPLAY", display);
  tool.setProcessEnvironment(environment);
  tool.start(program, arguments);
  if (!tool.waitForFinished(timeoutMs)) {
    tool.kill();
    tool.waitForFinished(5000);
    return false;
  }
  return tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0;
}

} // namespace

void StartupProgramFixture::SetUpTestSuite() {
  if (xvfb || QStandardPaths::findExecutable("Xvfb").isEmpty() ||
      QStandardPaths::findExecutable("xdotool").isEmpty()) {
    return;
  }
  xvfb = new QProcess;
  // The server picks a free display and writes its number to standard output.
  xvfb->start("Xvfb", {"-displayfd", "1", "-screen", "0", "1024x768x24", "-nolisten", "tcp"});
  QByteArray number;
  // The number can arrive in pieces, so reading goes on to the newline: "9" and then "9\n" give
  // display ":99".
  while (!number.contains('\n') && xvfb->waitForReadyRead(20000)) {
    number += xvfb->readAllStandardOutput();
  }
  if (number.trimmed().isEmpty()) {
    // Resets xvfb to null, so hasDisplay() reports false.
    TearDownTestSuite();
    return;
  }
  display = ":" + QString::fromLatin1(number.trimmed());
}

void StartupProgramFixture::TearDownTestSuite() {
  if (xvfb) {
    xvfb->terminate();
    if (!xvfb->waitForFinished(5000)) {
      xvfb->kill();
      xvfb->waitForFinished(5000);
    }
    delete xvfb;
    xvfb = nullptr;
  }
}

bool StartupProgramFixture::hasDisplay() { return xvfb != nullptr; }

void StartupProgramFixture::SetUp() {
  ASSERT_TRUE(_folder.isValid());
  const QString build = EDITOR_INSTALL_DIR;
  QDir().mkpath(path("bin"));
  // A real copy, not a link: Qt resolves a link to the original's folder, and the files placed
  // around this copy would not be found beside it.
  ASSERT_TRUE(QFile::copy(VANTEL2_PROGRAM, path("bin/vantel2")));
  QFile::setPermissions(path("bin/vantel2"), QFile::permissions(VANTEL2_PROGRAM));
  // The plug-in loader looks beside the program.
  for (const QFileInfo& library : QDir(build + "/bin").entryInfoList({"*.so", "*.so.*"}, QDir::Files)) {
    QFile::link(library.absoluteFilePath(), path("bin/" + library.fileName()));
  }
  for (const char* folder : {"config", "schema", "units", "devices", "translations", "help"}) {
    if (QFileInfo(build + "/" + folder).isDir()) {
      QFile::link(build + "/" + folder, path(folder));
    }
  }
  // start() points HOME and XDG_CONFIG_HOME at these folders, which keeps the user's own settings
  // out of the test.
  QDir().mkpath(path("user"));
  QDir().mkpath(path("home"));
  QDir().mkpath(path("config-home"));
}

std::unique_ptr<QProcess> StartupProgramFixture::start(const QStringList& arguments) const {
  std::unique_ptr<QProcess> process(new QProcess);
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("HOME", path("home"));
  environment.insert("XDG_CONFIG_HOME", path("config-home"));
  environment.insert("QT_QPA_PLATFORM", "xcb");
  environment.insert("DISPLAY", display);
  environment.remove("QT_LOGGING_RULES");
  process->setProcessEnvironment(environment);
  process->setWorkingDirectory(path("home"));
  process->setProcessChannelMode(QProcess::MergedChannels);
  process->start(path("bin/vantel2"), arguments);
  process->waitForStarted(10000);
  return process;
}

QString StartupProgramFixture::findWindow(const QString& title) {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("DISPLAY", display);
  // xdotool's search walks the window tree, and a window that goes meanwhile (the splash screen
  // just before an error box) ends it with an X error: it searches again until the time is up.
  const QDeadlineTimer deadline(20000);
  while (!deadline.hasExpired()) {
    QProcess search;
    search.setProcessEnvironment(environment);
    search.start("xdotool", {"search", "--sync", "--name", title});
    // With --sync the search blocks until a window matches, so it may use only what is left of the
    // 20 seconds: one that fails after 3 leaves 17 for the next.
    if (!search.waitForFinished(static_cast<int>(std::max<qint64>(deadline.remainingTime(), 1)))) {
      search.kill();
      search.waitForFinished(5000);
      break;
    }
    // Several windows can match, one id per line; the first is taken.
    const QString window = QString::fromLatin1(search.readAllStandardOutput()).split('\n').first().trimmed();
    if (search.exitStatus() == QProcess::NormalExit && search.exitCode() == 0 && !window.isEmpty()) {
      return window;
    }
  }
  return QString();
}

bool StartupProgramFixture::answerWindow(const QString& title) {
  // One xdotool call chains both commands, so Return is sent after the focus has arrived.
  const QString window = findWindow(title);
  // Without a window manager the box gets the keyboard only when focused.
  return !window.isEmpty() && runTool("xdotool", {"windowfocus", "--sync", window, "key", "Return"});
}

int StartupProgramFixture::exitStatus(QProcess& process) {
  if (!process.waitForFinished(20000)) {
    stop(process);
    return -1000;
  }
  // A crash also gives -1000, which no real exit code (0 to 255) can equal.
  return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1000;
}

void StartupProgramFixture::stop(QProcess& process) {
  if (process.state() != QProcess::NotRunning) {
    process.kill();
    process.waitForFinished(10000);
  }
}

} // namespace vanteltest
