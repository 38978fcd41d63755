// The marker detection dialog's launcher starts this program from the build tree, detached and
// without arguments: its window comes up (a second start with the same home folder then finds it
// running and ends with status 1).
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

#include <gtest/gtest.h>

#include "ProgramLauncher.h"
#include "tyk/singleinstance/SingleInstanceGuard.h"

namespace {

TEST(LauncherTest, TheDetectionDialogsLauncherStartsMarkerprint) {
  QTemporaryDir home, folder;
  // In the program folder, "markerprint" notes its process id and becomes the built program.
  const QString pidFile = folder.filePath("pid");
  {
    QFile wrapper(folder.filePath("markerprint"));
    ASSERT_TRUE(wrapper.open(QIODevice::WriteOnly));
    wrapper.write(QString("#!/bin/sh\necho $$ > '%1'\nexec '%2' \"$@\"\n")
                      .arg(pidFile, QString(MARKERPRINT_PROGRAM))
                      .toUtf8());
    wrapper.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  }
  const QByteArray oldHome = qgetenv("HOME");
  qputenv("HOME", home.path().toUtf8());
  using kavrik::units::imageprocessing::marker::ProgramLauncher;
  ProgramLauncher::setProgramFolder(folder.path());
  EXPECT_TRUE(ProgramLauncher::start("markerprint"));
  ProgramLauncher::setProgramFolder(QString());
  ASSERT_TRUE(QTest::qWaitFor([&] { return QFile(pidFile).size() > 0; }, 5000));
  QFile file(pidFile);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const qint64 pid = file.readAll().trimmed().toLongLong();
  ASSERT_GT(pid, 0);
  // The launched program listens: a start made now cannot take its place.
  tyk::singleinstance::SingleInstanceGuard probe(QStringLiteral("markerprint"));
  ASSERT_TRUE(QTest::qWaitFor([&probe] { return probe.sendMessage(QString(), 200); }, 20000));

  int status = -1;
  EXPECT_TRUE(QTest::qWaitFor(
      [&] {
        QProcess second;
        second.start(MARKERPRINT_PROGRAM, QStringList());
        if (!second.waitForFinished(8000)) {
          second.kill();
          second.waitForFinished();
          return false;
        }
        status = second.exitCode();
        return status == 1;
      },
      20000))
      << "status " << status;
  ::kill(static_cast<pid_t>(pid), SIGKILL);
  qputenv("HOME", oldHome);
}

} // namespace
