#include "canvo/project/ProjectLock.h"

#include <map>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLockFile>
#include <QThread>

namespace canvo {
namespace project {

namespace {

// The locks this process holds, by the project file's path.
std::map<QString, std::weak_ptr<ProjectLock>>& heldLocks() {
  static std::map<QString, std::weak_ptr<ProjectLock>> locks;
  return locks;
}

// An editor writes its lock file within milliseconds of making it: a lock that still cannot be
// read after this long was left by an editor that ended in between (or by something else).
const int UnreadableGraceMs = 2000;

qint64 ageMs(const QFileInfo& file) {
  return qAbs(file.lastModified().msecsTo(QDateTime::currentDateTime()));
}

QString tr(const char* text) { return QCoreApplication::translate("canvo::project::ProjectLock", text); }

} // namespace

ProjectLock::ProjectLock(const QString& canonicalPath)
    : _path(canonicalPath), _file(new QLockFile(lockFilePath(canonicalPath))) {
  // An editor keeps a project open for hours: only a holder that no longer runs makes a lock stale.
  _file->setStaleLockTime(0);
}

ProjectLock::~ProjectLock() {
  _file->unlock();
  auto& locks = heldLocks();
  const auto found = locks.find(_path);
  if (found != locks.end() && found->second.expired()) {
    locks.erase(found);
  }
}

QString ProjectLock::keyOf(const QString& projectPath) {
  const QFileInfo file(projectPath);
  const QString canonical = file.canonicalFilePath();
  return canonical.isEmpty() ? file.absoluteFilePath() : canonical;
}

QString ProjectLock::lockFilePath(const QString& projectPath) {
  const QFileInfo file(keyOf(projectPath));
  return file.dir().filePath(QStringLiteral(".%1.lock").arg(file.fileName()));
}

ProjectLock::Holder ProjectLock::readHolder(const QString& lockPath) {
  Holder holder;
  const QFileInfo file(lockPath);
  if (!file.exists() || !file.isFile()) {
    return holder;
  }
  QLockFile reader(lockPath);
  holder.known = reader.getLockInfo(&holder.pid, &holder.host, &holder.program);
  holder.unreadable = !holder.known;
  if (holder.known) {
    // The lock file is written once, when the lock is taken.
    holder.since = file.lastModified();
  }
  return holder;
}

bool ProjectLock::takeOverUnreadable(Holder* before) {
  if (_file->error() != QLockFile::LockFailedError) {
    return false;
  }
  const QString lockPath = lockFilePath(_path);
  QElapsedTimer waited;
  waited.start();
  for (;;) {
    const QFileInfo file(lockPath);
    if (!file.isFile()) {
      // Let go of meanwhile: an ordinary lock again.
      if (_file->tryLock(0)) {
        *before = Holder();
        return true;
      }
      return false;
    }
    const Holder now = readHolder(lockPath);
    if (now.known) {
      // Written meanwhile by an editor that was just starting: its lock holds.
      *before = now;
      return false;
    }
    if (ageMs(file) >= UnreadableGraceMs || waited.elapsed() >= UnreadableGraceMs) {
      break;
    }
    QThread::msleep(50);
  }
  // Removed only when no process holds the file open as its lock.
  if (!_file->removeStaleLockFile() || !_file->tryLock(0)) {
    return false;
  }
  *before = Holder();
  before->unreadable = true;
  return true;
}

ProjectLock::Holder ProjectLock::holder(const QString& projectPath) {
  return readHolder(lockFilePath(projectPath));
}

ProjectLock::Attempt ProjectLock::acquire(const QString& projectPath) {
  Attempt attempt;
  const QString key = keyOf(projectPath);
  auto& locks = heldLocks();
  const auto found = locks.find(key);
  if (found != locks.end()) {
    if (std::shared_ptr<ProjectLock> held = found->second.lock()) {
      attempt.outcome = Locked;
      attempt.lock = held;
      return attempt;
    }
  }
  const QString lockPath = lockFilePath(key);
  // Whatever is in the lock file's place and not a plain file is left alone: a lock is never
  // written through a link, nor a folder removed.
  const QFileInfo place(lockPath);
  if (place.isSymLink() || (place.exists() && !place.isFile())) {
    attempt.outcome = Failed;
    attempt.error = (place.isSymLink() ? tr("its lock file %1 is a symbolic link; remove the link")
                                       : tr("its lock file %1 is not a file; remove it"))
                        .arg(QDir::toNativeSeparators(lockPath));
    return attempt;
  }
  Holder before = readHolder(lockPath);
  std::shared_ptr<ProjectLock> lock(new ProjectLock(key));
  if (lock->_file->tryLock(0) || lock->takeOverUnreadable(&before)) {
    attempt.outcome = before.known || before.unreadable ? TookOverStale : Locked;
    attempt.holder = before;
    attempt.lock = lock;
    locks[key] = lock;
    return attempt;
  }
  switch (lock->_file->error()) {
  case QLockFile::LockFailedError:
    attempt.outcome = HeldElsewhere;
    attempt.holder = holder(key);
    break;
  case QLockFile::PermissionError:
    attempt.outcome = Failed;
    attempt.error =
        tr("the folder %1 cannot be written").arg(QDir::toNativeSeparators(QFileInfo(key).absolutePath()));
    break;
  default:
    attempt.outcome = Failed;
    attempt.error = tr("the lock file %1 could not be made").arg(QDir::toNativeSeparators(lockFilePath(key)));
    break;
  }
  return attempt;
}

} // namespace project
} // namespace canvo
