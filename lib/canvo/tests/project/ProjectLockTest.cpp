// The lock file that marks a project as open in an editor: held once per process and file,
// another process's lock seen as held while that process runs, and taken over once it has ended;
// a lock of another host is never taken for stale.
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSysInfo>

#include <gtest/gtest.h>

#include "EditorTestSupport.h"
#include "canvo/project/ProjectLock.h"

using canvo::project::ProjectLock;

namespace {

class ProjectLockTest : public ::testing::Test {
protected:
  void SetUp() override { editortest::writeFile(project, "<project/>"); }

  // A lock file as another process's lock writes it.
  void writeLock(qint64 pid, const QString& program, const QString& host) {
    editortest::writeFile(ProjectLock::lockFilePath(project),
                          QString("%1\n%2\n%3\n").arg(pid).arg(program, host).toUtf8());
  }

  editortest::TempFolder folder;
  const QString project = folder.path("shared.vtp2");
};

TEST_F(ProjectLockTest, AProcessHoldsOneLockPerFileUntilItsLastProjectLetsGo) {
  EXPECT_EQ(folder.path(".shared.vtp2.lock"), ProjectLock::lockFilePath(project));
  ProjectLock::Attempt first = ProjectLock::acquire(project);
  ASSERT_EQ(ProjectLock::Locked, first.outcome);
  ASSERT_TRUE(first.lock);
  const ProjectLock::Holder holder = ProjectLock::holder(project);
  EXPECT_TRUE(holder.known);
  EXPECT_EQ(QCoreApplication::applicationPid(), holder.pid);
  EXPECT_EQ(QSysInfo::machineHostName(), holder.host);
  EXPECT_TRUE(holder.since.isValid());

  // The same file opened again in this process (a reload) shares the lock.
  ProjectLock::Attempt second = ProjectLock::acquire(folder.path("./shared.vtp2"));
  EXPECT_EQ(ProjectLock::Locked, second.outcome);
  EXPECT_EQ(first.lock, second.lock);
  first.lock.reset();
  EXPECT_TRUE(QFileInfo::exists(ProjectLock::lockFilePath(project)));
  second.lock.reset();
  EXPECT_FALSE(QFileInfo::exists(ProjectLock::lockFilePath(project)));
  EXPECT_FALSE(ProjectLock::holder(project).known);
}

TEST_F(ProjectLockTest, ALockOfARunningProcessIsHeldAndOneOfAnEndedProcessIsTakenOver) {
  QProcess other;
  other.start(QStringLiteral("sleep"), {QStringLiteral("60")});
  ASSERT_TRUE(other.waitForStarted());
  const qint64 pid = other.processId();
  writeLock(pid, QStringLiteral("sleep"), QSysInfo::machineHostName());

  const ProjectLock::Attempt held = ProjectLock::acquire(project);
  EXPECT_EQ(ProjectLock::HeldElsewhere, held.outcome);
  EXPECT_FALSE(held.lock);
  EXPECT_EQ(pid, held.holder.pid);
  EXPECT_EQ(QStringLiteral("sleep"), held.holder.program);

  other.kill();
  ASSERT_TRUE(other.waitForFinished());
  const ProjectLock::Attempt taken = ProjectLock::acquire(project);
  EXPECT_EQ(ProjectLock::TookOverStale, taken.outcome);
  ASSERT_TRUE(taken.lock);
  EXPECT_EQ(pid, taken.holder.pid) << "the note names the editor that ended";
  EXPECT_EQ(QCoreApplication::applicationPid(), ProjectLock::holder(project).pid);
}

TEST_F(ProjectLockTest, ALockOfAnotherHostIsHeldHoweverOld) {
  writeLock(4242, QStringLiteral("vantel2"), QStringLiteral("workshop-pc"));
  QFile lock(ProjectLock::lockFilePath(project));
  ASSERT_TRUE(lock.open(QIODevice::ReadWrite));
  ASSERT_TRUE(lock.setFileTime(QDateTime::currentDateTime().addDays(-30), QFileDevice::FileModificationTime));
  lock.close();
  const ProjectLock::Attempt attempt = ProjectLock::acquire(project);
  EXPECT_EQ(ProjectLock::HeldElsewhere, attempt.outcome);
  EXPECT_EQ(4242, attempt.holder.pid);
  EXPECT_EQ(QStringLiteral("workshop-pc"), attempt.holder.host);
  EXPECT_EQ(QStringLiteral("vantel2"), attempt.holder.program);
  EXPECT_LT(attempt.holder.since, QDateTime::currentDateTime().addDays(-29));
}

} // namespace
