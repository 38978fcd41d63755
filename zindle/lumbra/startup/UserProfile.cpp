/*
 * Fills the user's profile folder from a template. initUserProfile makes the folder and hands it
 * to copyRec, which walks the template and adds missing entries. Running it again therefore keeps
 * the files the user has changed.
 */
#include "lumbra/startup/UserProfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace lumbra {
namespace startup {

void copyRec(const QString& source, const QString& target, HiddenEntries hidden) {
  // An empty path would name the current folder.
  if (source.isEmpty() || target.isEmpty() || !QFileInfo(source).isDir()) {
    return;
  }
  const QDir from(source);
  QDir to(target);
  // Links are not followed: a link to a parent folder would copy without end.
  QDir::Filters kinds = QDir::NoDotAndDotDot | QDir::NoSymLinks;
  if (hidden == HiddenEntries::Copy) {
    kinds |= QDir::Hidden;
  }
  for (const QFileInfo& folder : from.entryInfoList(QDir::Dirs | kinds)) {
    // Listing a folder needs the read permission, reaching its entries the execute permission.
    if (!folder.isReadable() || !folder.isExecutable()) {
      continue;
    }
    const QString name = folder.fileName();
    if (!to.exists(name) && !to.mkdir(name)) {
      continue;
    }
    // The exists check above also accepts a file of this name, and isDir accepts a link to a
    // folder; testing both keeps the copy from descending through either.
    const QFileInfo made(to.filePath(name));
    if (made.isDir() && !made.isSymLink()) {
      copyRec(folder.absoluteFilePath(), made.absoluteFilePath(), hidden);
    }
  }
  for (const QFileInfo& file : from.entryInfoList(QDir::Files | kinds)) {
    const QString targetPath = to.absoluteFilePath(file.fileName());
    // exists follows links and is false for a dangling one, so the link itself is tested too.
    if (!QFileInfo::exists(targetPath) && !QFileInfo(targetPath).isSymLink()) {
      QFile::copy(file.absoluteFilePath(), targetPath);
    }
  }
}

QString profileFolder(int majorVersion) {
  return QDir::home().filePath(QStringLiteral("Norvik/RovaloView%1").arg(majorVersion));
}

// The path is not normalised: "/opt/v/bin" gives "/opt/v/bin/../user".
QString profileTemplateFolder(const QString& setting, const QString& applicationFolder) {
  return setting.isEmpty() ? applicationFolder + "/../user" : setting;
}

void initUserProfile(const QString& templateFolder, int majorVersion, HiddenEntries hidden) {
  const QString profile = profileFolder(majorVersion);
  if (!QFileInfo(profile).isDir() && !QDir().mkpath(profile)) {
    return;
  }
  copyRec(templateFolder, profile, hidden);
}

} // namespace startup
} // namespace lumbra
