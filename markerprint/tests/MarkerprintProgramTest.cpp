// The program itself, started as a child process (offscreen): a second start with the same home
// folder hands "activate" to the first and ends with status 1; an instance killed without clean-up
// does not keep the next one from starting.
#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include "tyk/singleinstance/SingleInstanceGuard.h"

namespace {

QProcessEnvironment environmentWithHome(const QString& home) {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("HOME", home);
  environment.insert("QT_QPA_PLATFORM", "offscreen");
  return environment;
}

/// Waits until an instance of the program with that home folder listens, so that a start made
/// afterwards cannot become the first instance itself.
bool waitForListener(const QString& home) {
  const QByteArray oldHome = qgetenv("HOME");
  qputenv("HOME", home.toUtf8());
  tyk::singleinstance::SingleInstanceGuard probe(QStringLiteral("markerprint"));
  qputenv("HOME", oldHome);
  return QTest::qWaitFor([&probe] { return probe.sendMessage(QString(), 200); }, 20000);
}

/// Starts the program once more and gives its exit status (false when it did not end).
bool secondStartEnds(const QProcessEnvironment& environment, int& status) {
  QProcess second;
  second.setProcessEnvironment(environment);
  second.start(MARKERPRINT_PROGRAM, QStringList());
  if (!second.waitForFinished(8000)) {
    second.kill();
    second.waitForFinished();
    return false;
  }
  status = second.exitCode();
  return true;
}

TEST(MarkerprintProgramTest, ASecondStartEndsWithStatusOne) {
  QTemporaryDir home;
  const QProcessEnvironment environment = environmentWithHome(home.path());
  QProcess first;
  first.setProcessEnvironment(environment);
  first.start(MARKERPRINT_PROGRAM, QStringList());
  ASSERT_TRUE(first.waitForStarted(5000));
  ASSERT_TRUE(waitForListener(home.path()));
  int status = -1;
  bool ended = false;
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        ended = secondStartEnds(environment, status);
        return ended && status == 1;
      },
      20000));
  EXPECT_EQ(QProcess::Running, first.state()) << "the first instance runs on";

  // Killed without clean-up: its socket name is left behind, and the next start takes it over.
  first.kill();
  first.waitForFinished();
  QProcess next;
  next.setProcessEnvironment(environment);
  next.start(MARKERPRINT_PROGRAM, QStringList());
  ASSERT_TRUE(next.waitForStarted(5000));
  ASSERT_TRUE(waitForListener(home.path())) << "the new instance takes the name over";
  EXPECT_EQ(QProcess::Running, next.state()) << "the new instance keeps running";
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        ended = secondStartEnds(environment, status);
        return ended && status == 1;
      },
      20000))
      << "and it is the one later starts reach";
  next.kill();
  next.waitForFinished();
}

} // namespace
