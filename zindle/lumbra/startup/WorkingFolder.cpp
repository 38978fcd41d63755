/*
 * Derives a working folder from the ending of the program's folder path and makes it the current
 * folder of the process. The choice works on the text alone; only the move looks at the file
 * system.
 */
#include "lumbra/startup/WorkingFolder.h"

#include <QDir>

namespace lumbra {
namespace startup {

QString workingFolderFor(const QString& applicationFolder) {
  const QString installation = QString("vantel%1").arg(2);
  const Qt::CaseSensitivity anyCase = Qt::CaseInsensitive;
  if (applicationFolder.endsWith("bin", anyCase)) {
    return applicationFolder;
  }
  if (applicationFolder.endsWith("target", anyCase)) {
    return applicationFolder + "/../" + installation;
  }
  // The ".." parts stay in the result: "/w/target/Release" gives
  // "/w/target/Release/../../vantel2", with the caller's upper and lower case kept.
  for (const char* buildType :
       {"target/debug", "target/release", "target/minsizerel", "target/relwithdebinfo"}) {
    if (applicationFolder.endsWith(buildType, anyCase)) {
      return applicationFolder + "/../../" + installation;
    }
  }
  return QString();
}

QString enterWorkingFolder(const QString& applicationFolder, const QLoggingCategory& category) {
  qCDebug(category) << "Initial working directory: " << QDir::currentPath();
  const QString workingFolder = workingFolderFor(applicationFolder);
  if (!workingFolder.isEmpty() && QDir(workingFolder) != QDir::current()) {
    qCDebug(category) << "New working directory: " << workingFolder;
    QDir::setCurrent(workingFolder);
  }
  return workingFolder;
}

} // namespace startup
} // namespace lumbra
