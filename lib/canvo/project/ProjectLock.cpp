#include "canvo/project/ProjectLock.h"

#include <map>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>

namespace canvo {
namespace project {

namespace {

// The locks this process holds, by the project file's path.
std::map<QString, std::weak_ptr<ProjectLock>>& heldLocks() {
  static std::map<QString, std::weak_ptr<ProjectLock>> locks;
  return locks;
}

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
  if (!file.exists()) {
    return holder;
  }
  QLockFile reader(lockPath);
  holder.known = reader.getLockInfo(&holder.pid, &holder.host, &holder.program);
  if (holder.known) {
    // The lock file is written once, when the lock is taken.
    holder.since = file.lastModified();
  }
  return holder;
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
  const Holder before = readHolder(lockFilePath(key));
  std::shared_ptr<ProjectLock> lock(new ProjectLock(key));
  if (lock->_file->tryLock(0)) {
    attempt.outcome = before.known ? TookOverStale : Locked;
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
    attempt.error = QCoreApplication::translate("canvo::project::ProjectLock", "the folder %1 cannot be written")
                        .arg(QDir::toNativeSeparators(QFileInfo(key).absolutePath()));
    break;
  default:
    attempt.outcome = Failed;
    attempt.error = QCoreApplication::translate("canvo::project::ProjectLock", "the lock file %1 could not be made")
                        .arg(QDir::toNativeSeparators(lockFilePath(key)));
    break;
  }
  return attempt;
}

} // namespace project
} // namespace canvo
