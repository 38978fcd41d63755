#include "lumbra/interpreter/UserProfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "lumbra/interpreter/Interpreter.h"

namespace lumbra {
namespace interpreter {

void copyRec(const QString& source, const QString& target) {
  const QDir from(source);
  QDir to(target);
  // Links are not followed: a link to a parent folder would copy without end.
  const QDir::Filters kinds = QDir::NoDotAndDotDot | QDir::Hidden | QDir::NoSymLinks;
  for (const QFileInfo& folder : from.entryInfoList(QDir::Dirs | kinds)) {
    if (!folder.isReadable() || !folder.isExecutable()) {
      continue;
    }
    const QString name = folder.fileName();
    if (!to.exists(name) && !to.mkdir(name)) {
      continue;
    }
    const QFileInfo made(to.filePath(name));
    if (made.isDir() && !made.isSymLink()) {
      copyRec(folder.absoluteFilePath(), made.absoluteFilePath());
    }
  }
  for (const QFileInfo& file : from.entryInfoList(QDir::Files | kinds)) {
    const QString targetPath = to.absoluteFilePath(file.fileName());
    if (!QFileInfo::exists(targetPath) && !QFileInfo(targetPath).isSymLink()) {
      QFile::copy(file.absoluteFilePath(), targetPath);
    }
  }
}

void initUserProfile(const QString& templateFolder) {
  const QString profile = QDir::home().filePath(Interpreter::ProfileFolder);
  if (!QFileInfo(profile).isDir() && !QDir().mkpath(profile)) {
    return;
  }
  copyRec(templateFolder, profile);
}

} // namespace interpreter
} // namespace lumbra
