// The lock file that marks a project as open in an editor: held once per process and file,
// another process's lock seen as held while that process runs, and taken over once it has ended;
// a lock of another host is never taken for stale. Bad lock files: one that cannot be read is
// taken over after a short grace time, unless an editor writes it meanwhile; a folder or a link in
// its place is refused and never written through.
#include <functional>
#include <thread>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSysInfo>
#include <QThread>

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

void makeOld(const QString& path) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadWrite));
  ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(-60), QFileDevice::FileModificationTime));
}

// A kind of bad lock file, as it is made in the lock file's place.
struct BadLock {
  const char* name;
  std::function<void(const QString& lockPath, const QString& folder)> make;
  /// Whether the lock is taken over (the others are refused).
  bool takenOver;
  /// What the refusal says.
  QString error;
};

const BadLock badLocks[] = {
    // What an editor killed between making and writing its lock leaves.
    {"Empty", [](const QString& lock, const QString&) { editortest::writeFile(lock, ""); }, true, {}},
    {"Garbage",
     [](const QString& lock, const QString&) { editortest::writeFile(lock, "\x01\xfe not a lock\n\n\n\n"); },
     true,
     {}},
    {"Folder", [](const QString& lock, const QString&) { ASSERT_TRUE(QDir().mkpath(lock)); }, false,
     "its lock file %1 is not a file; remove it"},
    {"DanglingSymlink",
     [](const QString& lock, const QString& folder) {
       ASSERT_TRUE(QFile::link(folder + "/nowhere/target", lock));
     },
     false, "its lock file %1 is a symbolic link; remove the link"},
    {"SymlinkToAFile",
     [](const QString& lock, const QString& folder) {
       editortest::writeFile(folder + "/elsewhere", "");
       ASSERT_TRUE(QFile::link(folder + "/elsewhere", lock));
     },
     false, "its lock file %1 is a symbolic link; remove the link"},
};

void PrintTo(const BadLock& bad, std::ostream* out) { *out << bad.name; }

class BadLockTest : public ProjectLockTest, public ::testing::WithParamInterface<BadLock> {};

TEST_P(BadLockTest, IsTakenOverOrRefusedWithoutWritingThroughIt) {
  const BadLock& bad = GetParam();
  const QString lockPath = ProjectLock::lockFilePath(project);
  const QString folderPath = QFileInfo(project).absolutePath();
  bad.make(lockPath, folderPath);
  if (QFileInfo(lockPath).isFile() && !QFileInfo(lockPath).isSymLink()) {
    makeOld(lockPath);
  }
  EXPECT_FALSE(ProjectLock::holder(project).known);

  const ProjectLock::Attempt attempt = ProjectLock::acquire(project);
  if (bad.takenOver) {
    ASSERT_EQ(ProjectLock::TookOverStale, attempt.outcome);
    ASSERT_TRUE(attempt.lock);
    EXPECT_FALSE(attempt.holder.known) << "the note says the editor could not be identified";
    EXPECT_EQ(QCoreApplication::applicationPid(), ProjectLock::holder(project).pid);
    return;
  }
  EXPECT_EQ(ProjectLock::Failed, attempt.outcome);
  EXPECT_FALSE(attempt.lock);
  EXPECT_EQ(bad.error.arg(QDir::toNativeSeparators(lockPath)).toStdString(), attempt.error.toStdString());
  // Left as it was: nothing written through the link, the folder still there.
  const QFileInfo after(lockPath);
  if (QFileInfo::exists(folderPath + "/elsewhere")) {
    EXPECT_EQ(0, QFileInfo(folderPath + "/elsewhere").size()) << "nothing is written through the link";
  }
  EXPECT_FALSE(QFileInfo::exists(folderPath + "/nowhere"));
  EXPECT_TRUE(after.isSymLink() || after.isDir());
}

INSTANTIATE_TEST_SUITE_P(Kinds, BadLockTest, ::testing::ValuesIn(badLocks),
                         [](const ::testing::TestParamInfo<BadLock>& info) {
                           return std::string(info.param.name);
                         });

TEST_F(ProjectLockTest, AFreshUnreadableLockIsTakenOverAfterItsGraceTime) {
  editortest::writeFile(ProjectLock::lockFilePath(project), "");
  const ProjectLock::Attempt attempt = ProjectLock::acquire(project);
  EXPECT_EQ(ProjectLock::TookOverStale, attempt.outcome);
  EXPECT_EQ(QCoreApplication::applicationPid(), ProjectLock::holder(project).pid);
}

TEST_F(ProjectLockTest, AnEmptyLockThatItsEditorWritesDuringTheGraceTimeHolds) {
  QProcess other;
  other.start(QStringLiteral("sleep"), {QStringLiteral("60")});
  ASSERT_TRUE(other.waitForStarted());
  const qint64 pid = other.processId();
  editortest::writeFile(ProjectLock::lockFilePath(project), "");
  // The other editor writes its lock while this one waits.
  std::thread writer([&] {
    QThread::msleep(300);
    writeLock(pid, QStringLiteral("sleep"), QSysInfo::machineHostName());
  });
  const ProjectLock::Attempt attempt = ProjectLock::acquire(project);
  writer.join();
  EXPECT_EQ(ProjectLock::HeldElsewhere, attempt.outcome);
  EXPECT_EQ(pid, attempt.holder.pid);
  other.kill();
  other.waitForFinished();
}

} // namespace
