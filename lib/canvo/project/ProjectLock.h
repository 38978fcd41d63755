#ifndef CANVO_PROJECT_PROJECTLOCK_H
#define CANVO_PROJECT_PROJECTLOCK_H

#include <memory>

#include <QDateTime>
#include <QString>

class QLockFile;

namespace canvo {
namespace project {

/// The mark that an editor holds a project file open: a lock file beside the project (".NAME.lock"
/// in its folder) that names the process, its program and its host. A lock whose editor died (same
/// host, the process no longer exists) is stale and is taken over, and so is a lock file that cannot
/// be read (an editor that ended between making and writing it) after a short grace time; a lock of
/// another host is never taken for stale, however old. A folder or a link in the lock file's place
/// is never written through nor removed: the lock then fails. Within one editor process one lock serves every
/// project object of the same file, so that reopening the file it shows keeps it locked.
class ProjectLock {
public:
  /// Who holds a lock, as its file says.
  struct Holder {
    bool known = false;
    /// A lock file is there but says nothing that can be read (empty, or not a lock's contents).
    bool unreadable = false;
    qint64 pid = 0;
    QString host;
    QString program;
    /// When the lock was taken (the lock file's time); invalid when unknown.
    QDateTime since;
  };

  enum Outcome {
    /// This process holds the lock now (also when it held it before).
    Locked,
    /// The lock of an editor that no longer runs was taken over; `holder` names that editor, or
    /// says that it could not be read.
    TookOverStale,
    /// Another editor holds the file open; `holder` names it.
    HeldElsewhere,
    /// No lock file could be made (a folder without write access, or a folder or a link in the
    /// lock file's place, for example); `error` says why.
    Failed
  };

  struct Attempt {
    Outcome outcome = Failed;
    Holder holder;
    QString error;
    /// Held while the project is open; null unless `outcome` is Locked or TookOverStale.
    std::shared_ptr<ProjectLock> lock;
  };

  ~ProjectLock();
  ProjectLock(const ProjectLock&) = delete;
  ProjectLock& operator=(const ProjectLock&) = delete;

  /// Tries to lock the project file.
  static Attempt acquire(const QString& projectPath);
  /// Who holds the project file's lock, without taking it; `known` is false when nobody does.
  static Holder holder(const QString& projectPath);
  /// The lock file of a project file.
  static QString lockFilePath(const QString& projectPath);

  QString projectPath() const { return _path; }

private:
  explicit ProjectLock(const QString& canonicalPath);
  /// The path the lock is kept under: the end of the file's links where it exists.
  static QString keyOf(const QString& projectPath);
  static Holder readHolder(const QString& lockPath);
  /// Takes over a lock file that cannot be read once it has stayed so for a short grace time and no
  /// process holds it open; `before` says what the file held (read again while waiting).
  bool takeOverUnreadable(Holder* before);

  QString _path;
  std::unique_ptr<QLockFile> _file;
};

} // namespace project
} // namespace canvo

#endif
